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

// The storage of the last drained batch, handed back to the pool at the next drain so that
// neither list is allocated again frame after frame.
std::vector<Object*>& spare() {
    static std::vector<Object*> objects;
    return objects;
}
}  // namespace

void AutoreleasePool::add(Object* object) {
    if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
    while (!pool().empty()) {
        // Releases may autorelease more, into the emptied pool: the loop drains those too.
        std::vector<Object*> batch = std::move(spare());
        batch.clear();
        batch.swap(pool());
        for (Object* object : batch) object->release();
        batch.clear();
        spare() = std::move(batch);
    }
}

std::size_t AutoreleasePool::size() { return pool().size(); }

std::size_t AutoreleasePool::pendingCount(const Object* object) {
    return static_cast<std::size_t>(std::count(pool().begin(), pool().end(), object));
}

}  // namespace eng
