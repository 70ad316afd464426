#include "app/Registration.h"

#include "app/demo/RegisterDemo.h"
#include "game/core/CoreReflection.h"
#include "game/equipment/EquipmentReflection.h"
#include "game/player/PlayerReflection.h"
#include "platform/controller/ControllerReflection.h"
#include "platform/input/InputReflection.h"
#include "platform/inventory/InventoryReflection.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/quest/QuestReflection.h"
#include "platform/render/RenderReflection.h"
#include "platform/sensor/SensorReflection.h"
#include "platform/tween/TweenReflection.h"

namespace sorvi::app {

void RegisterClasses(reflect::Registry& registry) {
    demo::RegisterDemo(registry);
    physics::RegisterPhysics(registry);
    tween::RegisterTween(registry);
    inventory::RegisterInventory(registry);
    sensor::RegisterSensor(registry);
    input::RegisterInput(registry);
    quest::RegisterQuest(registry);
    render::RegisterRender(registry);
    controller::RegisterController(registry);
    // The game's classes extend the packages' (its motor is the controller's), so they come last.
    game::RegisterCore(registry);
    game::RegisterPlayer(registry);
    game::RegisterEquipment(registry);
}

}  // namespace sorvi::app
