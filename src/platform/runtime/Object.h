#pragma once
#include <cstddef>
#include <cstdint>

namespace sorvi::runtime {

namespace detail {
// Shared between an object and every Ref to it. The object clears `alive` when it is freed; the block
// itself lives until the last Ref lets go. Single-threaded by design, so the count is a plain integer.
// Blocks come from a per-thread pool so that the liveness checks of a frame stay in few cache lines.
struct ControlBlock {
    bool alive = true;
    uint32_t refs = 1;  // the object's own reference

    static void* operator new(std::size_t size);
    static void operator delete(void* memory) noexcept;
};

inline void Retain(ControlBlock* block) {
    if (block != nullptr) {
        ++block->refs;
    }
}

inline void Release(ControlBlock* block) {
    if (block != nullptr && --block->refs == 0) {
        delete block;
    }
}
}  // namespace detail

// Base of everything a Ref can point to (game objects and components): identity and liveness.
class Object {
public:
    Object() : mBlock(new detail::ControlBlock) {}
    virtual ~Object() {
        mBlock->alive = false;
        detail::Release(mBlock);
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    detail::ControlBlock* GetControlBlock() const { return mBlock; }

private:
    detail::ControlBlock* mBlock;
};

}  // namespace sorvi::runtime
