/*
 * Stands in for an advertising provider by answering requests from its settings and writing to the
 * log. A rewarded request decides its outcome at once but only queues the callback with a due
 * frame. DeliverDue, run once per frame, later takes the due entries out of the queue and calls
 * them.
 */
#include "platform/advert/SimulatedAdvertService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::advert {

SimulatedAdvertService::SimulatedAdvertService(runtime::Engine& engine) : mEngine(engine) {
}

void SimulatedAdvertService::Write(const char* text) {
    mEngine.GetLog().Write(text);
}

void SimulatedAdvertService::Initialize() {
    if (mInitialized) {
        Write("Advert: initialize (already initialized)");
        return;
    }
    mInitialized = true;
    Write("Advert: initialize");
}

void SimulatedAdvertService::ShowInterstitial() {
    if (!mInitialized) {
        mEngine.GetLog().Warning("Advert: interstitial refused: not initialized");
        return;
    }
    Write("Advert: interstitial shown");
}

bool SimulatedAdvertService::IsRewardedVideoAvailable() {
    const bool available = mInitialized && mSettings.rewardedAvailable;
    Write(available ? "Advert: rewarded available" : "Advert: rewarded unavailable");
    return available;
}

// A refused request is queued as well, with false, so the caller still gets its one answer and is
// not left waiting.
void SimulatedAdvertService::ShowRewardedVideo(RewardedCallback onFinished) {
    bool completed = false;
    if (!mInitialized) {
        mEngine.GetLog().Warning("Advert: rewarded refused: not initialized");
    } else if (!mSettings.rewardedAvailable) {
        Write("Advert: rewarded refused: unavailable");
    } else {
        completed = mSettings.outcome == RewardedOutcome::WatchedToEnd;
        Write("Advert: rewarded shown");
    }
    // Between frames FrameCount() is already the index of the next frame, so "now + delay" is later
    // than the request either way.
    const int64_t due = mEngine.GetTime().FrameCount() + std::max(1, mSettings.deliveryFrames);
    // With FrameCount() at 10 and deliveryFrames at 0, the entry is due in frame 11.
    mPending.push_back({due, completed, std::move(onFinished)});
}

void SimulatedAdvertService::DeliverDue() {
    const int64_t frame = mEngine.GetTime().FrameCount();
    // Due entries leave mPending before a callback runs, because a callback may request another
    // video, and that push could reallocate the vector while it is being walked.
    std::vector<Pending> due;
    std::erase_if(mPending, [&](Pending& p) {
        if (p.dueFrame <= frame) {
            due.push_back(std::move(p));
            return true;
        }
        return false;
    });
    for (Pending& p : due) {
        Write(p.completed ? "Advert: rewarded completed" : "Advert: rewarded closed");
        if (!p.callback) {
            continue;
        }
        runtime::Guarded(mEngine.GetLog(), "Advert", "a rewarded callback", [&] { p.callback(p.completed); });
    }
}

}  // namespace sorvi::advert
