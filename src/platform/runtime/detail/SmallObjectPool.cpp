#include "platform/runtime/detail/SmallObjectPool.h"

#include "platform/runtime/Object.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define SORVI_POOL_DISABLED 1
#endif

namespace sorvi::runtime::detail {

#if defined(SORVI_POOL_DISABLED)

void* AllocateComponent(std::size_t size) {
    return ::operator new(size);
}
void FreeComponent(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}
void* AllocateRoutineFrame(std::size_t size) {
    return ::operator new(size);
}
void FreeRoutineFrame(void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}
void* AllocateBlock(std::size_t size) {
    return ::operator new(size);
}
void FreeBlock(void* memory) noexcept {
    ::operator delete(memory);
}

#else

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // bigger components go to operator new
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;  // the first chunk of a class, and every block chunk
constexpr std::size_t kLargestChunk = 2 * 1024 * 1024;
// Chunks start on a cache line, so a 64-byte object (a small component) spans one.
constexpr std::size_t kLine = 64;

// A class's chunks grow with it: 64 KB first, each next one twice the last, up to 2 MB. Chunks of 2 MB
// are aligned to 2 MB and offered to the kernel as huge pages, so a class of a hundred thousand objects
// that a frame walks costs a few TLB entries instead of thousands, while a class of a few objects keeps
// its 64 KB.
std::align_val_t ChunkAlignment(std::size_t bytes) {
    return std::align_val_t{bytes == kLargestChunk ? kLargestChunk : kLine};
}

std::byte* NewChunk(std::size_t bytes) {
    auto* chunk = static_cast<std::byte*>(::operator new(bytes, ChunkAlignment(bytes)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes == kLargestChunk) {
        madvise(chunk, bytes, MADV_HUGEPAGE);  // only advice: without huge pages nothing changes
    }
#endif
    return chunk;
}

void DeleteChunk(std::byte* chunk, std::size_t bytes) noexcept {
    ::operator delete(chunk, ChunkAlignment(bytes));
}

struct FreeNode {
    FreeNode* next;
};

class Pool {
public:
    ~Pool() {
        for (const Chunk& chunk : mChunks) {
            DeleteChunk(chunk.memory, chunk.bytes);
        }
    }

    void* Allocate(std::size_t size) {
        const std::size_t c = (size + kGranule - 1) / kGranule - 1;
        if (FreeNode* node = mFree[c]) {
            mFree[c] = node->next;
            return node;
        }
        const std::size_t bytes = (c + 1) * kGranule;
        Bump& bump = mBump[c];
        if (bump.next == nullptr || bump.next + bytes > bump.end) {
            bump.chunkBytes =
                bump.chunkBytes == 0 ? kChunkBytes : std::min(bump.chunkBytes * 2, kLargestChunk);
            std::byte* chunk = NewChunk(bump.chunkBytes);
            mChunks.push_back({chunk, bump.chunkBytes});
            bump.next = chunk;
            bump.end = chunk + bump.chunkBytes;
        }
        void* memory = bump.next;
        bump.next += bytes;
        return memory;
    }

    void Free(void* memory, std::size_t size) noexcept {
        const std::size_t c = (size + kGranule - 1) / kGranule - 1;
        auto* node = static_cast<FreeNode*>(memory);
        node->next = mFree[c];
        mFree[c] = node;
    }

private:
    struct Bump {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t chunkBytes = 0;  // of the current chunk
    };
    struct Chunk {
        std::byte* memory;
        std::size_t bytes;
    };
    std::array<FreeNode*, kClasses> mFree{};
    std::array<Bump, kClasses> mBump{};
    std::vector<Chunk> mChunks;
};

// One per thread: an Engine and its components live on one thread.
Pool& ThreadPool() {
    thread_local Pool pool;
    return pool;
}

Pool& ThreadFramePool() {
    thread_local Pool pool;
    return pool;
}

// Blocks are all one size: a free list over chunks that stay for the life of the process.
struct BlockPool {
    FreeNode* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};
constexpr std::size_t kBlockBytes = 16;

BlockPool& ThreadBlocks() {
    thread_local BlockPool* pool = new BlockPool;  // never freed, see the header
    return *pool;
}
}  // namespace

void* AllocateBlock(std::size_t size) {
    if (size > kBlockBytes) {
        return ::operator new(size);
    }
    BlockPool& pool = ThreadBlocks();
    if (FreeNode* node = pool.free) {
        pool.free = node->next;
        return node;
    }
    if (pool.next == nullptr || pool.next + kBlockBytes > pool.end) {
        pool.next = static_cast<std::byte*>(::operator new (kChunkBytes, std::align_val_t{kGranule}));
        pool.end = pool.next + kChunkBytes;
    }
    void* memory = pool.next;
    pool.next += kBlockBytes;
    return memory;
}

void FreeBlock(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    BlockPool& pool = ThreadBlocks();
    auto* node = static_cast<FreeNode*>(memory);
    node->next = pool.free;
    pool.free = node;
}

void* AllocateComponent(std::size_t size) {
    if (size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    return ThreadPool().Allocate(size);
}

void* AllocateRoutineFrame(std::size_t size) {
    if (size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    return ThreadFramePool().Allocate(size);
}

void FreeRoutineFrame(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    ThreadFramePool().Free(memory, size);
}

void FreeComponent(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (size == 0 || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    ThreadPool().Free(memory, size);
}

#endif

}  // namespace sorvi::runtime::detail

namespace sorvi::runtime::detail {
void* ControlBlock::operator new(std::size_t size) {
    return AllocateBlock(size);
}
void ControlBlock::operator delete(void* memory) noexcept {
    FreeBlock(memory);
}
}  // namespace sorvi::runtime::detail
