// Reference-counted base of every engine object. A new object has a count of 1; release at
// 0 deletes it. autorelease defers one release to the end of the current frame.
#pragma once

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    // Hands one release to the autorelease pool, which runs it when the frame ends.
    Object* autorelease();
    unsigned retainCount() const { return count_; }

    // Per-frame hook the scheduler calls for targets scheduled with scheduleUpdate.
    virtual void update(float dt) { (void)dt; }

    // Identity of this object for the script engine (its tolua++ userdata key). 0 = never
    // pushed to a script.
    unsigned scriptId() const { return scriptId_; }
    void setScriptId(unsigned id) { scriptId_ = id; }

    // Called from ~Object for every object that was pushed to a script, so the script
    // engine can drop its reference to the freed memory.
    using DestroyHook = void (*)(Object*);
    static void setDestroyHook(DestroyHook hook);

private:
    unsigned count_ = 1;
    unsigned scriptId_ = 0;
};

// Helpers in the style of the rest of the layer: safe on null.
inline void safeRetain(Object* o) {
    if (o) o->retain();
}
inline void safeRelease(Object* o) {
    if (o) o->release();
}

}  // namespace eng
