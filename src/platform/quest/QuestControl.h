#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::quest {

// The scene's sender of quest messages: game code and buttons hand it composite texts ("item:ikan").
class QuestControl final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "QuestControl";

    QuestControl() = default;

    // Sends `text` to the message system, split at its first colon. Works whether or not the
    // component is enabled (it only forwards).
    void SendText(const std::string& text);
};

}  // namespace sorvi::quest
