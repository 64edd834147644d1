// Helpers shared by the codec tests: fixture files and the development key set.
#pragma once

#include "res/keys/KeyMaterial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace codec_test {

using Bytes = std::vector<unsigned char>;

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

inline std::string quicklzVector(const std::string& name) {
    return std::string(CARDCORE_TEST_DATA) + "/quicklz/" + name;
}

inline const char* const kVectorNames[] = {"one-byte",    "short-text",  "repeat-215",  "repeat-216",
                                           "random-4096", "script-100k", "zeros-70000", "dna-50000"};

inline std::string developmentKeys() { return std::string(CARDCORE_SOURCE_DIR) + "/sample/keys/development.keys"; }

// Loads the development key set as the process-wide one.
inline void loadDevelopmentKeys() {
    std::string error;
    ASSERT_TRUE(cc::loadKeyMaterial(developmentKeys(), &error)) << error;
}

}  // namespace codec_test
