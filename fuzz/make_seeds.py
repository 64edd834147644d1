#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/: a few small
valid inputs each, from the test data, the sample game and the message catalogue of the
test peer. Run it again after a format changes; the files are checked in.

    fuzz/make_seeds.py [BUILD_DIR]   (a build with bin/vxpack, default build/test)"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
import lzma

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
sys.path.insert(0, os.path.join(ROOT, "tools", "proto"))
import catalogue  # noqa: E402

KEY = "0x01234567,0x89ABCDEF,0xFEDCBA98,0x76543210"


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def read(*parts):
    with open(os.path.join(ROOT, *parts), "rb") as f:
        return f.read()


def receivable():
    return sorted((m for m in catalogue.MESSAGES if m.max_size), key=lambda m: m.id)


def network():
    rng = random.Random(21)
    answers = receivable()
    for index, m in enumerate(answers):
        values = catalogue.generate(m.name, rng, budget=400)
        put("answers", m.name, struct.pack("<H", index) + catalogue.encode(m.name, values))
    for n in range(6):
        stream = b""
        for m in rng.sample(answers, 8):
            stream += catalogue.message_frame(m.name, catalogue.generate(m.name, rng, budget=200))
        put("recv_stream", f"stream{n}", stream)
    everything = sorted(catalogue.MESSAGES, key=lambda m: m.id)
    for n in range(12):
        index = rng.randrange(len(everything))
        m = everything[index]
        put("wire_decode", f"{m.name}", bytes([index]) + catalogue.encode(m.name, catalogue.generate(m.name, rng, budget=300)))


def clear_package(version, entities):
    """A package with its table in clear (the targets encipher it): entities of flags 0 or
    zlib only, so that no cipher is needed here."""
    header = 24 if version > 22 else 20
    table = b""
    body = b""
    records = []
    for name, data, flags in entities:
        stored = zlib.compress(data) if flags & 0x1000 and len(data) >= 256 else data
        records.append((name, stored, len(data), flags))
    table_size = sum(28 + len(n) for n, *_ in records)
    data_start = header + table_size if version == 27 else header
    offset = data_start
    for name, stored, size, flags in records:
        rec = struct.pack("<IIIIIIHH", offset, len(stored), size, flags, 1600000000, 0, len(name), 0)
        if version == 21:
            filetime = 1600000000 * 10000000 + 116444736000000000
            rec = rec[:16] + struct.pack("<Q", filetime) + rec[24:]
        table += rec + name
        body += stored
        offset += len(stored)
    if version == 27:
        layout, table_offset, data_offset = table + body, header, header + table_size
    else:
        layout, table_offset, data_offset = body + table, header + len(body), header
    head = b"VXPK" + struct.pack("<IIII", version, len(records), table_offset, data_offset)
    if version > 22:
        head += struct.pack("<I", 1700000000)
    return head + layout


def packages(build):
    text = b"print('hello')\n" * 40
    entities = [(b"a.lua", text, 0x101000), (b"ui/b.xml", b"<ui/>", 0), (b"c.bin", bytes(range(40)), 0)]
    for version in (21, 24, 26, 27):
        seed = bytes([1]) + clear_package(version, entities)
        put("package_read", f"clear{version}", seed)
        put("package_save", f"clear{version}", bytes([0x1B]) + seed)
    vxpack = os.path.join(ROOT, build, "bin", "vxpack")
    if not os.access(vxpack, os.X_OK):
        print(f"make_seeds: no {vxpack}, enciphered package seeds skipped", file=sys.stderr)
        return
    with tempfile.TemporaryDirectory() as tmp:
        tree = os.path.join(tmp, "res")
        os.makedirs(os.path.join(tree, "ui"))
        with open(os.path.join(tree, "main.lua"), "wb") as f:
            f.write(text)
        with open(os.path.join(tree, "ui", "tiny.txt"), "wb") as f:
            f.write(b"abcdefghi")
        for flags in ([], ["--zlib"], ["--xxtea"], ["--zlib", "--xxtea"]):
            out = os.path.join(tmp, "p.dat")
            if os.path.exists(out):
                os.remove(out)
            subprocess.run([vxpack, "pack", tree, out, "--key", KEY] + flags, check=True,
                           stdout=subprocess.DEVNULL, env=dict(os.environ, CARDCORE_KEYS=""))
            name = "enciphered" + "".join(f.strip("-")[0] for f in flags)
            with open(out, "rb") as f:
                packed = f.read()
            put("package_read", name, bytes([0]) + packed)
            put("package_save", name, bytes([0x6C, 0]) + packed)


def codecs():
    text = b"The quick brown fox jumps over the lazy dog. " * 3
    for algorithm in range(5):
        for compressor in range(6):
            put("codec_frames", f"a{algorithm + 1}c{compressor}", bytes([algorithm, compressor, 7]) + text[: 20 + 9 * compressor])
    sample = b"abcabcabcabc hello hello hello " * 8
    def length(n):
        return struct.pack("<I", n)[:3]
    put("decompress_zlib", "text", length(len(sample)) + zlib.compress(sample))
    put("decompress_zlib", "empty", length(0) + zlib.compress(b""))
    alone = lzma.compress(sample, format=lzma.FORMAT_ALONE, filters=[{"id": lzma.FILTER_LZMA1, "dict_size": 1 << 16}])
    put("decompress_lzma", "text", length(len(sample)) + alone[:5] + alone[13:])
    for target in ("decompress_qlz", "decompress_lzo", "decompress_lzma"):
        put(target, "plain", length(len(sample)) + sample)
    for n, name in enumerate(sorted(os.listdir(os.path.join(ROOT, "tests", "data", "quicklz")))[:4]):
        data = read("tests", "data", "quicklz", name)
        put("decompress_qlz", f"vector{n}", length(len(data) * 4) + data[:2000])


def documents():
    for name in ("cards.tab",):
        put("table", name, read("tests", "data", "tables", name))
    for name in ("ResConfig.tab", "filterWord.tab", "audio.tab"):
        put("table", name, read("sample", name))
    put("ui_definition", "AllTypes.xml", read("tests", "data", "ui", "AllTypes.xml"))
    for name in ("Login.xml", "Main.xml"):
        put("ui_definition", name, read("sample", name))
    put("particles", "fire.plist", read("tests", "data", "engine", "fire.plist"))
    put("bitmap_font", "digits.fnt", read("tests", "data", "engine", "digits.fnt"))
    put("bitmap_font", "kerning.fnt", "info face=x\ncommon lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n"
        "page id=0 file=\"a.png\"\nchars count=2\nchar id=65 x=0 y=0 width=5 height=8 xoffset=0 yoffset=1 "
        "xadvance=6 page=0\nchar id=66 x=5 y=0 width=5 height=8 xadvance=6 page=0\nkerning first=65 second=66 amount=-1\n")
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
            '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n<plist version="1.0">')
    frames = {
        0: "<key>x</key><integer>10</integer><key>y</key><integer>20</integer><key>width</key><integer>30</integer>"
           "<key>height</key><integer>40</integer><key>offsetX</key><real>2</real><key>offsetY</key><real>-3</real>"
           "<key>originalWidth</key><integer>-40</integer><key>originalHeight</key><integer>50</integer>",
        2: "<key>frame</key><string>{{10,20},{30,40}}</string><key>offset</key><string>{2,-3}</string>"
           "<key>rotated</key><true/><key>sourceSize</key><string>{40,50}</string>",
        3: "<key>spriteSize</key><string>{30,40}</string><key>spriteOffset</key><string>{2,-3}</string>"
           "<key>spriteSourceSize</key><string>{40,50}</string><key>textureRect</key><string>{{10,20},{40,30}}</string>"
           "<key>textureRotated</key><true/><key>aliases</key><array><string>hero_alias</string></array>",
    }
    for fmt, frame in frames.items():
        put("plist_atlas", f"format{fmt}.plist", head + "<dict><key>frames</key><dict><key>hero.png</key><dict>" + frame +
            "</dict></dict><key>metadata</key><dict><key>format</key><integer>" + str(fmt) +
            "</integer><key>textureFileName</key><string>hero.png</string></dict></dict></plist>")
    put("plist_atlas", "values.plist", head + "<dict><key>a</key><array><real>1.5</real><false/><date>2020-01-01T00:00:00Z</date>"
        "<data>aGVsbG8=</data></array></dict></plist>")
    put("user_defaults", "entries.xml", '<?xml version="1.0" encoding="UTF-8"?>\n<userDefaults>\n'
        '  <entry key="int">42</entry>\n  <entry key="bool">true</entry>\n'
        '  <entry keyhex="41">&lt;&#10;</entry>\n  <entry key="text" encoding="hex">e4bda0</entry>\n</userDefaults>\n')
    put("shell_json", "platform", b"\x00" + b'{"MainChannelId":"200","SubChannelId":"100","ApkType":"1"}')
    put("shell_json", "login", b"\x01" + '{"memberId":"77","userName":"hero","nickName":"\u82f1\u96c4","token":"t","authCode":"a"}'.encode())
    put("shell_json", "mail", b"\x02" + b'{"friendId":"123456789012","emailContent":"hi"}')
    put("account_json", "found", '{"result":1,"username":"hero","authticket":"abc","userid":12}')
    put("account_json", "failed", '{"result":3}')
    for n, name in enumerate(["announcement.xml", "bulletin_notices.xml", "help.xml", "tips.xml", "platform_info.xml"]):
        put("web_documents", name, bytes([n]) + read("tests", "data", "webservices", name))
    put("web_documents", "broadcasts", bytes([1]) + read("tests", "data", "webservices", "bulletin_broadcasts.xml"))
    put("text_conversion", "gbk", "\u82f1\u96c4 abc \u6e38\u620f".encode("gbk"))
    put("text_conversion", "utf8", "\u82f1\u96c4 #ff8000 abc".encode("utf-8"))
    put("text_conversion", "broken", b"\x81\x30\xff\xfe ab\xc3")
    node = '<NodeName Tag="{0}" Name="n{0}"/><NodeTier Tag="{0}" ParentTag="{1}"/>'
    put("skeleton_file", "hero.sdp", '<?xml version="1.0" encoding="UTF-8"?>\n<SkeletonParts version="1.0">'
        '<SkeletonTree version="1.0">' + node.format(1, -1) + node.format(2, 1) + '</SkeletonTree>'
        '<SkeletonAction version="1.0" TotalFrame="30" Rate="30"><NodeData Tag="1" AnchorX="0.5" AnchorY="0">'
        '<FrameData Frame="0" PosX="0" PosY="10" ScaleX="1" ScaleY="1"/><FrameData Frame="10" PosX="100" PosY="30" '
        'Rot="90" ScaleX="2" ScaleY="1" SkewX="3" SkewY="4" Opacity="128" Color="ff8000" Visible="1"/></NodeData>'
        '<NodeData Tag="2"><FrameData Frame="5" PosX="7"/></NodeData></SkeletonAction>'
        '<SkeletonSkin version="1.0"><KeyFrameAnim Tag="1"><FrameData Frame="0" Name="hero"/>'
        '<FrameData Frame="20" Name="hero_2"/></KeyFrameAnim></SkeletonSkin></SkeletonParts>\n')
    put("rich_text", "colours", b"\x30" + "#cff0000red #s00ff00#l0000ffshadow and line\\nnext line".encode())
    put("rich_text", "wrap", b"\x08" + "a long line of words that is cut at its last space \u82f1\u96c4\r\n#c12345".encode())
    put("word_filter", "word", b"this is bad, b*a.d and \xc9\xb5 \xb9\xcf")
    put("word_filter", "gbk", b"\xd0\xa1\xb6\xfe\xb6\xfe x ab\xb0\xa1")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "test")
    if os.path.isdir(CORPUS):
        shutil.rmtree(CORPUS)
    network()
    packages(build)
    codecs()
    documents()
    count = sum(len(files) for _, _, files in os.walk(CORPUS))
    print(f"make_seeds: {count} seeds in {CORPUS}")


if __name__ == "__main__":
    main()
