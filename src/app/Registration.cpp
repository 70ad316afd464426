#include "app/Registration.h"

#include "app/demo/RegisterDemo.h"
#include "platform/physics/PhysicsReflection.h"
#include "platform/tween/TweenReflection.h"

namespace sorvi::app {

void RegisterClasses(reflect::Registry& registry) {
    demo::RegisterDemo(registry);
    physics::RegisterPhysics(registry);
    tween::RegisterTween(registry);
}

}  // namespace sorvi::app
