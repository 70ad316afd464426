#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

namespace sorvi::runtime::detail {

// Sits in front of every routine's coroutine frame, in the same allocation. A frame's state lives
// here rather than in a table beside the scheduler: resuming a routine touches the frame anyway, and
// a routine that waits again writes its wait into the line it is already on.
//
// `word` is either one of the states below or the wait the routine asked for, which it keeps while
// the wait is filed (a routine is filed in at most one place at a time, so a timer or lane entry
// of a frame whose word holds a wait is that wait). A routine stopped while filed is destroyed at
// once, but its block is kept, marked kDead, until its one entry is met and drops it: an entry never
// points at memory that has been reused.
struct alignas(16) RoutineHeader {
    uint64_t word;
    // While the routine lives, the sequence of the wait it is filed under (orders the waits of one
    // owner); once it is dead, the size of its frame, to give the block back.
    uint64_t sequenceOrSize;
};
static_assert(sizeof(RoutineHeader) == 16, "keeps the frame aligned for any type");

inline constexpr uint64_t kFresh = 0x100;          // allocated, not started
inline constexpr uint64_t kRunning = 0x101;        // running, or suspended and not yet looked at
inline constexpr uint64_t kStopRequested = 0x102;  // running, and ends at its next wait
inline constexpr uint64_t kIdle = 0x103;           // suspended outside a wait: nothing resumes it
inline constexpr uint64_t kDead = 0x104;           // destroyed; block kept for its one entry
inline constexpr uint64_t kReleased = 0x105;       // destroyed; block goes back at once

// A wait asked for: the kind (0 seconds, 1 next frame, 2 end of frame) plus one in the low half,
// the seconds' bits in the high half. Never one of the states above.
constexpr uint64_t WaitWord(uint32_t kind, float seconds) {
    return (uint64_t{std::bit_cast<uint32_t>(seconds)} << 32) | (uint64_t{kind} + 1);
}
constexpr bool IsWait(uint64_t word) {
    return (word & 0xFFFF'FFFFu) - 1u < 3u;
}
constexpr uint32_t WaitKindOf(uint64_t word) {
    return static_cast<uint32_t>(word & 0xFFFF'FFFFu) - 1u;
}
constexpr float WaitSecondsOf(uint64_t word) {
    return std::bit_cast<float>(static_cast<uint32_t>(word >> 32));
}

inline RoutineHeader* HeaderOf(void* frame) {
    return reinterpret_cast<RoutineHeader*>(static_cast<std::byte*>(frame) - sizeof(RoutineHeader));
}

// Whether a routine that has not started yet has its frame where its operator new put it, just after
// the header. The scheduler relies on it; the compiler decides it (an over-aligned frame could be
// placed further in, an elided allocation puts it on the caller's stack). The routine tests check it
// for every shape of routine on each compiler the project builds with; Start checks it again.
inline bool FrameFollowsItsHeader(void* frame) {
    const RoutineHeader& header = *HeaderOf(frame);
    return header.word == kFresh && header.sequenceOrSize == kFresh;
}

}  // namespace sorvi::runtime::detail
