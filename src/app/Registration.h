#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::app {

// Declares every component class, kind and asset kind the program's content may name. Each package
// with reflected classes adds its registration call here.
void RegisterClasses(reflect::Registry& registry);

}  // namespace sorvi::app
