// The cross-check with the independent Python transcription of the catalogue: its vectors
// (random instances of every class, as payload bytes and wire walk) must decode here to the
// same walk and encode back to the same bytes; and our encodings of random instances are
// written for its checker. ctest runs these after the Python generator (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "Support.h"
#include "engine/base/Hex.h"
#include "net/messages/ValueWalk.h"

namespace {

using cc::msg::Direction;
using cc::msg::MessageType;

const char* directionText(Direction d) { return d == Direction::kRequest ? "CS" : "SC"; }

TEST(CrossCheck, PythonVectorsDecodeToTheirValuesAndEncodeBackToTheirBytes) {
    const char* path = std::getenv("CARDCORE_PYTHON_VECTORS");
    if (!path) GTEST_SKIP() << "CARDCORE_PYTHON_VECTORS is not set (ctest sets it)";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot read " << path;

    std::map<int, int> vectorsPerId;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) continue;
        const Json::Value line = wiretest::parseJson(text);
        const std::string where = std::string(path) + ":" + std::to_string(number);
        const MessageType* type = cc::msg::findMessageType(line["id"].asInt());
        ASSERT_NE(type, nullptr) << where;
        ASSERT_EQ(line["class"].asString(), type->className) << where;
        ASSERT_EQ(line["direction"].asString(), directionText(type->direction)) << where;
        std::vector<uint8_t> payload;
        ASSERT_TRUE(eng::fromHex(line["payload"].asString(), payload)) << where;

        const cc::msg::DecodedPayload decoded =
            cc::msg::decodePayload(*type, payload.data(), payload.size());
        EXPECT_TRUE(decoded.ok()) << where << " " << type->className << ": " << decoded.problem();
        std::string difference;
        EXPECT_TRUE(wiretest::sameValues(type->values(*decoded.message, SIZE_MAX), line["values"],
                                         &difference))
            << where << " " << type->className << " " << difference;

        const std::string bytes(payload.begin(), payload.end());
        const std::string again = wiretest::encoded(*decoded.message);
        if (type->asymmetric && !payload.empty() && payload[0] != 0) {
            // The error answer: the receiver read the result and a count, our sender writes
            // the result alone.
            EXPECT_EQ(wiretest::hexOf(again), wiretest::hexOf(bytes.substr(0, 1))) << where;
        } else {
            EXPECT_EQ(wiretest::hexOf(again), wiretest::hexOf(bytes)) << where << " " << type->className;
        }
        ++vectorsPerId[type->id];
    }
    for (const MessageType& type : cc::msg::messageTypes()) {
        EXPECT_GT(vectorsPerId[type.id], 0) << "no vector for " << type.className;
    }
}

TEST(CrossCheck, WritesOurEncodingsOfRandomInstancesForThePythonChecker) {
    const char* path = std::getenv("CARDCORE_CPP_VECTORS");
    if (!path) GTEST_SKIP() << "CARDCORE_CPP_VECTORS is not set (ctest sets it)";
    std::ofstream out(path, std::ios::trunc);
    ASSERT_TRUE(out) << "cannot write " << path;

    constexpr int kPerClass = 20;
    std::mt19937_64 rng(31);
    for (const MessageType& type : cc::msg::messageTypes()) {
        for (int written = 0; written < kPerClass;) {
            auto message = wiretest::randomInstance(type, rng);
            const std::string payload = wiretest::encoded(*message);
            // Our encoding of the asymmetric error answer is not one its receiver can read;
            // such instances are checked on this side only (see the size rules).
            if (type.asymmetric && payload.size() == 1 && payload[0] != 0) continue;
            out << "{\"id\":" << type.id << ",\"class\":\"" << type.className
                << "\",\"direction\":\"" << directionText(type.direction) << "\",\"payload\":\""
                << wiretest::hexOf(payload)
                << "\",\"values\":" << cc::msg::jsonText(type.values(*message, SIZE_MAX)) << "}\n";
            ++written;
        }
    }
    out.close();
    EXPECT_TRUE(out.good());
}

}  // namespace
