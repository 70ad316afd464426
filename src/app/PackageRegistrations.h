#pragma once
#include <span>
#include <string_view>

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::app {

// One package's registration: its `Register<Name>` function and the registered packages whose classes
// and kinds it may name or extend, so they must be registered first.
struct PackageRegistration {
    std::string_view package;  // the package, as in CMake ("physics", "game_player")
    void (*registerClasses)(reflect::Registry&);
    std::span<const std::string_view> needs;  // registered packages it depends on, directly or not
};

// Every package with a reflection file, each after all the packages it needs. The table is written by
// the build from the declared packages and their dependencies (cmake/SorviPackage.cmake), so a new
// package is registered, in a valid order, by declaring it.
std::span<const PackageRegistration> PackageRegistrations();

// Registers `package` and the packages it needs, in the table's order: what a test fixture needs to load
// the data of one package. Throws std::logic_error for a package with no entry (a programmer's mistake).
void RegisterPackageWithNeeds(reflect::Registry& registry, std::string_view package);

}  // namespace sorvi::app
