/*
 * Sizes a Bloom filter for an expected element count, derives one salt per hash, and sets or tests
 * one bit per salt. compute_optimal_parameters() has to run before the filter is built, because
 * the constructor takes just its results and the seed. insert() and contains() run the same salts
 * through hash_ap() and compute_indices(), so an inserted string finds its bits set again, while
 * another string may find them set by chance.
 */
#include "platform/services/BloomFilter.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/ByteOrder.h"

namespace {

// The multiplier of the derived seed, and the largest k the sizing tries.
constexpr uint64_t kSeedMultiplier = 0xA5A5A5A5ull;
constexpr int kMaximumTriedHashes = 999;


// The bits m needs, as an integer: a probability of 0 asks for more than any table (the
// sizing gives minus infinity there), a probability above 1 for none at all (not a number).
uint64_t bitsFor(double m) {
    // Tested first because comparisons with NaN are false, so it would reach the cast, which is
    // undefined for it.
    if (std::isnan(m)) return 0;
    // The bound is the largest double below 2^64. Converting a value outside the range of uint64_t
    // is undefined, so such values become the maximum, which the caller clamps.
    if (m < 0 || m >= 18446744073709549568.0) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(m);
}

}  // namespace

const uint32_t bloom_filter::predef_salt[kPredefinedSaltCount] = {
    0xAAAAAAAA, 0x55555555, 0x33333333, 0xCCCCCCCC, 0x66666666, 0x99999999,
    0xB5B5B5B5, 0x4B4B4B4B, 0xAA55AA55, 0x55335533, 0x92CA2F0E, 0x3CD6E3F3,
    0x1B147DCC, 0x4C081DBF, 0x487981AB, 0xDB408C9D, 0x78BC1B8F, 0xD83072E5,
    0x65CBDD54, 0x1F4B8CEF, 0x91783BB0, 0x0231739B, 0x2AA96DD0, 0xB42BC0B0,
    0x04E90BF5, 0xE2AD51BA, 0x79F70494, 0x010B6880, 0xA4523835, 0xCEEB36B7,
    0xD939FF68, 0xB18C6441, 0xDD507B42, 0x5DB59265, 0x33469494, 0xA65D9B7A,
    0x57DCB96B, 0x1B486183, 0xE411DDC1, 0x3E2CF241, 0x9E2EA24F, 0xB7FBE3E5,
    0xA452933A, 0x1E712332, 0x52DF2E19, 0x336BD315, 0x56D396D2, 0xF857A331,
    0x4FE97DA7, 0x9B972A46, 0x9D3E0D8A, 0xA6ECE606, 0xC5C7990C, 0x17D886BF,
    0x62CE7C21, 0x827E3843, 0xB9D7427C, 0x17891EA1, 0xD0F0E17A, 0x5139A741,
    0xA3D32F02, 0xDB12A15C, 0x13B3ABCF, 0x730C5F25, 0x1DB71420, 0xF9435A88,
    0x51EE6AF8, 0xAF1EA67F, 0x71D9CB92, 0x3E2C1C4E, 0x1D6722CF, 0xF9D656F3,
    0x2F16C17E, 0xF8262992, 0x8E0CE9DF, 0xAE71F440, 0x578EC0A1, 0xFF95D72E,
    0x09B28281, 0xAF7E56B5, 0x535A0944, 0xB7E2D8D3, 0xF5E7B311, 0x974B2094,
    0xC73099C2, 0xB361D660, 0x171C8432, 0x7263CAD3, 0xC661216E, 0xB1A0EBCA,
    0x6B48AA35, 0x6ED7A14A, 0xE1FEF49F, 0x86A1C4E4, 0xF918B5F7, 0x8A927E91,
    0xCB840F04, 0xEDDFC8E4, 0xC6A57EEA, 0x52FB3D10, 0xA57C5997, 0x2B1613BC,
    0x8A6D276D, 0x0207F551, 0xE7A5E850, 0x13CEA631, 0x1E8C037E, 0xF2EBE3A2,
    0xEE6E1AC7, 0x45516E65, 0xF23F1FC4, 0x40F455EB, 0xDC72791B, 0xFC0DF56D,
    0xB81049B8, 0x68F4A814, 0x7740174D, 0x8FD60C81, 0x59D7D340, 0xF20F0D94,
    0xB28913B6, 0x5B53B292, 0x85F6B629, 0xF4E7D086, 0x8D4F664D, 0x5DEAC120,
    0xE12DE03B, 0x180E3AC5,
};

// Refusing a minimum above its maximum also protects the std::clamp calls in
// compute_optimal_parameters(), which are undefined for reversed bounds.
bool bloom_parameters::operator!() const {
    return minimum_size > maximum_size || minimum_number_of_hashes > maximum_number_of_hashes ||
           minimum_number_of_hashes == 0 || maximum_number_of_hashes == 0 || projected_element_count == 0 ||
           false_positive_probability < 0 || std::isinf(false_positive_probability) ||
           std::isnan(false_positive_probability) || random_seed == 0 ||
           random_seed == std::numeric_limits<uint64_t>::max();
}

bool bloom_parameters::compute_optimal_parameters() {
    if (!(*this)) return false;
    const double n = static_cast<double>(projected_element_count);
    const double p = false_positive_probability;
    double keptBits = 0;
    double keptHashes = 1;
    for (int k = 1; k <= kMaximumTriedHashes; ++k) {
        const double hashes = k;
        // Bits needed with k hashes: -k * n / ln(1 - p^(1/k)). With the defaults n = 100 and p =
        // 0.01, k = 6 needs about 962 bits, 7 about 959 and 8 about 968, so 7 is kept.
        const double bits = (-hashes * n) / std::log(1.0 - std::pow(p, 1.0 / hashes));
        if (k == 1 || bits < keptBits) {
            keptBits = bits;
            keptHashes = hashes;
        }
    }
    optimal_parameters.number_of_hashes = std::clamp(static_cast<uint32_t>(keptHashes), minimum_number_of_hashes,
                                                     maximum_number_of_hashes);
    uint64_t tableSize = bitsFor(keptBits);
    // Rounds up to whole bytes, here 959 to 960; the second test keeps the addition from wrapping
    // round. The clamp below can still give a size that is no multiple of 8, so the constructor
    // adds a byte for a remainder.
    if (tableSize % 8 != 0 && tableSize <= std::numeric_limits<uint64_t>::max() - 7) tableSize += 8 - tableSize % 8;
    optimal_parameters.table_size = std::clamp(tableSize, minimum_size, maximum_size);
    return true;
}

bloom_filter::bloom_filter(const bloom_parameters& parameters)
    : salt_count_(parameters.optimal_parameters.number_of_hashes),
      table_size_(parameters.optimal_parameters.table_size),
      random_seed_(parameters.random_seed * kSeedMultiplier + 1) {
    generate_unique_salt();
    bit_table_.assign(table_size_ / 8 + (table_size_ % 8 != 0 ? 1 : 0), 0);
}

void bloom_filter::generate_unique_salt() {
    if (salt_count_ <= kPredefinedSaltCount) {
        salt_.assign(predef_salt, predef_salt + salt_count_);
        const uint32_t seedLow = static_cast<uint32_t>(random_seed_);
        // Works in place, so the order matters: with 7 salts, salt 0 is multiplied by the
        // untouched salt 3, while salts 4 to 6 wrap round to salts 0 to 2, which have already
        // changed.
        for (uint32_t i = 0; i < salt_count_; ++i)
            salt_[i] = salt_[i] * salt_[(i + 3) % salt_count_] + seedLow;
        return;
    }
    // Beyond 128 salts the predefined ones are used as they stand, and the seed affects just the
    // generated ones.
    salt_.assign(predef_salt, predef_salt + kPredefinedSaltCount);
    // The 48-bit generator seeded as srand48(seed) would seed it, kept private so the
    // process's own sequence is not disturbed.
    const uint32_t seed = static_cast<uint32_t>(random_seed_);
    unsigned short state[3] = {0x330E, static_cast<unsigned short>(seed & 0xFFFF),
                               static_cast<unsigned short>(seed >> 16)};
    // Counts salts kept, not draws: a zero or repeated product is dropped, since equal salts would
    // select the same bit.
    while (salt_.size() < salt_count_) {
        const uint32_t first = static_cast<uint32_t>(nrand48(state));
        const uint32_t second = static_cast<uint32_t>(nrand48(state));
        const uint32_t candidate = first * second;
        if (candidate == 0) continue;
        if (std::find(salt_.begin(), salt_.end(), candidate) == salt_.end()) salt_.push_back(candidate);
    }
}

// The salt is the starting value, so an empty string returns the salt itself. Blocks of 8 bytes go
// first, then at most one group each of 4, 2 and 1: 15 bytes are read as 8 + 4 + 2 + 1.
uint32_t bloom_filter::hash_ap(const unsigned char* bytes, std::size_t length, uint32_t salt) {
    uint32_t h = salt;
    uint32_t step = 0;
    while (length >= 8) {
        const uint32_t a = eng::loadLittleEndian<uint32_t>(bytes);
        const uint32_t b = eng::loadLittleEndian<uint32_t>(bytes + 4);
        h ^= (h << 7) ^ (a * (h >> 3)) ^ ~((h << 11) + (b ^ (h >> 5)));
        bytes += 8;
        length -= 8;
    }
    if (length >= 4) {
        const uint32_t a = eng::loadLittleEndian<uint32_t>(bytes);
        if (step & 1)
            h ^= (h << 7) ^ (a * (h >> 3));
        else
            h ^= ~((h << 11) + (a ^ (h >> 5)));
        ++step;
        bytes += 4;
        length -= 4;
    }
    if (length >= 2) {
        const uint32_t a = eng::loadLittleEndian<uint16_t>(bytes);
        // step is 1 when a 4-byte group came before, so the two groups are mixed differently; a
        // 3-byte string arrives with 0 and takes the second form.
        if (step & 1)
            h ^= (h << 7) ^ (a * (h >> 3));
        else
            h ^= ~((h << 11) + (a ^ (h >> 5)));
        ++step;
        bytes += 2;
        length -= 2;
    }
    if (length == 1) h += (uint32_t(bytes[0]) ^ (h * 0xA5A5A5A5u)) + step;
    return h;
}

// table_size_ must not be 0, which insert() and contains() check first. In a 960-bit table, hash
// 1000 gives index 40, which is bit 0 of byte 5.
void bloom_filter::compute_indices(uint32_t hash, uint64_t& bit_index, unsigned& bit) const {
    bit_index = hash % table_size_;
    bit = static_cast<unsigned>(bit_index % 8);
}

void bloom_filter::insert(const unsigned char* bytes, std::size_t length) {
    ++inserted_element_count_;
    // A filter sized from parameters that were never computed has no bits to set.
    if (table_size_ == 0) return;
    for (uint32_t salt : salt_) {
        uint64_t index = 0;
        unsigned bit = 0;
        compute_indices(hash_ap(bytes, length, salt), index, bit);
        bit_table_[index / 8] |= static_cast<unsigned char>(1u << bit);
    }
}

bool bloom_filter::contains(const unsigned char* bytes, std::size_t length) const {
    if (table_size_ == 0) return false;
    for (uint32_t salt : salt_) {
        uint64_t index = 0;
        unsigned bit = 0;
        compute_indices(hash_ap(bytes, length, salt), index, bit);
        // One clear bit proves the bytes were not inserted, because insert() would have set it and
        // nothing clears bits.
        if ((bit_table_[index / 8] & (1u << bit)) == 0) return false;
    }
    return true;
}
