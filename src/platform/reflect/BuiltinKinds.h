#pragma once

namespace sorvi::reflect {

class Registry;

// Adds the kinds every registry starts with: bool, int32, uint32, float, string, Vector2/3/4, Color,
// references to objects (runtime::Ref<GameObject>) and designer-bound events (BoundEvent).
void RegisterBuiltinKinds(Registry& registry);

}  // namespace sorvi::reflect
