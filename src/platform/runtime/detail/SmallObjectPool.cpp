#include "platform/runtime/detail/SmallObjectPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/detail/EngineInternals.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sorvi::runtime::detail {

namespace {
constexpr std::size_t kFirstChunk = 64 * 1024;  // the first chunk of a class, and every block chunk
constexpr std::size_t kLargestChunk = 2 * 1024 * 1024;
// Chunk headers take one cache line, so a 64-byte object (a small component) spans one line.
constexpr std::size_t kLine = 64;

// At the start of every chunk: chunks are aligned to kLargestChunk and no larger, so the header of
// any block is its address rounded down to that alignment.
struct ChunkHeader {
    SmallObjectPool::State* owner;  // null: a detached block
};
static_assert(sizeof(ChunkHeader) <= kLine);

constexpr std::align_val_t kChunkAlignment{kLargestChunk};

std::byte* NewChunk(std::size_t bytes, SmallObjectPool::State* owner) {
    auto* chunk = static_cast<std::byte*>(::operator new(bytes, kChunkAlignment));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes == kLargestChunk) {
        madvise(chunk, bytes, MADV_HUGEPAGE);  // only advice: without huge pages nothing changes
    }
#endif
    new (chunk) ChunkHeader{owner};
    return chunk;
}

void DeleteChunk(std::byte* chunk) noexcept {
    ::operator delete(chunk, kChunkAlignment);
}

ChunkHeader& HeaderOfBlock(void* memory) {
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return *reinterpret_cast<ChunkHeader*>(address & ~std::uintptr_t{kLargestChunk - 1});
}

bool Pooled(std::size_t size) {
    return kPoolsEnabled && size != 0 && size <= SmallObjectPool::kLargest;
}
}  // namespace

struct SmallObjectPool::State {
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kClasses = kLargest / kGranule;
    struct FreeNode {
        FreeNode* next;
    };
    struct Bump {
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        std::size_t chunkBytes = 0;  // of the current chunk
    };
    struct Chunk {
        std::byte* memory;
        std::size_t bytes;
    };

    ~State() {
        for (const Chunk& chunk : chunks) {
            DeleteChunk(chunk.memory);
        }
    }

    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

    // A class's chunks grow with it: 64 KB first, each next one twice the last, up to 2 MB. Chunks
    // of 2 MB are offered to the kernel as huge pages, so a class of a hundred thousand objects that
    // a frame walks costs a few TLB entries instead of thousands, while a class of a few objects
    // keeps its 64 KB.
    void* Allocate(std::size_t size) {
        ++out;
        const std::size_t c = ClassOf(size);
        if (FreeNode* node = free[c]) {
            free[c] = node->next;
            return node;
        }
        const std::size_t bytes = (c + 1) * kGranule;
        Bump& b = bump[c];
        if (b.next == nullptr || b.next + bytes > b.end) {
            b.chunkBytes = b.chunkBytes == 0 ? kFirstChunk : std::min(b.chunkBytes * 2, kLargestChunk);
            std::byte* chunk = NewChunk(b.chunkBytes, this);
            chunks.push_back({chunk, b.chunkBytes});
            b.next = chunk + kLine;
            b.end = chunk + b.chunkBytes;
        }
        void* memory = b.next;
        b.next += bytes;
        return memory;
    }

    void Release(void* memory, std::size_t size) noexcept {
        auto* node = static_cast<FreeNode*>(memory);
        const std::size_t c = ClassOf(size);
        node->next = free[c];
        free[c] = node;
        if (--out == 0 && orphaned) {
            delete this;
        }
    }

    std::array<FreeNode*, kClasses> free{};
    std::array<Bump, kClasses> bump{};
    std::vector<Chunk> chunks;
    std::size_t out = 0;    // blocks allocated and not yet freed
    bool orphaned = false;  // its pool has ended; the last block back ends it
};

SmallObjectPool::SmallObjectPool() : mState(new State) {
}

SmallObjectPool::~SmallObjectPool() {
    if (mState->out == 0) {
        delete mState;
    } else {
        mState->orphaned = true;
    }
}

void* SmallObjectPool::Allocate(std::size_t size) {
    return mState->Allocate(size);
}

void SmallObjectPool::Free(void* memory, std::size_t size) noexcept {
    ChunkHeader& header = HeaderOfBlock(memory);
    if (header.owner == nullptr) {
        DeleteChunk(reinterpret_cast<std::byte*>(&header));
        return;
    }
    header.owner->Release(memory, size);
}

void* SmallObjectPool::AllocateDetached(std::size_t size) {
    return NewChunk(kLine + size, nullptr) + kLine;
}

namespace {
template <class PoolOf>
void* AllocateFrom(std::size_t size, PoolOf poolOf) {
    if (!Pooled(size)) {
        return ::operator new(size);
    }
    Engine* engine = Engine::Current();
    return engine != nullptr ? poolOf(*engine).Allocate(size) : SmallObjectPool::AllocateDetached(size);
}

void FreeTo(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (!Pooled(size)) {
        ::operator delete(memory);
        return;
    }
    SmallObjectPool::Free(memory, size);
}

// Blocks are all one size: a free list over chunks that stay for the life of the process.
struct BlockPool {
    struct Node {
        Node* next;
    };
    Node* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};
constexpr std::size_t kBlockBytes = 16;

BlockPool& ThreadBlocks() {
    thread_local BlockPool* pool = new BlockPool;  // never freed, see the header
    return *pool;
}
}  // namespace

void* AllocateComponent(std::size_t size) {
    return AllocateFrom(size, [](Engine& e) -> SmallObjectPool& { return e.GetPools().component; });
}
void FreeComponent(void* memory, std::size_t size) noexcept {
    FreeTo(memory, size);
}

void* AllocateRoutineFrame(std::size_t size) {
    return AllocateFrom(size, [](Engine& e) -> SmallObjectPool& { return e.GetPools().routineFrame; });
}
void FreeRoutineFrame(void* memory, std::size_t size) noexcept {
    FreeTo(memory, size);
}

void* AllocateBlock(std::size_t size) {
    if (!kPoolsEnabled || size > kBlockBytes) {
        return ::operator new(size);
    }
    BlockPool& pool = ThreadBlocks();
    if (BlockPool::Node* node = pool.free) {
        pool.free = node->next;
        return node;
    }
    if (pool.next == nullptr || pool.next + kBlockBytes > pool.end) {
        pool.next = static_cast<std::byte*>(::operator new (kFirstChunk, std::align_val_t{kBlockBytes}));
        pool.end = pool.next + kFirstChunk;
    }
    void* memory = pool.next;
    pool.next += kBlockBytes;
    return memory;
}

void FreeBlock(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    if (!kPoolsEnabled) {
        ::operator delete(memory);
        return;
    }
    BlockPool& pool = ThreadBlocks();
    auto* node = static_cast<BlockPool::Node*>(memory);
    node->next = pool.free;
    pool.free = node;
}

void* ControlBlock::operator new(std::size_t size) {
    return AllocateBlock(size);
}
void ControlBlock::operator delete(void* memory) noexcept {
    FreeBlock(memory);
}

}  // namespace sorvi::runtime::detail
