/*
 * Checks that a post calls matching observers in the order they were added and returns how many
 * ran, also when one removes another meanwhile, and that message boxes are recorded without
 * waiting for an answer.
 */
#include "engine/base/Object.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/MessageBox.h"
#include "engine/ui/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using eng::NotificationCenter;

class NotificationTest : public eng::testing::EngineFixture {};

TEST_F(NotificationTest, PostsInOrderAndSkipsObserversRemovedDuringThePost) {
    NotificationCenter* center = NotificationCenter::shared();
    std::vector<std::string> calls;
    eng::Object owner;
    // Declared ahead of the first observer, which captures it by reference: the id is filled in
    // later, before the post reads it.
    NotificationCenter::ObserverId second = 0;
    center->addObserver(&owner, "event_come_to_foreground", [&](eng::Object* o) {
        calls.push_back(o ? "first+object" : "first");
        center->removeObserver(second);
    });
    second = center->addObserver(nullptr, "event_come_to_foreground", [&](eng::Object*) { calls.push_back("second"); });
    center->addObserver(nullptr, "other", [&](eng::Object*) { calls.push_back("other"); });
    // Two observers match, but the first removes the second before its turn, so one call is
    // counted.
    EXPECT_EQ(center->post("event_come_to_foreground"), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    center->removeObserver(&owner, "event_come_to_foreground");
    EXPECT_EQ(center->post("event_come_to_foreground", &owner), 0);
    EXPECT_EQ(center->observerCount("other"), 1u);
}

TEST_F(NotificationTest, MessageBoxesNeverBlockAndAllShow) {
    eng::messageBox("first", "Lua Error");
    // These bytes are not valid UTF-8 and must reach the box unchanged.
    eng::messageBox(std::string("bad \xb0\xa1 bytes"), "Lua Error");
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, "bad \xb0\xa1 bytes");
    EXPECT_EQ(boxes.count("Lua Error"), 2);
}

}  // namespace
