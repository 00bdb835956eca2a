// Reference counting with an autorelease pool drained after every display frame.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release();
    // Hands one reference to the pool; the pool releases it at the end of the frame.
    Ref* autorelease();
    int referenceCount() const { return refCount_; }

private:
    int refCount_ = 1;
};

class AutoreleasePool {
public:
    static void add(Ref* r);
    static void drain();
    static size_t pending();
};

// A reference held for as long as the returned handle (and its copies) lives: a callback
// that captures it keeps its owner alive, and lets go even when it is dropped unrun.
inline std::shared_ptr<Ref> keepAlive(Ref* r) {
    r->retain();
    return std::shared_ptr<Ref>(r, [](Ref* p) { p->release(); });
}

// Typed helpers: release and null a pointer; retain a new value into a slot.
template <class T> void safeRelease(T*& p) { if (p) { p->release(); p = nullptr; } }
template <class T> void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace eng
