#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/detail/SmallObjectPool.h"

namespace {

using namespace sorvi::runtime::detail;
using sorvi::runtime::Engine;

constexpr bool kPooled = kPoolsEnabled;  // off under AddressSanitizer, so it sees every block

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// The build says whether it runs under AddressSanitizer; both compilers must then turn the pools off.
TEST(SmallObjectPool, StepsAsideExactlyUnderAddressSanitizer) {
#if defined(SORVI_BUILT_WITH_ASAN)
    EXPECT_FALSE(kPoolsEnabled);
#else
    EXPECT_TRUE(kPoolsEnabled);
#endif
}

TEST(SmallObjectPool, SmallComponentsLieOneCacheLineEachInOrder) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    {
        SmallObjectPool pool;
        std::vector<void*> blocks;
        for (int i = 0; i < 3000; ++i) {  // more than one 64 KB chunk
            blocks.push_back(pool.Allocate(64));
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
            SmallObjectPool::Free(b, 64);
        }
    }
}

TEST(SmallObjectPool, FreedBlocksAreReusedBeforeNewMemory) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    SmallObjectPool pool;
    void* a = pool.Allocate(80);
    void* b = pool.Allocate(80);
    SmallObjectPool::Free(a, 80);
    EXPECT_EQ(pool.Allocate(72), a);  // the same 80-byte class
    SmallObjectPool::Free(a, 80);
    SmallObjectPool::Free(b, 80);
}

// Every chunk starts on a 2 MB boundary after a one-line header; a class's chunks hold 64 KB, 128 KB,
// ... 1 MB, then 2 MB each (the size huge pages need), each filled in order.
TEST(SmallObjectPool, ChunksGrowWithTheirClassUpTo2MegabytesAligned) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    constexpr size_t kSize = 128;
    constexpr uintptr_t k2M = 2u * 1024 * 1024;
    constexpr uintptr_t kHeader = 64;
    const std::vector<size_t> chunkKilobytes = {64, 128, 256, 512, 1024, 2048, 2048, 2048};
    size_t total = 0;
    std::vector<size_t> expectedStarts;
    for (size_t kb : chunkKilobytes) {
        expectedStarts.push_back(total);
        total += (kb * 1024 - kHeader) / kSize;
    }
    SmallObjectPool pool;
    std::vector<void*> blocks;
    for (size_t i = 0; i < total; ++i) {
        blocks.push_back(pool.Allocate(kSize));
    }
    std::vector<size_t> starts;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (Address(blocks[i]) % k2M == kHeader) {
            starts.push_back(i);
        } else {
            ASSERT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + kSize) << "block " << i;
        }
    }
    EXPECT_EQ(starts, expectedStarts);
    for (void* b : blocks) {
        SmallObjectPool::Free(b, kSize);
    }
}

// Memory goes back to the pool it came from, whichever Engine is current when it is freed, and an
// Engine's pools end with it while another Engine's components live on.
TEST(SmallObjectPool, ComponentsAndFramesComeFromTheCurrentEnginesPoolsAndGoBackToThem) {
    if (!kPooled) {
        GTEST_SKIP() << "the pools are off under AddressSanitizer";
    }
    Engine a;
    void* fromA = AllocateComponent(96);
    void* frameOfA = AllocateRoutineFrame(96);
    EXPECT_NE(frameOfA, fromA) << "frames keep pools of their own";
    auto b = std::make_unique<Engine>();
    void* fromB = AllocateComponent(96);
    FreeComponent(fromA, 96);  // b is current
    void* nextFromB = AllocateComponent(96);
    EXPECT_NE(nextFromB, fromA) << "b's pool did not take a's block";
    FreeComponent(nextFromB, 96);
    {
        Engine::Scope scope(a);
        EXPECT_EQ(AllocateComponent(96), fromA) << "a's pool had it back";
        FreeComponent(fromA, 96);
        FreeRoutineFrame(frameOfA, 96);
    }
    void* strayFromB = AllocateComponent(96);
    FreeComponent(fromB, 96);
    b.reset();  // its pool keeps the chunk the stray block lies in
    EXPECT_EQ(Engine::Current(), &a);
    static_cast<char*>(strayFromB)[95] = 1;
    FreeComponent(strayFromB, 96);
}

// Runs under AddressSanitizer too (the pool itself works there): it sees a use after free or a leak.
TEST(SmallObjectPool, ABlockStillOutWhenItsPoolEndsKeepsItsChunkUntilItComesBack) {
    void* block = nullptr;
    {
        SmallObjectPool pool;
        block = pool.Allocate(48);
        SmallObjectPool::Free(pool.Allocate(48), 48);
    }
    static_cast<char*>(block)[47] = 2;
    SmallObjectPool::Free(block, 48);
}

TEST(SmallObjectPool, ABlockMadeWithNoEngineCurrentIsFreedLikeAnyOther) {
    ASSERT_EQ(Engine::Current(), nullptr);
    void* block = AllocateComponent(200);
    EXPECT_NE(block, nullptr);
    FreeComponent(block, 200);
    void* frame = AllocateRoutineFrame(40);
    FreeRoutineFrame(frame, 40);
}

}  // namespace
