#!/usr/bin/env python3
"""Writes the large resource set the start-up benchmarks load: the sample game's files with
every game table grown to the size and shape of a shipped game (about 13 MB of tables; ids,
small numbers, texts that repeat the way picture and effect names do, unique names and
descriptions in GBK), a resource manifest, and 60 windows (the sample's three plus 57
generated ones, each a definition of a few dozen nodes and a script).

usage: large_set.py SAMPLE_DIR OUT_DIR

The output depends only on the sample folder and the fixed seed, so every run of the
benchmarks loads the same bytes.
"""
import hashlib
import os
import random
import shutil
import sys

SEED = 20240622

# Rows of each table (the sample's own rows come first). cards.tab gets three more text
# columns (descriptions) than the sample's: 45 columns in all.
ROWS = {
    "ui": 0,  # windows: 3 of the sample + 57 generated, written separately
    "str": 34000,
    "combatSceneInfo": 400,
    "cards": 5000,
    "skillEffect": 4500,
    "playerlevelup": 300,
    "initiativeskill": 4000,
    "passiveskill": 6000,
    "captainskill": 3000,
    "cardlevelup": 300,
    "equipment": 8000,
    "cardevolution": 3500,
    "audio": 600,
    "suit": 1500,
    "teampoint": 300,
    "resurge_cost": 200,
    "proresurge_cost": 200,
    "cardmap": 5000,
    "militaryrankid": 400,
    "arenareward": 1200,
    "inviteprize": 600,
    "filterWord": 30000,
    "instanceExplain": 3000,
    "activityFbExplain": 1500,
    "activation": 1800,
}
EXTRA_CARD_COLUMNS = [("Describe", "STRING"), ("Story", "STRING"), ("SkillDescribe", "STRING")]
WINDOWS = 60
MANIFEST_ROWS = 2500

PICTURE_WORDS = ("image", "pic", "icon", "frame", "effect", "anim", "file", "sound", "bgm", "background", "music")
DESCRIPTION_WORDS = ("describe", "explain", "info", "source", "story", "value", "condition")


def gbk_text(rng, characters):
    """Common GB2312 characters (two bytes each), as the game's texts are stored."""
    out = bytearray()
    for _ in range(characters):
        out.append(rng.randint(0xB0, 0xD7))
        out.append(rng.randint(0xA1, 0xFE))
    return bytes(out)


class Column:
    def __init__(self, name, kind, table, rng):
        self.name = name
        self.kind = kind
        lower = name.lower()
        self.picture = any(w in lower for w in PICTURE_WORDS)
        self.description = any(w in lower for w in DESCRIPTION_WORDS) or (
            table.endswith("Explain") and kind == "STRING")
        self.unique_name = lower in ("name", "key", "word", "activationgroupname")
        # A small pool of shared values for the other texts, a wider range for some numbers.
        self.pool = [f"{table}_{lower}_{i:03d}".encode() for i in range(rng.randint(8, 40))]
        self.pictures = [f"{lower}_{i:04d}.png".encode() for i in range(rng.randint(60, 300))]
        self.range = rng.choice((5, 10, 20, 100, 1000, 100000))


def cell(column, row, rng, table):
    if column.kind == "INT":
        return str(rng.randrange(column.range)).encode()
    if column.kind == "FLOAT":
        return f"{rng.randrange(1000)}.{rng.randrange(100)}".encode()
    if rng.random() < 0.04:
        return b""  # an empty text, as real tables have them
    if column.picture:
        return rng.choice(column.pictures)
    if column.description:
        return gbk_text(rng, rng.randint(12, 60)) + b"%d" % rng.randrange(1000)
    if column.unique_name:
        if column.name == "Key":
            return b"STR_%s_%06d" % (table.upper().encode(), row)
        return gbk_text(rng, rng.randint(2, 5)) + (b"%d" % row if rng.random() < 0.5 else b"")
    return rng.choice(column.pool)


def read_table(path):
    with open(path, "rb") as f:
        lines = f.read().replace(b"\r\n", b"\n").split(b"\n")
    comment = [line for line in lines if line.startswith(b"#")][0]
    body = [line for line in lines if line and not line.startswith(b"#")]
    return comment, body[0], body[1:]


def write_table(out_dir, table, sample_dir, rows, rng):
    comment, header, sample_rows = read_table(os.path.join(sample_dir, table + ".tab"))
    names = comment[1:].decode().split("\t")
    kinds = header.decode().split("\t")
    if table == "cards":
        names += [n for n, _ in EXTRA_CARD_COLUMNS]
        kinds += [k for _, k in EXTRA_CARD_COLUMNS]
    columns = [Column(n, k, table, rng) for n, k in zip(names, kinds)]
    lines = [b"#" + "\t".join(names).encode(), "\t".join(kinds).encode()]
    lines += sample_rows
    first_id = 10000 if table == "cards" else 1
    taken = set()
    for row in sample_rows:
        field = row.split(b"\t")[0]
        if field.isdigit():
            taken.add(int(field))
    next_id = first_id
    for row in range(rows):
        while next_id in taken:
            next_id += 1
        fields = [str(next_id).encode()]
        next_id += 1
        fields += [cell(c, row, rng, table) for c in columns[1:]]
        lines.append(b"\t".join(fields))
    with open(os.path.join(out_dir, table + ".tab"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")


def window_definition(name, rng):
    nodes = []
    for i in range(rng.randint(20, 45)):
        kind = rng.choice(("UITexture", "UIText", "UIText", "UISpriteButton", "UICustom"))
        x, y, w, h = rng.randrange(600), rng.randrange(900), 20 + rng.randrange(300), 20 + rng.randrange(200)
        props = [("AnchorType", "LeftBottom"), ("DockType", "LeftBottom"),
                 ("AbsolutePos", f"x:{x}.000000 y:{y}.000000"), ("AbsoluteSize", f"w:{w}.000000 h:{h}.000000")]
        if kind == "UITexture":
            props.append(("Image", "bg.png"))
        elif kind == "UIText":
            props += [("Text", f"{name} {i}"), ("Font", "Arial"), ("FontSize", str(rng.choice((18, 20, 24, 28))))]
        elif kind == "UISpriteButton":
            props += [("NormalImage", "button.png"), ("SelelctImage", "button.png"), ("DisableImage", "button.png")]
        text = "".join(f'      <Property Name="{k}" Value="{v}"/>\n' for k, v in props)
        nodes.append(f'    <UINode Type="{kind}" Name="{kind}{i}">\n{text}    </UINode>\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<UIWindow PlatformSize="w:640.000000 h:960.000000">\n'
            '  <UINode Type="UICustom" Name="Root">\n'
            '    <Property Name="AnchorType" Value="LeftBottom"/>\n'
            '    <Property Name="DockType" Value="LeftBottom"/>\n'
            '    <Property Name="AbsoluteSize" Value="w:640.000000 h:960.000000"/>\n'
            + "".join(nodes) + "  </UINode>\n</UIWindow>\n")


def window_script(name, rng):
    events = rng.sample(["GED_ENTER_GAME", "GED_USER_DATA_CHANGED_USER_INFO", "GED_USER_DATA_CHANGED_CARD",
                         "GED_CONNECT_CLOSE", "GED_SHOW_PROMPT"], 3)
    registers = "".join(f'    Global:UICommandRegister(window, "{e}")\n' for e in events)
    return (f"-- Generated window {name} of the large resource set.\n"
            f"local window\nlocal shown = 0\n\n"
            f"function {name}_Init()\n    window = Global:GetUIInterface(\"{name}\")\n{registers}end\n\n"
            f"function {name}_OnShow()\n    shown = shown + 1\nend\n\n"
            f"function {name}_OnClose()\n    Global:UIHide(window)\nend\n\n"
            f"function {name}_OnEvent(event)\n    if event == \"GED_CONNECT_CLOSE\" then shown = 0 end\nend\n")


def write_windows(out_dir, sample_dir, rng):
    comment, header, sample_rows = read_table(os.path.join(sample_dir, "ui.tab"))
    lines = [comment, header] + sample_rows
    for n in range(len(sample_rows) + 1, WINDOWS + 1):
        name = f"Window{n:02d}"
        with open(os.path.join(out_dir, name + ".xml"), "w") as f:
            f.write(window_definition(name, rng))
        with open(os.path.join(out_dir, name + ".lua"), "w") as f:
            f.write(window_script(name, rng))
        group = 2 + n % 6
        level = rng.choice((0, 0, 0, 1, 2))
        lines.append(f"{n}\t{name}.xml\t\t{name}\t{10 + n % 5}\t{group}\t{level}\t\t0\t0".encode())
    with open(os.path.join(out_dir, "ui.tab"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")


def write_manifest(out_dir, sample_dir, rng):
    comment, header, _ = read_table(os.path.join(sample_dir, "ResConfig.tab"))
    lines = [comment, header]
    for n in range(1, MANIFEST_ROWS + 1):
        name = f"res_{n:05d}.png"
        stamp = hashlib.md5(name.encode()).hexdigest().upper()
        lines.append(f"{n}\t{name}\t{stamp}\t{rng.randrange(1, 40)}\tres/{n % 12}".encode())
    with open(os.path.join(out_dir, "ResConfig.tab"), "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: large_set.py SAMPLE_DIR OUT_DIR")
    sample_dir, out_dir = sys.argv[1], sys.argv[2]
    if os.path.exists(out_dir):
        shutil.rmtree(out_dir)
    os.makedirs(out_dir)
    for name in sorted(os.listdir(sample_dir)):
        path = os.path.join(sample_dir, name)
        if os.path.isfile(path) and not name.endswith(".tab"):
            shutil.copy(path, out_dir)
    rng = random.Random(SEED)
    for table, rows in ROWS.items():
        if table != "ui":
            write_table(out_dir, table, sample_dir, rows, rng)
    write_windows(out_dir, sample_dir, rng)
    write_manifest(out_dir, sample_dir, rng)
    tables = [n for n in os.listdir(out_dir) if n.endswith(".tab")]
    size = sum(os.path.getsize(os.path.join(out_dir, n)) for n in tables)
    print(f"large set: {len(tables)} tables, {size / 1e6:.1f} MB, {WINDOWS} windows in {out_dir}")


if __name__ == "__main__":
    main()
