#pragma once
#include <string_view>

#include "platform/runtime/Component.h"

namespace sorvi::game {

// A forced move: before the first frame its object goes to the world position of the scene's object
// tagged "Spawner" (the first active one, in creation order); its rotation is kept.
class DungeonPaksaPindah : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "DungeonPaksaPindah";

    // Without an object tagged "Spawner": one error line, and the object stays where it is.
    void Start() override;
};

}  // namespace sorvi::game
