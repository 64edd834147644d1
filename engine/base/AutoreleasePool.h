// The per-frame autorelease pool: objects handed to it get one release when the director
// drains it at the end of the frame (or when a test drains it).
#pragma once

#include <cstddef>

namespace eng {

class Object;

class AutoreleasePool {
public:
    static void add(Object* object);
    // Releases every object added so far, once per add. Objects autoreleased by a
    // destructor during the drain are released in the same drain.
    static void drain();
    static std::size_t size();
    // Whether the object waits in the pool (counted once per add).
    static std::size_t pendingCount(const Object* object);
};

}  // namespace eng
