#include "app/Registration.h"

#include "app/demo/RegisterDemo.h"

namespace sorvi::app {

void RegisterClasses(reflect::Registry& registry) {
    demo::RegisterDemo(registry);
}

}  // namespace sorvi::app
