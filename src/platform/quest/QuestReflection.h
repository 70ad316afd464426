#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::quest {

// Declares QuestControl and its SendText(string), which buttons bind with texts such as "item:ikan".
// The save-slot system is an engine service, not a component, and is not declared.
void RegisterQuest(reflect::Registry& registry);

}  // namespace sorvi::quest
