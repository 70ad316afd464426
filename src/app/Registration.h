#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::app {

// Declares every component class, kind and asset kind the program's content may name: the demonstration's,
// then every package's (PackageRegistrations), each after the packages it depends on.
void RegisterClasses(reflect::Registry& registry);

}  // namespace sorvi::app
