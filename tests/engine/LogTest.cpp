/*
 * Checks through a collecting sink that each log call formats its arguments into exactly one line,
 * without cutting long text.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CollectingSink : eng::LogSink {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

TEST(Log, FormatsOneLinePerCallIncludingLongOnes) {
    CollectingSink sink;
    eng::setLogSink(&sink);
    eng::log("can not get file data of %s", "a.lua");
    std::string longName(2000, 'x');
    eng::log("%s", longName.c_str());
    // The sink lives on this stack frame, so it is unhooked before the test ends.
    eng::setLogSink(nullptr);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], "can not get file data of a.lua");
    EXPECT_EQ(sink.lines[1], longName);
}

}  // namespace
