#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/quest/Message.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::quest {

// Delivers quest messages to their listeners (the quest system among them): `engine.GetService<
// MessageSystem>()`. Delivery is immediate and in the order of sending; a message sent by a listener
// waits until the current one has reached every listener.
class MessageSystem final : public runtime::Service {
public:
    using Listener = std::function<void(const Message& message)>;
    // More messages than this caused by one outer send means listeners feed each other without end.
    static constexpr int kMaxChainedMessages = 1000;

    explicit MessageSystem(runtime::Engine& engine) : mEngine(engine) {}

    // Splits `text` at its first colon and sends it.
    void Send(std::string_view text) { Send(SplitMessage(text)); }
    void Send(Message message);

    // Listeners added or removed while a message is being delivered take effect from the next message.
    uint32_t AddListener(Listener listener);
    void RemoveListener(uint32_t id);

private:
    runtime::Engine& mEngine;
    std::vector<std::pair<uint32_t, Listener>> mListeners;
    std::deque<Message> mQueue;
    uint32_t mNextId = 1;
    bool mDelivering = false;
};

}  // namespace sorvi::quest
