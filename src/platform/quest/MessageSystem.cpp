/*
 * Queues messages and hands them one at a time to the listeners. The outermost Send runs the
 * delivery loop; a Send made by a listener only appends to the queue and returns, and the running
 * loop picks that message up. There is no locking, so calls must not overlap across threads.
 */
#include "platform/quest/MessageSystem.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace sorvi::quest {

void MessageSystem::Send(Message message) {
    mQueue.push_back(std::move(message));
    if (mDelivering) {
        return;
    }
    mDelivering = true;
    int delivered = 0;
    while (!mQueue.empty()) {
        // The first message counts too: 1000 are delivered, and a 1001st is dropped with the rest
        // of the queue.
        if (++delivered > kMaxChainedMessages) {
            mEngine.GetLog().Error("Quest messages: more than " + std::to_string(kMaxChainedMessages) +
                                   " messages followed from one another; " + std::to_string(mQueue.size()) +
                                   " were dropped (listeners keep sending messages to each other)");
            mQueue.clear();
            break;
        }
        const Message current = std::move(mQueue.front());
        mQueue.pop_front();
        const auto listeners = mListeners;  // a listener may add or remove listeners
        for (const auto& entry : listeners) {
            const auto& listener = entry.second;  // not a structured binding: clang 14 cannot capture one
            runtime::GuardedNamed(
                mEngine.GetLog(),
                [&] {
                    return "Quest messages: a listener of '" + current.name + ":" + current.parameter + "'";
                },
                [&] { listener(current); });
        }
    }
    // Also reached after the break, so the next Send starts a new loop and a new count.
    mDelivering = false;
}

uint32_t MessageSystem::AddListener(Listener listener) {
    const uint32_t id = mNextId++;
    mListeners.emplace_back(id, std::move(listener));
    return id;
}

void MessageSystem::RemoveListener(uint32_t id) {
    std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace sorvi::quest
