// The Bloom filter: which parameters are refused, the sizes chosen for a word count, the
// salts derived from the fixed table, known hashes of every tail length, and the bits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "platform/services/BloomFilter.h"

namespace {

// The parameters the word filter uses for a list of n rows.
bloom_parameters wordListParameters(uint64_t n) {
    bloom_parameters parameters;
    parameters.minimum_size = 1;
    parameters.maximum_size = 1000000;
    parameters.minimum_number_of_hashes = 1;
    parameters.maximum_number_of_hashes = 1000000;
    parameters.projected_element_count = n;
    parameters.false_positive_probability = 1.0f / static_cast<float>(n);
    parameters.random_seed = 1;
    return parameters;
}

TEST(BloomParametersTest, UnusableParametersAreRefused) {
    struct Case {
        const char* what;
        void (*change)(bloom_parameters&);
    };
    const Case cases[] = {
        {"minimum size above maximum", [](bloom_parameters& p) { p.minimum_size = p.maximum_size + 1; }},
        {"minimum hashes above maximum",
         [](bloom_parameters& p) { p.minimum_number_of_hashes = p.maximum_number_of_hashes + 1; }},
        {"no minimum hashes", [](bloom_parameters& p) { p.minimum_number_of_hashes = 0; }},
        {"no maximum hashes",
         [](bloom_parameters& p) { p.minimum_number_of_hashes = p.maximum_number_of_hashes = 0; }},
        {"no projected elements", [](bloom_parameters& p) { p.projected_element_count = 0; }},
        {"negative probability", [](bloom_parameters& p) { p.false_positive_probability = -0.1; }},
        {"infinite probability",
         [](bloom_parameters& p) { p.false_positive_probability = std::numeric_limits<double>::infinity(); }},
        {"seed 0", [](bloom_parameters& p) { p.random_seed = 0; }},
        {"seed of all ones", [](bloom_parameters& p) { p.random_seed = ~uint64_t{0}; }},
    };
    EXPECT_FALSE(!wordListParameters(100));
    for (const Case& c : cases) {
        bloom_parameters parameters = wordListParameters(100);
        c.change(parameters);
        EXPECT_TRUE(!parameters) << c.what;
        EXPECT_FALSE(parameters.compute_optimal_parameters()) << c.what;
        EXPECT_EQ(parameters.optimal_parameters.number_of_hashes, 0u) << c.what;
        EXPECT_EQ(parameters.optimal_parameters.table_size, 0u) << c.what;
    }
}

TEST(BloomParametersTest, SizesForAWordCount) {
    struct Case {
        uint64_t rows;
        uint32_t hashes;
        uint64_t bits;
    };
    // m(k) = -k n / ln(1 - p^(1/k)) at its smallest, in whole bits rounded up to bytes,
    // within 1 .. 1,000,000 bits.
    const Case cases[] = {
        {1, 1, 1},  // p = 1: every m(k) is 0, so the table is clamped up to one bit
        {2, 1, 8},  // 2.885 bits
        {5, 2, 16},
        {100, 7, 960},  // 959.3 bits
        {1000, 10, 14384},
        {2000000, 21, 1000000},  // 60 million bits wanted, clamped
    };
    for (const Case& c : cases) {
        bloom_parameters parameters = wordListParameters(c.rows);
        ASSERT_TRUE(parameters.compute_optimal_parameters()) << c.rows;
        EXPECT_EQ(parameters.optimal_parameters.number_of_hashes, c.hashes) << c.rows;
        EXPECT_EQ(parameters.optimal_parameters.table_size, c.bits) << c.rows;
    }

    // The probability comes in single precision: 1/100 is 0.0099999998f.
    EXPECT_EQ(wordListParameters(100).false_positive_probability, double(0.01f));
    // The number of hashes is clamped to its limits as well.
    bloom_parameters clamped = wordListParameters(100);
    clamped.minimum_number_of_hashes = 9;
    ASSERT_TRUE(clamped.compute_optimal_parameters());
    EXPECT_EQ(clamped.optimal_parameters.number_of_hashes, 9u);
    EXPECT_EQ(clamped.optimal_parameters.table_size, 960u);
}

TEST(BloomParametersTest, AProbabilityOfZeroTakesTheLargestTable) {
    bloom_parameters parameters = wordListParameters(100);
    parameters.false_positive_probability = 0;
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    EXPECT_EQ(parameters.optimal_parameters.table_size, 1000000u);
    EXPECT_EQ(parameters.optimal_parameters.number_of_hashes, 1u);
}

TEST(BloomFilterTest, ThePredefinedSaltsAreDistinctAndNonZero) {
    const std::set<uint32_t> salts(std::begin(bloom_filter::predef_salt), std::end(bloom_filter::predef_salt));
    EXPECT_EQ(salts.size(), 128u);
    EXPECT_EQ(salts.count(0), 0u);
    const uint32_t first[] = {0xAAAAAAAA, 0x55555555, 0x33333333, 0xCCCCCCCC, 0x66666666,
                              0x99999999, 0xB5B5B5B5, 0x4B4B4B4B, 0xAA55AA55, 0x55335533};
    for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(bloom_filter::predef_salt[i], first[i]) << i;
}

TEST(BloomFilterTest, SaltsAreMixedInPlaceWithTheDerivedSeed) {
    bloom_parameters parameters = wordListParameters(100);
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    const bloom_filter filter(parameters);
    EXPECT_EQ(filter.seed(), 0xA5A5A5A6u);
    EXPECT_EQ(filter.size(), 960u);
    EXPECT_EQ(filter.bit_table().size(), 120u);
    // salt[i] = salt[i] * salt[(i + 3) mod 7] + 0xA5A5A5A6, in index order, so the last
    // three use the already mixed first three.
    const std::vector<uint32_t> expected = {0x1D1D1D1E, 0x83838384, 0xED53BA21, 0x477AADE2,
                                            0x66CD339A, 0x56BD238A, 0x92C693FB};
    EXPECT_EQ(filter.salts(), expected);

    // With three hashes salt 0 meets itself: (i + 3) mod 3 = i.
    parameters.minimum_number_of_hashes = parameters.maximum_number_of_hashes = 3;
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    EXPECT_EQ(bloom_filter(parameters).salts(), (std::vector<uint32_t>{0x8933DE8A, 0xDE8933DF, 0x683501CF}));
}

TEST(BloomFilterTest, MoreThan128HashesDrawFurtherUniqueSalts) {
    bloom_parameters parameters = wordListParameters(100);
    parameters.minimum_number_of_hashes = 300;
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    const bloom_filter filter(parameters);
    ASSERT_EQ(filter.salt_count(), 300u);
    const std::vector<uint32_t>& salts = filter.salts();
    for (size_t i = 0; i < 128; ++i) EXPECT_EQ(salts[i], bloom_filter::predef_salt[i]) << i;
    const std::set<uint32_t> distinct(salts.begin(), salts.end());
    EXPECT_EQ(distinct.size(), 300u);
    EXPECT_EQ(distinct.count(0), 0u);
    // The draws come from the seed alone: the same parameters give the same salts.
    EXPECT_EQ(bloom_filter(parameters).salts(), salts);

    const std::string word = "word";
    bloom_filter many(parameters);
    many.insert(word.data(), word.size());
    EXPECT_TRUE(many.contains(word.data(), word.size()));
}

TEST(BloomFilterTest, HashesOfEveryTailLength) {
    // Lengths 0 to 15 reach each of the 8-, 4-, 2- and 1-byte steps alone and together.
    struct Case {
        const char* bytes;
        uint32_t withFirstSalt;  // salt 0xAAAAAAAA
        uint32_t withOtherSalt;  // salt 0x12345678
    };
    const Case cases[] = {
        {"", 0xAAAAAAAA, 0x12345678},
        {"a", 0x3C3C3C9D, 0x9D0369B1},
        {"ab", 0x0FFFD261, 0x4E8E2955},
        {"abc", 0x5FFFF048, 0xFD9B9600},
        {"abcd", 0xE3DED261, 0xEA6D2955},
        {"abcdefg", 0x271301F5, 0x48C714ED},
        {"abcdefgh", 0x31595C50, 0x9BA0C73E},
        {"abcdefghi", 0xA8016C49, 0xEBA227DD},
        {"abcdefghijklmno", 0x47C393D1, 0x83CF89A5},
        {"\xC4\xE3\xBA\xC3", 0x491053C4, 0x8814A8F0},  // bytes above 0x7F are unsigned
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes);
        const size_t length = std::char_traits<char>::length(c.bytes);
        EXPECT_EQ(bloom_filter::hash_ap(bytes, length, 0xAAAAAAAA), c.withFirstSalt) << c.bytes;
        EXPECT_EQ(bloom_filter::hash_ap(bytes, length, 0x12345678), c.withOtherSalt) << c.bytes;
    }
}

TEST(BloomFilterTest, InsertedBytesAreContainedAndSetOneBitPerSalt) {
    bloom_parameters parameters = wordListParameters(1000);
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    bloom_filter filter(parameters);
    const std::string word = "forbidden";
    EXPECT_FALSE(filter.contains(word.data(), word.size()));
    filter.insert(word.data(), word.size());
    EXPECT_TRUE(filter.contains(word.data(), word.size()));
    EXPECT_EQ(filter.element_count(), 1u);

    // Exactly the bits the salts' hashes select are set.
    std::set<uint64_t> expected;
    for (uint32_t salt : filter.salts()) {
        uint64_t index = 0;
        unsigned bit = 0;
        const uint32_t hash =
            bloom_filter::hash_ap(reinterpret_cast<const unsigned char*>(word.data()), word.size(), salt);
        filter.compute_indices(hash, index, bit);
        EXPECT_EQ(index, hash % filter.size());
        EXPECT_EQ(bit, index % 8);
        expected.insert(index);
    }
    std::set<uint64_t> set;
    for (size_t byte = 0; byte < filter.bit_table().size(); ++byte)
        for (unsigned bit = 0; bit < 8; ++bit)
            if (filter.bit_table()[byte] & (1u << bit)) set.insert(byte * 8 + bit);
    EXPECT_EQ(set, expected);

    // A prefix or a longer piece of the word is another string.
    EXPECT_FALSE(filter.contains(word.data(), word.size() - 1));
    EXPECT_FALSE(filter.contains("forbiddenx", 10));
}

TEST(BloomFilterTest, AOneBitTableHoldsEverythingInOneByte) {
    bloom_parameters parameters = wordListParameters(1);
    ASSERT_TRUE(parameters.compute_optimal_parameters());
    bloom_filter filter(parameters);
    EXPECT_EQ(filter.size(), 1u);
    EXPECT_EQ(filter.bit_table().size(), 1u);
    EXPECT_FALSE(filter.contains("x", 1));
    filter.insert("anything", 8);
    // Every hash selects bit 0, so the one bit answers for every string.
    EXPECT_EQ(filter.bit_table()[0], 1u);
    EXPECT_TRUE(filter.contains("x", 1));
}

TEST(BloomFilterTest, AFilterFromUncomputedParametersHoldsNothing) {
    // No table size to take a hash modulo: nothing is set and nothing is contained.
    bloom_filter filter(bloom_parameters{});
    EXPECT_EQ(filter.size(), 0u);
    filter.insert("a", 1);
    EXPECT_FALSE(filter.contains("a", 1));
}

}  // namespace
