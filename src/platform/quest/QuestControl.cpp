/*
 * Forwards composite texts to the Engine's message system, which splits and delivers them.
 */
#include "platform/quest/QuestControl.h"

#include "platform/quest/MessageSystem.h"
#include "platform/runtime/Engine.h"

namespace sorvi::quest {

void QuestControl::SendText(const std::string& text) {
    GetEngine().GetService<MessageSystem>().Send(text);
}

}  // namespace sorvi::quest
