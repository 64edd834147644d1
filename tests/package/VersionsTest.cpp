// Reading packages of every version 21-27 built by the test kit's independent writer, and
// the malformed headers and tables that opening and reading must refuse.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>

#include "PackageTestKit.h"
#include "res/package/tea.h"
#include "res/package/vxpk.h"

using pkgtest::Bytes;
using pkgtest::RawEntity;

namespace {

class VersionsTest : public ::testing::Test {
protected:
    // The default name is shared, so a second call in one test replaces the earlier package; pass
    // a name to keep both.
    std::string write(const Bytes& bytes, const std::string& name = "pkg.dat") {
        std::string path = dir.file(name);
        pkgtest::writeFile(path, bytes);
        return path;
    }

    // Opening must fail with exactly this code.
    void expectOpenFails(const Bytes& bytes, int code, const uint32_t* key = pkgtest::kKey) {
        std::string path = write(bytes);
        vxpk_package* package = vxpk_package_open(path.c_str(), key);
        EXPECT_EQ(package, nullptr);
        // The error code is read straight after the open, before another library call could change
        // it.
        EXPECT_EQ(vxpk_last_error(), code) << vxpk_error_to_str(vxpk_last_error());
        if (package) vxpk_package_close(package);
    }

    // Opens fine, but reading the one entity fails with this code.
    void expectReadFails(const Bytes& bytes, int code) {
        std::string path = write(bytes);
        vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
        // A fatal assertion leaves just this helper, not the calling test, so the caller goes on
        // to its next case.
        ASSERT_NE(package, nullptr) << vxpk_error_to_str(vxpk_last_error());
        Bytes out(package->first->unpacked_size + 16);
        EXPECT_EQ(vxpk_entity_read(package->first, out.data()), 0);
        EXPECT_EQ(vxpk_last_error(), code) << vxpk_error_to_str(vxpk_last_error());
        vxpk_package_close(package);
    }

    pkgtest::TempDir dir;
};

// compressBound gives the worst-case size for the buffer; compress then overwrites size with the
// real length, and the resize drops the rest.
Bytes zlibCompress(const Bytes& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    compress(out.data(), &size, raw.data(), uLong(raw.size()));
    out.resize(size);
    return out;
}

// One entity of each kind, stored as a packer of that version would have stored it.
std::vector<RawEntity> entitiesFor(int version, const Bytes& text, const Bytes& odd) {
    // This must agree with how the reader treats tails: up to version 24 the bytes after the last
    // whole block stay in clear, from 25 they are scrambled too.
    const bool tail = version > 24;
    Bytes xx = odd, tea = odd, both = zlibCompress(text);
    // The ciphers work in place and keep the length, so the stored and unpacked sizes of these
    // entities are equal. For the script the order matters: it is compressed first and the
    // compressed bytes are ciphered, so reading must undo the cipher before inflating.
    xxtea_encode_buffer(xx.data(), xx.size(), pkgtest::kKey, tail);
    tea_encode_buffer(tea.data(), tea.size(), pkgtest::kKey, tail);
    xxtea_encode_buffer(both.data(), both.size(), pkgtest::kKey, tail);
    // The flags have to match the work done above: 0x100010 goes with XXTEA, 0x100100 with TEA,
    // and 0x101010 with zlib followed by XXTEA.
    return {
        {"plain.txt", odd, uint32_t(odd.size()), 0, 1600000000u},
        {"ui/xxtea.xml", xx, uint32_t(odd.size()), 0x100010, 1600000001u},
        {"tea.bin", tea, uint32_t(odd.size()), 0x100100, 1600000002u},
        {"scripts/zx.lua", both, uint32_t(text.size()), 0x101010, 1600000003u},
    };
}

TEST_F(VersionsTest, ReadsEveryVersionFrom21To27) {
    // 45 bytes are five whole blocks and a tail of five, so each ciphered copy of odd exercises
    // the tail rule of its version.
    const Bytes text = pkgtest::scriptText(4000), odd = pkgtest::randomBytes(45, 2);
    for (int version = 21; version <= 27; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        std::vector<RawEntity> entities = entitiesFor(version, text, odd);
        std::string path = write(pkgtest::buildPackage(version, entities, pkgtest::kKey));
        vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
        ASSERT_NE(package, nullptr) << vxpk_error_to_str(vxpk_last_error());
        EXPECT_EQ(package->version, uint32_t(version));
        ASSERT_EQ(package->entity_count, 4u);
        // The order follows entitiesFor, because the walk below matches entities to contents by
        // position. The first three entities hold the same bytes under different storage.
        const Bytes* contents[] = {&odd, &odd, &odd, &text};
        int i = 0;
        for (vxpk_entity* e = vxpk_package_get_first_entity(package); e; e = vxpk_entity_next(e), ++i) {
            EXPECT_EQ(std::string(e->name), entities[i].name);
            EXPECT_EQ(e->mtime, entities[i].mtime);  // version 21 converts its FILETIME
            Bytes out(e->unpacked_size);
            ASSERT_EQ(vxpk_entity_read(e, out.data()), 1) << e->name;
            EXPECT_EQ(out, *contents[i]) << e->name;
        }
        // A re-save writes version 27 that reads back the same.
        std::string resaved = dir.file("resaved" + std::to_string(version));
        // The save runs while the source package is still open, since its entities are what gets
        // written; the package is closed afterwards.
        ASSERT_EQ(vxpk_package_save(package, resaved.c_str(), 0), VXPK_SUCCESS);
        vxpk_package_close(package);
        package = vxpk_package_open(resaved.c_str(), pkgtest::kKey);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->version, 27u);
        // The name was stored in lower case, so this also shows that lookup ignores case.
        vxpk_entity* zx = vxpk_package_get_entity(package, "SCRIPTS/ZX.LUA");
        ASSERT_NE(zx, nullptr);
        Bytes out(zx->unpacked_size);
        ASSERT_EQ(vxpk_entity_read(zx, out.data()), 1);
        EXPECT_EQ(out, text);
        vxpk_package_close(package);
    }
}

TEST_F(VersionsTest, Version24KeepsTeaTailsInClear) {
    // 13 bytes make one ciphered block and a five-byte tail, the smallest shape that shows both
    // halves of the rule.
    const Bytes odd = pkgtest::randomBytes(13, 4);
    std::vector<RawEntity> entities = entitiesFor(24, pkgtest::scriptText(400), odd);
    Bytes file = pkgtest::buildPackage(24, entities, pkgtest::kKey);
    // Version 24 puts the data right after its 24-byte header. Two 13-byte entities come first, so
    // this one starts at 24 + 26 = 50 and its clear tail at 58.
    size_t teaAt = 24 + 2 * odd.size();  // third entity's data
    EXPECT_TRUE(std::equal(odd.begin() + 8, odd.end(), file.begin() + teaAt + 8));
    EXPECT_FALSE(std::equal(odd.begin(), odd.begin() + 8, file.begin() + teaAt));
    std::string path = write(file);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    Bytes out(13);
    ASSERT_EQ(vxpk_entity_read(vxpk_package_get_entity(package, "tea.bin"), out.data()), 1);
    EXPECT_EQ(out, odd);
    // Offset 8 and length 5 select exactly the tail, so the partial read must know that these
    // bytes were never ciphered. The result lands at the start of out, over the earlier full read.
    ASSERT_EQ(vxpk_entity_read_partial(vxpk_package_get_entity(package, "tea.bin"), out.data(), 8, 5), VXPK_SUCCESS);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 5, odd.begin() + 8));
    vxpk_package_close(package);
}

TEST_F(VersionsTest, WrongKeyIsDetectedForVersions24To26) {
    for (int version = 24; version <= 26; ++version) {
        SCOPED_TRACE(version);
        // The package itself is well formed and ciphered with kKey; the key given to open is the
        // one thing that differs, so the code must be the key error and not the one for a
        // malformed table.
        expectOpenFails(pkgtest::buildPackage(version, entitiesFor(version, pkgtest::scriptText(300),
                                                                   pkgtest::randomBytes(20, 1)),
                                              pkgtest::kKey),
                        VXPK_ERR_BAD_KEY, pkgtest::kOtherKey);
    }
}

TEST_F(VersionsTest, HeaderChecks) {
    const Bytes good = pkgtest::buildPackage(27, {{"a", {1, 2, 3}, 3, 0, 0}}, pkgtest::kKey);
    // 19 bytes are one short of the smallest header, so the file counts as still arriving and not
    // as a foreign one.
    expectOpenFails(Bytes(good.begin(), good.begin() + 19), VXPK_ERR_PACKAGE_NOT_READY);
    Bytes magic = good;
    magic[0] = 'A', magic[1] = 'B', magic[2] = 'C', magic[3] = 'D';
    expectOpenFails(magic, VXPK_ERR_NOT_PACKAGE);
    Bytes old = good;
    // Versions 20 and 28 sit just outside the readable range of 21 to 27, and the two sides give
    // different codes: too old is told apart, too new is simply not a package.
    pkgtest::putLe32(old, 4, 20);
    expectOpenFails(old, VXPK_ERR_OLD_VERSION);
    Bytes future = good;
    pkgtest::putLe32(future, 4, 28);
    expectOpenFails(future, VXPK_ERR_NOT_PACKAGE);
    expectOpenFails(good, VXPK_ERR_NEED_KEY, nullptr);

    EXPECT_EQ(vxpk_package_open(dir.file("none.dat").c_str(), pkgtest::kKey), nullptr);
    EXPECT_EQ(vxpk_last_error(), VXPK_ERR_FILE_NOT_FOUND);

    Bytes legacy = good;
    // A second set of four signature bytes is accepted as well; the rest of the file is unchanged
    // and must open as before.
    legacy[0] = 0x4E, legacy[1] = 0x50, legacy[2] = 0x41, legacy[3] = 0x4B;
    std::string path = write(legacy);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->entity_count, 1u);
    vxpk_package_close(package);
}

// Every length and offset in the table is checked before it is used.
TEST_F(VersionsTest, MalformedTablesAreNotPackages) {
    // The version 27 file built from this is 64 bytes: header 0 to 23, table 24 to 59 (a 28-byte
    // record and 8 name bytes), data 60 to 63. The cases below each break one field of it.
    const std::vector<RawEntity> one = {{"name.txt", {1, 2, 3, 4}, 4, 0, 0}};
    const Bytes v27 = pkgtest::buildPackage(27, one, pkgtest::kKey);

    Bytes countPastTable = v27;
    // Two records need at least 56 bytes, but the table has 36 between the header and the data.
    pkgtest::putLe32(countPastTable, 8, 2);
    expectOpenFails(countPastTable, VXPK_ERR_NOT_PACKAGE);

    Bytes hugeCount = v27;
    pkgtest::putLe32(hugeCount, 8, 0xFFFFFFFFu);
    expectOpenFails(hugeCount, VXPK_ERR_NOT_PACKAGE);

    Bytes dataBeforeHeader = v27;
    // Offset 10 falls inside the 24-byte header, which would leave the table a negative length.
    pkgtest::putLe32(dataBeforeHeader, 16, 10);
    expectOpenFails(dataBeforeHeader, VXPK_ERR_NOT_PACKAGE);

    // A file shorter than its data offset is not ready yet (a partial download).
    Bytes dataPastEnd = v27;
    pkgtest::putLe32(dataPastEnd, 16, uint32_t(v27.size() + 1));
    expectOpenFails(dataPastEnd, VXPK_ERR_PACKAGE_NOT_READY);
    // Dropping five bytes leaves 59, one short of the data offset 60. Dropping four would remove
    // the data alone and leave the whole table in place.
    expectOpenFails(Bytes(v27.begin(), v27.end() - 5), VXPK_ERR_PACKAGE_NOT_READY);

    Bytes tablePastEnd = pkgtest::buildPackage(24, one, pkgtest::kKey);
    pkgtest::putLe32(tablePastEnd, 12, uint32_t(tablePastEnd.size() + 1));
    expectOpenFails(tablePastEnd, VXPK_ERR_NOT_PACKAGE);

    // A name length that runs past the table: rebuild the record with a longer length.
    Bytes longName = v27;
    Bytes table(longName.begin() + 24, longName.begin() + 24 + 28 + 8);
    // The name length lies inside the ciphered table, so the table must be decoded, changed and
    // encoded again with the same key and tail flag. Its length stays 36, so it fits back in
    // place. The new length 9 exceeds the 8 bytes left after the record.
    xxtea_decode_buffer(table.data(), table.size(), pkgtest::kKey, 1);
    pkgtest::putLe32(table, 24, 9);
    xxtea_encode_buffer(table.data(), table.size(), pkgtest::kKey, 1);
    std::copy(table.begin(), table.end(), longName.begin() + 24);
    expectOpenFails(longName, VXPK_ERR_NOT_PACKAGE);

    // Versions 21-23: a record past the end of the file.
    Bytes v22 = pkgtest::buildPackage(22, one, pkgtest::kKey);
    // The single record and its name end at byte 60, which is also the end of the file, so a
    // second record would start where nothing is left.
    pkgtest::putLe32(v22, 8, 2);
    expectOpenFails(v22, VXPK_ERR_NOT_PACKAGE);
}

TEST_F(VersionsTest, MalformedEntitiesFailToRead) {
    // Stored bytes past the end of the file.
    Bytes truncated = pkgtest::buildPackage(27, {{"a", Bytes(16, 7), 16, 0, 0}}, pkgtest::kKey);
    truncated.pop_back();
    expectReadFails(truncated, VXPK_ERR_FILE_READ);
    // Data that does not inflate, or inflates to another size.
    expectReadFails(pkgtest::buildPackage(27, {{"a", pkgtest::randomBytes(50, 1), 300, 0x101000, 0}}, pkgtest::kKey),
                    VXPK_ERR_DECOMPRESS);
    expectReadFails(pkgtest::buildPackage(27, {{"a", zlibCompress(Bytes(400, 1)), 300, 0x101000, 0}}, pkgtest::kKey),
                    VXPK_ERR_DECOMPRESS);
    expectReadFails(pkgtest::buildPackage(27, {{"a", zlibCompress(Bytes(400, 1)), 400, 0x10000, 0}}, pkgtest::kKey),
                    VXPK_ERR_DECOMPRESS);
    // A stream that ends short of the recorded size, and one whose checksum is damaged.
    expectReadFails(pkgtest::buildPackage(27, {{"a", zlibCompress(Bytes(300, 1)), 400, 0x101000, 0}}, pkgtest::kKey),
                    VXPK_ERR_DECOMPRESS);
    Bytes badSum = zlibCompress(pkgtest::scriptText(600));
    badSum.back() ^= 0x40;
    expectReadFails(pkgtest::buildPackage(27, {{"a", badSum, 600, 0x101000, 0}}, pkgtest::kKey), VXPK_ERR_DECOMPRESS);
}

// The file's size is taken at open and not asked again for a read inside it: a file cut
// shorter after the open fails in the read itself, with the error of a range past the end,
// and a file that grew since is asked again rather than refused.
TEST_F(VersionsTest, FileCutOrGrownAfterTheOpen) {
    const Bytes text = pkgtest::scriptText(5000);
    const Bytes packed = zlibCompress(text);
    const Bytes whole = pkgtest::buildPackage(27, {{"a", packed, uint32_t(text.size()), 0x101000, 0}}, pkgtest::kKey);
    const std::string path = write(whole);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    vxpk_entity* e = package->first;
    Bytes out(text.size());
    ASSERT_EQ(vxpk_entity_read(e, out.data()), 1);
    EXPECT_EQ(out, text);

    const uint64_t full = package->file_size;
    ASSERT_EQ(truncate(path.c_str(), off_t(e->data_offset + e->stored_size / 2)), 0);
    EXPECT_EQ(vxpk_entity_read(e, out.data()), 0);
    EXPECT_EQ(vxpk_last_error(), VXPK_ERR_FILE_READ);

    // Restored, and the size seen at open forgotten: the range check asks the file again.
    pkgtest::writeFile(path, whole);
    package->file_size = 0;
    ASSERT_EQ(vxpk_entity_read(e, out.data()), 1);
    EXPECT_EQ(out, text);
    EXPECT_EQ(package->file_size, full);
    vxpk_package_close(package);
}

// Every size in a record is checked when the table loads, before any caller sizes a buffer
// by it: the smallest record of each kind that declares more than its bytes can give.
TEST_F(VersionsTest, ForgedSizesAreRefusedWhenTheTableLoads) {
    const Bytes stream = zlibCompress(Bytes(400, 1));
    const uint32_t inflatable = uint32_t(stream.size()) * VXPK_ZLIB_MAX_RATIO;
    struct Case {
        const char* what;
        RawEntity entity;
        int version;
    } cases[] = {
        {"plain, 10 bytes declaring 0xF0000000", {"a", Bytes(10, 7), 0xF0000000u, 0, 0}, 27},
        {"plain, fewer unpacked than stored", {"a", Bytes(16, 7), 3, 0, 0}, 27},
        {"record-by-record table", {"a", Bytes(10, 7), 0xF0000000u, 0, 0}, 22},
        {"xxtea, forged", {"a", Bytes(8, 7), 9, 0x100010, 0}, 26},
        {"zlib below 256 bytes is stored as it is", {"a", Bytes(250, 7), 200, 0x101000, 0}, 27},
        {"zlib, more than the stream can inflate to", {"a", stream, inflatable + 1, 0x101000, 0}, 27},
        {"zlib, above the ceiling", {"a", Bytes(300000, 0), VXPK_DEFAULT_MAX_UNPACKED + 1, 0x101000, 0}, 27},
        {"reserved kind, above the ceiling", {"a", Bytes(300000, 0), VXPK_DEFAULT_MAX_UNPACKED + 1, 0x10000, 0}, 27},
        {"ending past 4 GiB", {"a", Bytes(10, 7), 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectOpenFails(pkgtest::buildPackage(c.version, {c.entity}, pkgtest::kKey), VXPK_ERR_BAD_ENTITY);
    }

    // At the limits the records load and read.
    std::string path = write(pkgtest::buildPackage(27, {{"a", stream, 400, 0x101000, 0}}, pkgtest::kKey));
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    Bytes out(400);
    EXPECT_EQ(vxpk_entity_read(package->first, out.data()), 1);
    EXPECT_EQ(out, Bytes(400, 1));
    vxpk_package_close(package);

    // The ceiling is a setting.
    vxpk_set_max_unpacked_size(399);
    expectOpenFails(pkgtest::buildPackage(27, {{"a", stream, 400, 0x101000, 0}}, pkgtest::kKey), VXPK_ERR_BAD_ENTITY);
    vxpk_set_max_unpacked_size(0);
    EXPECT_EQ(vxpk_max_unpacked_size(), VXPK_DEFAULT_MAX_UNPACKED);
}

// Stored bytes declared past the end of the file load (the file may still be arriving) but
// are never read, copied or re-encoded: the save refuses them before taking memory.
TEST_F(VersionsTest, StoredBytesPastTheFileAreRefusedBeforeMemoryIsTaken) {
    const RawEntity beyond = {"a", Bytes(10, 7), 0xF0000000u, 0, 0, 0xF0000000u};
    for (bool reencode : {false, true}) {
        SCOPED_TRACE(reencode ? "re-encoded" : "copied raw");
        std::string path = write(pkgtest::buildPackage(27, {beyond}, pkgtest::kKey));
        vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
        ASSERT_NE(package, nullptr) << vxpk_error_to_str(vxpk_last_error());
        EXPECT_FALSE(vxpk_entity_is_ready(package->first));
        if (reencode) vxpk_entity_set_flag(package->first, 0x101000);
        EXPECT_EQ(vxpk_package_save(package, dir.file("saved.dat").c_str(), 1), VXPK_ERR_FILE_READ);
        EXPECT_FALSE(pkgtest::fileExists(dir.file("saved.dat")));
        EXPECT_EQ(vxpk_entity_export(package->first, dir.file("out.bin").c_str(), 1), VXPK_ERR_FILE_READ);
        EXPECT_FALSE(pkgtest::fileExists(dir.file("out.bin")));
        vxpk_package_close(package);
    }
}

// Version-21 records carry a FILETIME; any 64-bit value converts without overflow.
TEST_F(VersionsTest, ExtremeFiletimesConvert) {
    struct {
        uint64_t filetime;
        uint32_t unix;  // (filetime - 116444736000000000) / 10^7, truncated, kept to 32 bits
    } cases[] = {{0x8000000000000000ULL, 159663333u}, {0xFFFFFFFFFFFFFFFFULL, 3373865674u}, {0, 1240428288u}};
    for (const auto& c : cases) {
        RawEntity e = {"a", Bytes(4, 1), 4, 0, 0};
        e.filetime = c.filetime;
        std::string path = write(pkgtest::buildPackage(21, {e}, pkgtest::kKey));
        vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->first->mtime, c.unix) << std::hex << c.filetime;
        vxpk_package_close(package);
    }
}

TEST_F(VersionsTest, EntityReadinessFollowsFileLength) {
    Bytes file = pkgtest::buildPackage(27, {{"a", Bytes(16, 7), 16, 0, 0}, {"b", Bytes(16, 8), 16, 0, 0}},
                                       pkgtest::kKey);
    file.resize(file.size() - 4);
    std::string path = write(file);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    EXPECT_TRUE(vxpk_entity_is_ready(vxpk_package_get_entity(package, "a")));
    EXPECT_FALSE(vxpk_entity_is_ready(vxpk_package_get_entity(package, "b")));
    // The rest of the file arrives while the package is open: "b" is ready from then on.
    std::FILE* rest = std::fopen(path.c_str(), "ab");
    ASSERT_NE(rest, nullptr);
    std::fwrite("\x08\x08\x08\x08", 1, 4, rest);
    std::fclose(rest);
    EXPECT_TRUE(vxpk_entity_is_ready(vxpk_package_get_entity(package, "b")));
    EXPECT_TRUE(vxpk_entity_is_ready(vxpk_package_get_entity(package, "a")));
    vxpk_package_close(package);
}

}  // namespace
