/*
 * Keeps the reference count and deletes the object when it reaches 0; a retain or release at count
 * 0 logs the pointer and aborts, which includes one made from a destructor during that deletion.
 */
#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cstdlib>

namespace eng {
namespace {
Object::DestroyHook g_destroyHook = nullptr;
}

Object::Object() = default;

Object::~Object() {
    // Derived parts are already destroyed here, so the hook can use the object only as a plain
    // Object.
    if (scriptId_ != 0 && g_destroyHook) g_destroyHook(this);
}

void Object::setDestroyHook(DestroyHook hook) { g_destroyHook = hook; }

void Object::retain() {
    if (count_ == 0) {
        // A retain on a dead object means someone kept a dangling pointer.
        log("Object %p retained after its last release", static_cast<void*>(this));
        std::abort();
    }
    ++count_;
}

void Object::release() {
    if (count_ == 0) {
        log("Object %p released more often than retained", static_cast<void*>(this));
        std::abort();
    }
    if (--count_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

}  // namespace eng
