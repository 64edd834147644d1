/*
 * Exercises manual reference counting: a new object starts with one count that belongs to its
 * creator, autorelease books one release for the next drain, and the containers take a count for
 * what they hold. Tracked bumps an outside counter when it dies, so the tests check both the
 * counts and the moment of destruction. Each test gives back its own count itself, so a container
 * that kept or dropped one too many shows up in the totals.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Object.h"
#include "engine/base/RefVector.h"

#include <gtest/gtest.h>

namespace {

// Counts destructions so a test sees exactly when the last release happened.
struct Tracked : eng::Object {
    // The counter is borrowed and must outlive the object, because the destructor writes through
    // it.
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

TEST(Object, CountsAndAutoreleaseDefersOneRelease) {
    int deaths = 0;
    auto* o = new Tracked(&deaths);
    EXPECT_EQ(o->retainCount(), 1u);
    o->retain();
    EXPECT_EQ(o->retainCount(), 2u);
    o->autorelease();
    EXPECT_EQ(o->retainCount(), 2u) << "autorelease adds no count and releases nothing yet";
    EXPECT_EQ(eng::AutoreleasePool::pendingCount(o), 1u);
    eng::AutoreleasePool::drain();
    EXPECT_EQ(o->retainCount(), 1u);
    EXPECT_EQ(deaths, 0);
    o->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Object, DrainReleasesObjectsAutoreleasedByDestructors) {
    int deaths = 0;
    struct Chain : Tracked {
        Chain(int* d, eng::Object* next) : Tracked(d), next_(next) {}
        // Hands the test's only count on tail to the pool while that pool is being drained; a
        // drain that walked a fixed snapshot would stop at one death.
        ~Chain() override { next_->autorelease(); }
        eng::Object* next_;
    };
    auto* tail = new Tracked(&deaths);
    (new Chain(&deaths, tail))->autorelease();
    eng::AutoreleasePool::drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
}

TEST(RefVector, RetainsWhatItHoldsAndReleasesOnEveryExit) {
    int deaths = 0;
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    {
        eng::RefVector<Tracked> v;
        v.pushBack(a);
        v.pushBack(b);
        v.pushBack(nullptr);  // ignored
        EXPECT_EQ(v.size(), 2u);
        EXPECT_EQ(a->retainCount(), 2u);
        // The copy takes counts of its own, so a is now held by the test, v and copy.
        eng::RefVector<Tracked> copy = v;
        EXPECT_EQ(a->retainCount(), 3u);
        EXPECT_TRUE(copy.eraseObject(a));
        EXPECT_FALSE(copy.eraseObject(a));
        EXPECT_EQ(a->retainCount(), 2u);
        v.erase(0);
        EXPECT_EQ(a->retainCount(), 1u);
        EXPECT_EQ(v.indexOf(b), 0);
    }
    // Both vectors still held b when the block ended, so their destructors brought it from 3 to 1.
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

TEST(RefMap, OverwriteReleasesTheOldValue) {
    int deaths = 0;
    auto* a = new Tracked(&deaths);
    auto* b = new Tracked(&deaths);
    eng::RefMap<std::string, Tracked> map;
    map.insert("k", a);
    map.insert("k", a);  // same value again: still one count held by the map
    EXPECT_EQ(a->retainCount(), 2u);
    map.insert("k", b);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(map.at("k"), b);
    EXPECT_EQ(map.at("missing"), nullptr);
    EXPECT_TRUE(map.erase("k"));
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
