/*
 * Decides whether dungeon progress counts, by comparing the active scene's name with
 * kDungeonScene.
 */
#include "game/dungeon/DungeonScene.h"

#include "game/core/Instance.h"
#include "game/dungeon/DungeonSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::game {

bool InDungeonScene(runtime::Engine& engine) {
    return engine.GetScenes().GetActiveScene().GetName() == kDungeonScene;
}

DungeonSystem* CountingDungeon(runtime::Engine& engine, const std::string& who) {
    // The scene is tested first, so Published and its error line are reached only inside the
    // dungeon.
    return InDungeonScene(engine) ? Published<DungeonSystem>(engine, who) : nullptr;
}

}  // namespace sorvi::game
