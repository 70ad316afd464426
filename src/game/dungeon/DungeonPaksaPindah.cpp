/*
 * Places an object on the scene's spawner once, in Start.
 */
#include "game/dungeon/DungeonPaksaPindah.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void DungeonPaksaPindah::Start() {
    runtime::Engine& engine = GetEngine();
    const runtime::GameObject* spawner = engine.FindWithTag("Spawner");
    if (spawner == nullptr) {
        engine.GetLog().Error(Describe() +
                              ": the forced move ignored: the scene has no active object tagged \"Spawner\"");
        return;
    }
    // Copies only the position at this moment: the object does not become a child of the spawner
    // and does not follow it afterwards.
    GetTransform().SetPosition(spawner->GetTransform().GetPosition());
}

}  // namespace sorvi::game
