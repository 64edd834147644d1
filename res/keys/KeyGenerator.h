// Generation of new key sets in the key-file format (development tool support): package
// key tables from a time-seeded 48-bit generator, cipher keys and RSA pairs from OpenSSL.
#pragma once

#include <functional>
#include <string>

namespace cc {

struct KeyGeneratorOptions {
    int packageKeyIndex = -1;  // 0-511, or -1 to draw one
    bool development = false;  // mark the file as development keys, not for release
    // Called after each RSA key pair with (pairs done, pairs in all).
    std::function<void(int, int)> progress;
};

// Produces the text of a complete new key set. False with *error when OpenSSL fails.
bool generateKeyMaterialText(const KeyGeneratorOptions& options, std::string* text, std::string* error);

// Appends `count` records "<prefix><i> <hex>", each of `size` bytes from OpenSSL's random
// generator (the cipher key tables).
bool appendRandomKeyRecords(std::string* text, const std::string& prefix, int count, int size);

// Appends the rsa-public-exponent record and `count` new RSA-1024 key pairs.
bool appendRsaKeyRecords(std::string* text, int count, const std::function<void(int, int)>& progress);

}  // namespace cc
