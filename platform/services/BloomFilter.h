// A Bloom filter over byte strings: the parameters it is sized from (bits and hashes chosen
// for a projected element count and a false-positive probability), the salted hash, and
// the bit table. The word filter uses it for its fast "contains a word" check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class bloom_parameters {
public:
    // The sizing inputs. The defaults are those of a small word list.
    uint64_t minimum_size = 1;               // bits
    uint64_t maximum_size = 1000000;         // bits
    uint32_t minimum_number_of_hashes = 1;
    uint32_t maximum_number_of_hashes = 1000000;
    uint64_t projected_element_count = 100;
    double false_positive_probability = 0.01;
    uint64_t random_seed = 1;

    // The results of compute_optimal_parameters().
    struct optimal_parameters_t {
        uint32_t number_of_hashes = 0;
        uint64_t table_size = 0;  // bits
    } optimal_parameters;

    // True when the inputs cannot size a filter.
    bool operator!() const;

    // Chooses the number of hashes and the table size that need the fewest bits for the
    // projected count at the false-positive probability, clamped to the limits. False (and
    // nothing chosen) for unusable inputs.
    bool compute_optimal_parameters();
};

class bloom_filter {
public:
    static constexpr std::size_t kPredefinedSaltCount = 128;

    // Sized from the parameters' optimal number of hashes and table size.
    explicit bloom_filter(const bloom_parameters& parameters);

    void insert(const unsigned char* bytes, std::size_t length);
    void insert(const char* bytes, std::size_t length) {
        insert(reinterpret_cast<const unsigned char*>(bytes), length);
    }
    // True when every salt's bit of the bytes is set: the bytes may have been inserted.
    bool contains(const unsigned char* bytes, std::size_t length) const;
    bool contains(const char* bytes, std::size_t length) const {
        return contains(reinterpret_cast<const unsigned char*>(bytes), length);
    }

    // The table size in bits.
    uint64_t size() const { return table_size_; }
    std::size_t element_count() const { return inserted_element_count_; }
    std::size_t salt_count() const { return salt_.size(); }
    const std::vector<uint32_t>& salts() const { return salt_; }
    const std::vector<unsigned char>& bit_table() const { return bit_table_; }
    uint64_t seed() const { return random_seed_; }

    // The bit a hash selects: its index in the table and its place within its byte.
    void compute_indices(uint32_t hash, uint64_t& bit_index, unsigned& bit) const;

    static uint32_t hash_ap(const unsigned char* bytes, std::size_t length, uint32_t salt);

    // The fixed salts the filter's own salts are derived from.
    static const uint32_t predef_salt[kPredefinedSaltCount];

private:
    void generate_unique_salt();

    std::vector<uint32_t> salt_;
    std::vector<unsigned char> bit_table_;
    uint32_t salt_count_ = 0;
    uint64_t table_size_ = 0;
    std::size_t inserted_element_count_ = 0;
    uint64_t random_seed_ = 0;
};
