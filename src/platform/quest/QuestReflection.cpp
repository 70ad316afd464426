#include "platform/quest/QuestReflection.h"

#include "platform/quest/QuestControl.h"
#include "platform/reflect/Registry.h"

namespace sorvi::quest {

void RegisterQuest(reflect::Registry& registry) {
    registry.Class<QuestControl>().Method("SendText", &QuestControl::SendText);
}

}  // namespace sorvi::quest
