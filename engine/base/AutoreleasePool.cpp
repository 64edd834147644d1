/*
 * Keeps a list of objects that are each owed one release per entry; duplicates are allowed and
 * counted.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Object.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

void AutoreleasePool::add(Object* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    while (!pool().empty()) {
        std::vector<Object*> batch;
        // Releasing may add to the pool, so the loop walks a separate batch and the outer loop
        // picks up newcomers.
        batch.swap(pool());
        for (Object* object : batch) object->release();
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

std::size_t AutoreleasePool::pendingCount(const Object* object) {
    return static_cast<std::size_t>(std::count(pool().begin(), pool().end(), object));
}

}  // namespace eng
