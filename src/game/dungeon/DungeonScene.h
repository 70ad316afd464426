#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Fwd.h"

namespace sorvi::game {

class DungeonSystem;

// The dungeon's counters are raised only in the scene of this name.
inline constexpr std::string_view kDungeonScene = "DungeonRevaz";

bool InDungeonScene(runtime::Engine& engine);

// The run manager whose counter a crate, monster or chest raises: the published one in the dungeon
// scene (or null with the Published error line naming `who`), null without a line elsewhere.
DungeonSystem* CountingDungeon(runtime::Engine& engine, const std::string& who);

}  // namespace sorvi::game
