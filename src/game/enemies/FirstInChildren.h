#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

// The first T among the children of `object` (depth first, active ones only), the object itself not
// included: where the enemies' name plates and the damage numbers' texts are looked up.
template <class T>
T* FirstInChildren(const runtime::GameObject& object) {
    const runtime::Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        if (T* found = t.GetChild(i).GetGameObject().GetComponentInChildren<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace sorvi::game
