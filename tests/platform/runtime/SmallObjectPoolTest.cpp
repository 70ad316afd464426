#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/runtime/detail/SmallObjectPool.h"

namespace {

using namespace sorvi::runtime::detail;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // plain operator new, so the sanitizer sees every block
#else
constexpr bool kPooled = true;
#endif

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Each case runs on a thread of its own: the pools are per thread, so it starts from empty pools.
template <class Fn>
void OnFreshThread(Fn fn) {
    std::thread(fn).join();
}

TEST(SmallObjectPool, SmallComponentsLieOneCacheLineEachInOrder) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    OnFreshThread([] {
        std::vector<void*> blocks;
        for (int i = 0; i < 3000; ++i) {  // more than one 64 KB chunk
            blocks.push_back(AllocateComponent(64));
        }
        size_t adjacent = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(Address(blocks[i]) % 64, 0u) << "block " << i;
            if (i > 0 && Address(blocks[i]) == Address(blocks[i - 1]) + 64) {
                ++adjacent;
            }
        }
        EXPECT_GE(adjacent, blocks.size() - 3);  // only a new chunk breaks the run
        for (void* b : blocks) {
            FreeComponent(b, 64);
        }
    });
}

TEST(SmallObjectPool, FreedBlocksAreReusedBeforeNewMemory) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    OnFreshThread([] {
        void* a = AllocateComponent(80);
        void* b = AllocateComponent(80);
        FreeComponent(a, 80);
        EXPECT_EQ(AllocateComponent(72), a);  // the same 80-byte class
        FreeComponent(a, 80);
        FreeComponent(b, 80);
        void* frame = AllocateRoutineFrame(80);
        EXPECT_NE(frame, a);  // frames keep pools of their own
        EXPECT_NE(frame, b);
        FreeRoutineFrame(frame, 80);
    });
}

// A large class ends up in 2 MB chunks aligned to 2 MB (the size huge pages need) after chunks of
// 64 KB, 128 KB, ... 1 MB, each filled in order.
TEST(SmallObjectPool, ChunksGrowWithTheirClassUpTo2MegabytesAligned) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    OnFreshThread([] {
        constexpr size_t kSize = 128;
        constexpr uintptr_t k2M = 2u * 1024 * 1024;
        constexpr size_t kPerBigChunk = k2M / kSize;
        constexpr size_t kInGrowingChunks = (64u + 128 + 256 + 512 + 1024) * 1024 / kSize;
        std::vector<void*> blocks;
        for (size_t i = 0; i < kInGrowingChunks + 3 * kPerBigChunk; ++i) {
            blocks.push_back(AllocateComponent(kSize));
        }
        std::vector<size_t> bigChunkStarts;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (Address(blocks[i]) % k2M == 0) {
                bigChunkStarts.push_back(i);
            }
        }
        EXPECT_EQ(bigChunkStarts, (std::vector<size_t>{kInGrowingChunks, kInGrowingChunks + kPerBigChunk,
                                                       kInGrowingChunks + 2 * kPerBigChunk}));
        for (size_t start : bigChunkStarts) {
            for (size_t i = start + 1; i < start + kPerBigChunk; ++i) {
                ASSERT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + kSize) << "block " << i;
            }
        }
        for (void* b : blocks) {
            FreeComponent(b, kSize);
        }
    });
}

}  // namespace
