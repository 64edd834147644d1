// The package library: writing and reading back every flag combination, lookup, the hash
// index, saving over an open package, partial reads, export, progress and fixed times.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "PackageTestKit.h"
#include "res/package/vxpk.h"

using pkgtest::Bytes;

namespace {

// Tests the vxpk library by writing packages to a temporary directory and reading them back. Most
// tests go through the fixture's save, which adds each source, sets its flags and writes the file,
// then reopen the result with the same key and compare entities through read. Others inspect the
// raw file bytes, or change an open package and save it over itself. The progress callback and the
// fixed time are global library settings, so the teardown switches both off after each test. Error
// codes are checked both as return values and through vxpk_last_error.
constexpr uint32_t kPlain = 0, kZlib = 0x101000, kXxtea = 0x100010, kZlibXxtea = 0x101010;

struct Source {
    std::string name;
    Bytes data;
    // The flags asked for; the save may store others, as FlagCase::storedFlags shows.
    uint32_t flags;
};

class PackageTest : public ::testing::Test {
protected:
    // Both settings belong to the library and not to a package. Resetting them here also covers a
    // test that leaves early through an ASSERT and never reaches its own disable call.
    void TearDown() override {
        vxpk_disable_callback();
        vxpk_disable_gluetime();
    }

    // Saves a package of the given sources with the library's writer and returns its path.
    std::string save(const std::vector<Source>& sources, const std::string& file = "test.dat") {
        vxpk_package* package = nullptr;
        // EXPECT is used throughout this helper because ASSERT macros need a function that returns
        // void, and this one returns the path.
        EXPECT_EQ(vxpk_package_alloc(&package, pkgtest::kKey), VXPK_SUCCESS);
        int n = 0;
        for (const Source& s : sources) {
            std::string src = dir.file("src" + std::to_string(n++));
            pkgtest::writeFile(src, s.data);
            vxpk_entity* e = nullptr;
            EXPECT_EQ(vxpk_package_add_file(package, src.c_str(), s.name.c_str(), &e), VXPK_SUCCESS);
            EXPECT_EQ(vxpk_entity_set_flag(e, s.flags), VXPK_SUCCESS);
        }
        std::string path = dir.file(file);
        // 0 refuses to replace an existing file, so a test that calls save twice must pass a
        // different file name the second time.
        EXPECT_EQ(vxpk_package_save(package, path.c_str(), 0), VXPK_SUCCESS);
        vxpk_package_close(package);
        return path;
    }

    // Reads a whole entity by name. An absent name gives an empty vector, so a comparison with
    // non-empty expected data fails instead of crashing on a null entity.
    static Bytes read(vxpk_package* package, const char* name) {
        vxpk_entity* e = vxpk_package_get_entity(package, name);
        if (!e) return {};
        // For an entity of 5 bytes this allocates 6. The last byte must still be 0xEE after the
        // read, which catches a decoder that writes beyond the unpacked size.
        Bytes out(size_t(vxpk_entity_get_size(e)) + 1, 0xEE);  // one guard byte
        EXPECT_EQ(vxpk_entity_read(e, out.data()), 1) << vxpk_error_to_str(vxpk_last_error());
        EXPECT_EQ(out.back(), 0xEE) << "wrote past the unpacked size";
        out.pop_back();
        return out;
    }

    pkgtest::TempDir dir;
};

// One row of the round-trip table: what goes into the package and what the save must make of it.
struct FlagCase {
    size_t size;
    bool compressible;
    uint32_t flags;
    uint32_t storedFlags;  // what the save leaves
    // If true the packed size must be below size; if false it must equal size exactly, also for
    // enciphered entities, because the cipher adds no bytes.
    bool shrinks;
};

TEST_F(PackageTest, EveryFlagCombinationRoundTrips) {
    // Four more flag values, beyond the constants at the top, that the library must also read back
    // correctly.
    const uint32_t teaBefore = 0x1100, teaAfter = 0x101100, teaPlain = 0x100100, both = 0x100110;
    // Sizes 7, 8 and 9 surround the cipher's 8-byte block. At 255 bytes compressible data keeps
    // its requested flags but does not shrink. At 256 and above, random data that was asked to be
    // compressed loses all its flags, the cipher ones included, and is stored plain.
    const FlagCase cases[] = {
        {1, true, kXxtea, kXxtea, false},         {7, true, kXxtea, kXxtea, false},
        {8, true, kXxtea, kXxtea, false},         {9, true, kXxtea, kXxtea, false},
        {255, true, kZlib, kZlib, false},         {255, true, kZlibXxtea, kZlibXxtea, false},
        {256, false, kZlib, 0, false},            {256, false, kZlibXxtea, 0, false},
        {5000, false, teaBefore, 0, false},       {1000, true, kPlain, kPlain, false},
        {1000, true, kZlib, kZlib, true},         {1000, true, kXxtea, kXxtea, false},
        {1003, true, kZlibXxtea, kZlibXxtea, true}, {1003, true, teaBefore, teaBefore, true},
        {1003, true, teaAfter, teaAfter, true},   {1003, true, teaPlain, teaPlain, false},
        {1003, true, both, both, false},          {77777, true, kZlibXxtea, kZlibXxtea, true},
    };
    std::vector<Source> sources;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FlagCase& c = cases[i];
        // The row number is the seed, so random rows differ from each other and stay the same from
        // run to run.
        Bytes data = c.compressible ? pkgtest::scriptText(c.size) : pkgtest::randomBytes(c.size, uint32_t(i));
        sources.push_back({"dir/entity" + std::to_string(i), data, c.flags});
    }
    std::string path = save(sources);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr) << vxpk_error_to_str(vxpk_last_error());
    EXPECT_EQ(package->version, 27u);
    EXPECT_EQ(package->entity_count, std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FlagCase& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        vxpk_entity* e = vxpk_package_get_entity(package, sources[i].name.c_str());
        ASSERT_NE(e, nullptr);
        // Starts at 1, which no row expects. Starting at 0 would hide a getter that never writes
        // its result, since several rows expect 0.
        uint32_t flags = 1;
        vxpk_entity_get_current_flag(e, &flags);
        EXPECT_EQ(flags, c.storedFlags);
        EXPECT_EQ(vxpk_entity_get_size(e), int64_t(c.size));
        if (c.shrinks) EXPECT_LT(vxpk_entity_get_packed_size(e), int64_t(c.size));
        else EXPECT_EQ(vxpk_entity_get_packed_size(e), int64_t(c.size));
        EXPECT_EQ(read(package, sources[i].name.c_str()), sources[i].data);
    }
    vxpk_package_close(package);
}

TEST_F(PackageTest, StoredBytesAreEncipheredAndTableIsNotClear) {
    Bytes data = pkgtest::scriptText(300);
    std::string path = save({{"scripts/plain.lua", data, kPlain}, {"scripts/secret.lua", data, kXxtea}});
    Bytes file = pkgtest::readFile(path);
    // The file starts with a 24-byte header: the four letters, then little-endian words for the
    // version at 4, the entity count at 8, the table's offset at 12 and the data's offset at 16.
    ASSERT_EQ(std::string(file.begin(), file.begin() + 4), "VXPK");
    EXPECT_EQ(pkgtest::getLe32(file, 4), 27u);
    EXPECT_EQ(pkgtest::getLe32(file, 8), 2u);
    EXPECT_EQ(pkgtest::getLe32(file, 12), 24u);
    uint32_t dataOffset = 24 + 2 * 28 + 17 + 18;
    EXPECT_EQ(pkgtest::getLe32(file, 16), dataOffset);
    // Two entities of 300 bytes follow the names directly, so the file ends at 115 + 600 = 715.
    ASSERT_EQ(file.size(), dataOffset + 600);
    std::string text(file.begin(), file.end());
    EXPECT_EQ(text.find("scripts/"), std::string::npos) << "names must not be in clear";
    // The plain entity is stored first and byte for byte. The enciphered one holds the same data
    // 300 bytes further on and must look different there.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), file.begin() + dataOffset));
    EXPECT_FALSE(std::equal(data.begin(), data.end(), file.begin() + dataOffset + 300));
}

TEST_F(PackageTest, LookupFoldsCaseAndBackslashes) {
    std::string path = save({{"ui/login/main.xml", pkgtest::scriptText(40), kPlain}});
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    vxpk_entity* e = vxpk_package_get_entity(package, "UI\\Login\\MAIN.xml");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(vxpk_entity_get_name(e), "ui/login/main.xml");
    // A successful lookup also makes the entity the package's current one.
    EXPECT_EQ(package->current, e);
    // One character less, or one more as below, must not match: names are compared in full and not
    // by prefix.
    EXPECT_EQ(vxpk_package_get_entity(package, "ui/login/main.xm"), nullptr);
    EXPECT_EQ(vxpk_last_error(), VXPK_ERR_NO_ENTITY);
    EXPECT_EQ(vxpk_package_get_entity(package, "ui/login/main.xml2"), nullptr);
    vxpk_package_close(package);
}

TEST_F(PackageTest, NameLengthLimitAndDuplicates) {
    vxpk_package* package = nullptr;
    ASSERT_EQ(vxpk_package_alloc(&package, pkgtest::kKey), VXPK_SUCCESS);
    std::string src = dir.file("src");
    pkgtest::writeFile(src, {1, 2, 3});
    // 511 characters is the longest name accepted; 512 is refused as a bad name.
    EXPECT_EQ(vxpk_package_add_file(package, src.c_str(), std::string(511, 'a').c_str(), nullptr), VXPK_SUCCESS);
    EXPECT_EQ(vxpk_package_add_file(package, src.c_str(), std::string(512, 'b').c_str(), nullptr),
              VXPK_ERR_BAD_NAME);
    // Duplicates are detected after folding case, so 511 capital A's clash with the lower-case
    // name already added.
    EXPECT_EQ(vxpk_package_add_file(package, src.c_str(), std::string(511, 'A').c_str(), nullptr),
              VXPK_ERR_SAME_NAME);
    // Without a name the part of the path after the last separator is used.
    vxpk_entity* e = nullptr;
    EXPECT_EQ(vxpk_package_add_file(package, src.c_str(), nullptr, &e), VXPK_SUCCESS);
    EXPECT_STREQ(e->name, "src");
    EXPECT_EQ(vxpk_package_add_file(package, dir.file("missing").c_str(), nullptr, nullptr),
              VXPK_ERR_FILE_NOT_FOUND);
    // Only the first add and the one named src succeeded; the three refused adds must not change
    // the count.
    EXPECT_EQ(package->entity_count, 2u);
    std::string path = dir.file("names.dat");
    ASSERT_EQ(vxpk_package_save(package, path.c_str(), 0), VXPK_SUCCESS);
    vxpk_package_close(package);
    package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(read(package, std::string(511, 'a').c_str()), Bytes({1, 2, 3}));
    vxpk_package_close(package);
}

TEST_F(PackageTest, HashIndexPastTwoHundredFiftySixEntities) {
    std::vector<Source> sources;
    // Names are stored in mixed case and looked up in lower case below, so the index has to fold
    // them too. The data byte wraps for the last entity, 256 becoming 0, and the check applies the
    // same cast.
    for (int i = 0; i < 257; ++i) sources.push_back({"Res/File" + std::to_string(i), {uint8_t(i)}, kPlain});
    std::string path = save(sources);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    // With 257 entities lookup goes through the hash buckets.
    EXPECT_TRUE(package->use_hash);
    for (int i = 0; i < 257; ++i) {
        std::string name = "res/file" + std::to_string(i);
        ASSERT_EQ(read(package, name.c_str()), Bytes({uint8_t(i)})) << name;
        vxpk_entity* e = vxpk_package_get_entity(package, name.c_str());
        bool inBucket = false;
        // Walks the chain of the bucket that the name hashes to. An entity linked into a wrong
        // bucket would be missed here.
        for (vxpk_entity* b = package->buckets[vxpk_name_bucket(name.c_str())].first; b; b = b->hash_next)
            inBucket |= b == e;
        EXPECT_TRUE(inBucket) << name;
    }
    // Removing one keeps the bucket lookup; removing all turns it off.
    EXPECT_EQ(vxpk_package_remove_entity(package, vxpk_package_get_entity(package, "res/file100")), VXPK_SUCCESS);
    EXPECT_TRUE(package->use_hash);
    EXPECT_EQ(vxpk_package_get_entity(package, "res/file100"), nullptr);
    EXPECT_NE(vxpk_package_get_entity(package, "res/file101"), nullptr);
    EXPECT_EQ(vxpk_package_remove_all_entity(package), VXPK_SUCCESS);
    EXPECT_FALSE(package->use_hash);
    EXPECT_EQ(package->entity_count, 0u);
    EXPECT_EQ(vxpk_package_get_first_entity(package), nullptr);
    vxpk_package_close(package);
}

TEST_F(PackageTest, BucketOfNameIsFoldedAdlerModulo257) {
    // "abc": a = 1+97+98+99 = 295, b = 98+196+295 = 589 → (589 << 16 | 295) mod 257.
    EXPECT_EQ(vxpk_name_bucket("abc"), ((589u << 16) | 295u) % 257u);
    EXPECT_EQ(vxpk_name_bucket("ABC"), vxpk_name_bucket("abc"));
    // With no characters the sums stay at a = 1 and b = 0, which gives bucket 1.
    EXPECT_EQ(vxpk_name_bucket(""), 1u);
}

TEST_F(PackageTest, SaveOverOpenPackageReplacesItInPlace) {
    Bytes keep = pkgtest::scriptText(2000), gone = pkgtest::randomBytes(50, 3);
    std::string path = save({{"keep.lua", keep, kZlibXxtea}, {"gone.bin", gone, kPlain}});
    Bytes before = pkgtest::readFile(path);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    vxpk_entity* keepEntity = vxpk_package_get_entity(package, "keep.lua");
    int64_t packedBefore = vxpk_entity_get_packed_size(keepEntity);
    ASSERT_EQ(vxpk_package_remove_entity(package, vxpk_package_get_entity(package, "gone.bin")), VXPK_SUCCESS);
    std::string added = dir.file("added");
    pkgtest::writeFile(added, pkgtest::scriptText(10));
    ASSERT_EQ(vxpk_package_add_file(package, added.c_str(), "new/added.txt", nullptr), VXPK_SUCCESS);

    // Without the overwrite argument the save must fail and leave the file exactly as it was. The
    // changes stay pending in the open package for the next call.
    EXPECT_EQ(vxpk_package_save(package, path.c_str(), 0), VXPK_ERR_FILE_EXISTS);
    EXPECT_EQ(pkgtest::readFile(path), before);
    ASSERT_EQ(vxpk_package_save(package, path.c_str(), 1), VXPK_SUCCESS);
    // The save works through a temporary file named after the path with an underscore added, which
    // must not remain.
    EXPECT_FALSE(pkgtest::fileExists(path + "_"));
    // Still open, now on the new file: the unchanged entity was copied as it was stored.
    EXPECT_EQ(vxpk_entity_get_packed_size(keepEntity), packedBefore);
    EXPECT_EQ(read(package, "keep.lua"), keep);
    EXPECT_EQ(read(package, "new/added.txt"), pkgtest::scriptText(10));
    EXPECT_EQ(vxpk_package_get_entity(package, "gone.bin"), nullptr);
    vxpk_package_close(package);

    package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->entity_count, 2u);
    EXPECT_EQ(read(package, "keep.lua"), keep);
    // A flag change re-encodes on the next save.
    vxpk_entity_set_flag(vxpk_package_get_entity(package, "keep.lua"), kPlain);
    ASSERT_EQ(vxpk_package_save(package, path.c_str(), 1), VXPK_SUCCESS);
    // Plain storage takes the full 2000 bytes, so the packed size shows that the entity was really
    // decoded and written anew.
    EXPECT_EQ(vxpk_entity_get_packed_size(vxpk_package_get_entity(package, "keep.lua")), 2000);
    EXPECT_EQ(read(package, "keep.lua"), keep);
    vxpk_package_close(package);
}

TEST_F(PackageTest, FailedSaveLeavesOldFileAndNoTemporary) {
    std::string path = save({{"a.txt", pkgtest::scriptText(100), kPlain}});
    Bytes before = pkgtest::readFile(path);
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    std::string src = dir.file("empty");
    pkgtest::writeFile(src, {});
    // An empty file can be added without an error; it is the save that rejects it. The failure
    // therefore comes after the package has already been changed in memory.
    ASSERT_EQ(vxpk_package_add_file(package, src.c_str(), "empty.txt", nullptr), VXPK_SUCCESS);
    EXPECT_EQ(vxpk_package_save(package, path.c_str(), 1), VXPK_ERR_ZERO_SIZE);
    EXPECT_EQ(pkgtest::readFile(path), before);
    EXPECT_FALSE(pkgtest::fileExists(path + "_"));
    // After the failed save the open package must still be able to read its old entities from the
    // old file.
    EXPECT_EQ(read(package, "a.txt"), pkgtest::scriptText(100));
    EXPECT_EQ(vxpk_package_save(package, "", 1), VXPK_ERR_NO_PACKAGE_NAME);
    vxpk_package_close(package);
}

TEST_F(PackageTest, PartialReads) {
    // 37 bytes are four cipher blocks of 8 and a tail of 5, so that ranges can end on a block, in
    // the tail or beyond the data.
    Bytes data = pkgtest::randomBytes(37, 5);
    std::string path = save({{"x.bin", data, kXxtea}, {"p.bin", data, kPlain}, {"z.txt", pkgtest::scriptText(900), kZlib}});
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    vxpk_entity* x = vxpk_package_get_entity(package, "x.bin");
    vxpk_entity* p = vxpk_package_get_entity(package, "p.bin");
    Bytes part(37);
    EXPECT_EQ(vxpk_entity_read_partial(x, part.data(), 8, 16), VXPK_SUCCESS);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 16, data.begin() + 8));
    // The last range may end in the tail.
    EXPECT_EQ(vxpk_entity_read_partial(x, part.data(), 24, 13), VXPK_SUCCESS);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 13, data.begin() + 24));
    // An enciphered entity can only be entered at a multiple of 8, and 4 falls inside the first
    // block.
    EXPECT_EQ(vxpk_entity_read_partial(x, part.data(), 4, 8), VXPK_ERR_UNALIGNED);
    // The start is aligned, but the range ends at 13, which is neither a block boundary nor the
    // end of the entity.
    EXPECT_EQ(vxpk_entity_read_partial(x, part.data(), 8, 5), VXPK_ERR_UNALIGNED);
    // The range would end at 40, past the 37 bytes, so this is a read error and not an alignment
    // error.
    EXPECT_EQ(vxpk_entity_read_partial(x, part.data(), 32, 8), VXPK_ERR_FILE_READ);
    // A plain entity reads at any offset.
    EXPECT_EQ(vxpk_entity_read_partial(p, part.data(), 3, 5), VXPK_SUCCESS);
    EXPECT_TRUE(std::equal(part.begin(), part.begin() + 5, data.begin() + 3));
    // A compressed stream has no fixed relation between packed and unpacked offsets, so partial
    // reads are refused even from offset 0.
    EXPECT_EQ(vxpk_entity_read_partial(vxpk_package_get_entity(package, "z.txt"), part.data(), 0, 8),
              VXPK_ERR_PARTIAL_COMPRESSED);
    vxpk_package_close(package);
}

TEST_F(PackageTest, ExportWritesFileWithEntityTime) {
    // Fixes the time that the save records for its entities. It is switched off before the
    // reopening, so the mtime checked below has come from the file.
    vxpk_enable_gluetime(1234567890u);
    Bytes data = pkgtest::scriptText(600);
    std::string path = save({{"scripts/main.lua", data, kZlibXxtea}});
    vxpk_disable_gluetime();
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);
    vxpk_entity* e = vxpk_package_get_entity(package, "scripts/main.lua");
    EXPECT_EQ(e->mtime, 1234567890u);
    std::string out = dir.file("main.lua");
    ASSERT_EQ(vxpk_entity_export(e, out.c_str(), 0), VXPK_SUCCESS);
    EXPECT_EQ(pkgtest::readFile(out), data);
    struct stat st;
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    // Export also gives the written file the entity's time, not the time of the export.
    EXPECT_EQ(st.st_mtime, 1234567890);
    EXPECT_EQ(vxpk_entity_export(e, out.c_str(), 0), VXPK_ERR_FILE_EXISTS);
    // Changes the content first, so that the comparison after the second export proves the file
    // was replaced.
    pkgtest::writeFile(out, {9});
    EXPECT_EQ(vxpk_entity_export(e, out.c_str(), 1), VXPK_SUCCESS);
    EXPECT_EQ(pkgtest::readFile(out), data);
    vxpk_package_close(package);
}

// Collects the callback's arguments. The members are static because the library takes a plain
// function with no context argument, so each phase of a test has to clear calls itself.
struct ProgressLog {
    static inline std::vector<std::tuple<int, int, std::string, uint32_t, uint32_t>> calls;
    // The number of calls answered with 1 before the callback answers 0; a negative value never
    // cancels.
    static inline int cancelAfter = -1;
    static int record(int direction, int kind, const char* name, uint32_t done, uint32_t total) {
        calls.emplace_back(direction, kind, name ? name : "", done, total);
        // The current call is already in the list here. With cancelAfter = 1 the first call sees
        // size 1 and goes on, and the second sees size 2 and cancels.
        return cancelAfter < 0 || int(calls.size()) <= cancelAfter;
    }
};

TEST_F(PackageTest, ProgressCallbackChunksAndCancels) {
    Bytes data = pkgtest::randomBytes(250, 8);
    std::string path = save({{"a.bin", data, kPlain}, {"b.bin", data, kXxtea}});
    vxpk_package* package = vxpk_package_open(path.c_str(), pkgtest::kKey);
    ASSERT_NE(package, nullptr);

    ProgressLog::calls.clear();
    ProgressLog::cancelAfter = -1;
    // Asks for a report after every 100 bytes.
    vxpk_enable_callback(ProgressLog::record, 100);
    Bytes out(250);
    ASSERT_EQ(vxpk_entity_read(vxpk_package_get_entity(package, "a.bin"), out.data()), 1);
    EXPECT_EQ(out, data);
    using Call = std::tuple<int, int, std::string, uint32_t, uint32_t>;
    // 250 bytes give a report at the start, after each full chunk and after the last 50 bytes, so
    // done ends equal to total.
    std::vector<Call> want = {{0, 2, "a.bin", 0, 250}, {0, 2, "a.bin", 100, 250},
                              {0, 2, "a.bin", 200, 250}, {0, 2, "a.bin", 250, 250}};
    EXPECT_EQ(ProgressLog::calls, want);

    // A save reports each entity (kind 4) as it goes.
    ProgressLog::calls.clear();
    std::string copy = dir.file("copy.dat");
    ASSERT_EQ(vxpk_package_save(package, copy.c_str(), 0), VXPK_SUCCESS);
    std::vector<Call> saves;
    // Saving also reads the entities, which may add reports of other kinds, so only the save
    // reports are compared.
    for (const Call& c : ProgressLog::calls)
        if (std::get<1>(c) == VXPK_PROGRESS_SAVE) saves.push_back(c);
    // For a save, done counts the entities already finished and total counts all of them; the
    // first column is 1 here, against 0 for the read above.
    EXPECT_EQ(saves, (std::vector<Call>{{1, 4, "a.bin", 0, 2}, {1, 4, "b.bin", 1, 2}}));

    // Answering 0 cancels.
    ProgressLog::calls.clear();
    ProgressLog::cancelAfter = 1;
    EXPECT_EQ(vxpk_entity_read(vxpk_package_get_entity(package, "b.bin"), out.data()), 0);
    EXPECT_EQ(vxpk_last_error(), VXPK_ERR_CANCELED);
    // The calls were not cleared after the read, so the list is already past cancelAfter and the
    // save is cancelled at its first report. No file may remain at the target.
    EXPECT_EQ(vxpk_package_save(package, dir.file("cancelled.dat").c_str(), 0), VXPK_ERR_CANCELED);
    EXPECT_FALSE(pkgtest::fileExists(dir.file("cancelled.dat")));
    vxpk_disable_callback();
    vxpk_package_close(package);
}

TEST_F(PackageTest, ResultTexts) {
    EXPECT_STREQ(vxpk_error_to_str(1), "SUCCESS");
    EXPECT_STREQ(vxpk_error_to_str(-50), "ERROR: Invalid tea key.");
    EXPECT_STREQ(vxpk_error_to_str(-200), "ERROR: Canceled by user input.");
    // Numbers without a text of their own share one fallback message.
    EXPECT_STREQ(vxpk_error_to_str(-16), "ERROR: Unrecognized error number.");
    EXPECT_STREQ(vxpk_error_to_str(-255), "ERROR: Unrecognized error number.");
    // vxpk_error returns the code it is given and also records it, which is how vxpk_last_error
    // knows it afterwards.
    EXPECT_EQ(vxpk_error(-47), -47);
    EXPECT_EQ(vxpk_last_error(), -47);
}

TEST_F(PackageTest, NullArgumentsAndForeignEntities) {
    EXPECT_EQ(vxpk_package_close(nullptr), VXPK_ERR_NULL_PACKAGE);
    EXPECT_EQ(vxpk_entity_get_size(nullptr), VXPK_ERR_NULL_ENTITY);
    vxpk_package* package = nullptr;
    EXPECT_EQ(vxpk_package_alloc(&package, nullptr), VXPK_ERR_NEED_KEY);
    vxpk_package *a = nullptr, *b = nullptr;
    ASSERT_EQ(vxpk_package_alloc(&a, pkgtest::kKey), VXPK_SUCCESS);
    ASSERT_EQ(vxpk_package_alloc(&b, pkgtest::kKey), VXPK_SUCCESS);
    std::string src = dir.file("s");
    pkgtest::writeFile(src, {1});
    vxpk_entity* e = nullptr;
    ASSERT_EQ(vxpk_package_add_file(a, src.c_str(), "s", &e), VXPK_SUCCESS);
    // b must refuse an entity that belongs to a, which leaves e usable for the detach that
    // follows.
    EXPECT_EQ(vxpk_package_remove_entity(b, e), VXPK_ERR_FOREIGN_ENTITY);
    // Detached, it may move to another package.
    EXPECT_EQ(vxpk_package_detach_entity(a, e), VXPK_SUCCESS);
    EXPECT_EQ(a->entity_count, 0u);
    // From here on e belongs to b, and a no longer counts it.
    EXPECT_EQ(vxpk_package_add_entity(b, e), VXPK_SUCCESS);
    EXPECT_EQ(vxpk_package_get_entity(b, "s"), e);
    uint32_t flags = 0;
    EXPECT_EQ(vxpk_entity_get_new_flag(e, &flags), VXPK_SUCCESS);
    // The flag a newly added entity gets when nobody sets one.
    EXPECT_EQ(flags, VXPK_FLAG_CIPHER_AFTER_COMPRESS);
    vxpk_entity_add_flag(e, VXPK_FLAG_ZLIB);
    // Adding and subtracting change only the named bits, so zlib alone remains once the cipher
    // default is taken away.
    vxpk_entity_sub_flag(e, VXPK_FLAG_CIPHER_AFTER_COMPRESS);
    vxpk_entity_get_new_flag(e, &flags);
    EXPECT_EQ(flags, VXPK_FLAG_ZLIB);
    uint8_t byte;
    // vxpk_entity_read reports failure as 0 instead of an error code; the reason has to be fetched
    // from vxpk_last_error.
    EXPECT_EQ(vxpk_entity_read(e, &byte), 0);  // a new package has no file yet
    EXPECT_EQ(vxpk_last_error(), VXPK_ERR_NOT_OPEN);
    vxpk_package_close(a);
    vxpk_package_close(b);
}

}  // namespace
