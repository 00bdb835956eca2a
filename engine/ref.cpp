#include "engine/ref.h"
#include "engine/log.h"

namespace eng {

namespace {
std::vector<Ref*>& pool() { static std::vector<Ref*> p; return p; }
}

void Ref::release() {
    if (refCount_ <= 0) { logAssert("release of a freed object", __FILE__, __func__, __LINE__); return; }
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() { AutoreleasePool::add(this); return this; }

void AutoreleasePool::add(Ref* r) { pool().push_back(r); }

void AutoreleasePool::drain() {
    // Releasing can autorelease more objects; keep draining until the pool is empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

size_t AutoreleasePool::pending() { return pool().size(); }

} // namespace eng
