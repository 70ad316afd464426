/*
 * Checks the package registration table first, for order, uniqueness and listed needs, then
 * registers classes into an engine's registry and looks them up by name. The table tests mostly
 * work through Order, which flattens the table to package names, and Position, which turns a name
 * into an index so that registration order can be compared as numbers. The registry tests check
 * both what must be there and, for a single package, what must stay out.
 */
#include "app/Registration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/PackageRegistrations.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

namespace sorvi::app {
namespace {

std::vector<std::string_view> Order() {
    std::vector<std::string_view> order;
    for (const PackageRegistration& package : PackageRegistrations()) {
        order.push_back(package.package);
    }
    return order;
}

// Gives the index of the first match, or -1 for a package that is not in the table.
ptrdiff_t Position(const std::vector<std::string_view>& order, std::string_view package) {
    const auto it = std::find(order.begin(), order.end(), package);
    return it == order.end() ? -1 : it - order.begin();
}

TEST(PackageRegistrations, EachPackageOnceAndAfterEveryPackageItNeeds) {
    const std::vector<std::string_view> order = Order();
    for (const PackageRegistration& package : PackageRegistrations()) {
        // Counted over the whole order because Position stops at the first match and would not
        // notice a duplicate.
        EXPECT_EQ(std::count(order.begin(), order.end(), package.package), 1) << package.package;
        ASSERT_NE(package.registerClasses, nullptr) << package.package;
        for (std::string_view need : package.needs) {
            // Checked separately from the order below: a missing need has position -1, which is
            // less than any real index and would pass that comparison.
            EXPECT_NE(Position(order, need), -1) << package.package << " needs " << need;
            // Strictly less, so a package that lists itself as a need fails as well.
            EXPECT_LT(Position(order, need), Position(order, package.package))
                << package.package << " registers before " << need;
        }
    }
}

// The orders the classes rely on: a class extends or names a kind of a package it depends on (the game's
// motor is the controller's, the controller's damage record names render and physics kinds), so the build
// must know these dependencies, directly or through another package.
TEST(PackageRegistrations, KnowTheDependenciesTheClassesRelyOn) {
    struct Need {
        std::string_view package;
        std::string_view needs;
    };
    const Need cases[] = {
        {"controller", "physics"},       {"controller", "render"},      {"controller", "input"},
        {"sensor", "physics"},           {"game_player", "controller"}, {"game_player", "quest"},
        {"game_player", "inventory"},    {"game_player", "game_core"},  {"game_equipment", "game_player"},
        {"game_equipment", "game_core"}, {"game_equipment", "tween"},   {"game_equipment", "sensor"},
    };
    // The iterators come from separate calls, so PackageRegistrations must hand out the same
    // container each time. The search for the need covers only the package's own list, so a need
    // reached through another package does not satisfy a row.
    for (const Need& c : cases) {
        const auto entry = std::find_if(PackageRegistrations().begin(), PackageRegistrations().end(),
                                        [&](const PackageRegistration& p) { return p.package == c.package; });
        // Fatal, because entry is dereferenced next and must not be the end iterator.
        ASSERT_NE(entry, PackageRegistrations().end()) << c.package << " is not registered";
        EXPECT_NE(std::find(entry->needs.begin(), entry->needs.end(), c.needs), entry->needs.end())
            << c.package << " does not list " << c.needs;
    }
}

// Packages without reflected classes have no entry; every package with them has one.
TEST(PackageRegistrations, ListThePackagesWithReflectionFiles) {
    const std::vector<std::string_view> order = Order();
    // These two lists are kept by hand: a package named in neither is not noticed by this test.
    for (std::string_view registered :
         {"tween", "physics", "render", "input", "controller", "inventory", "quest", "sensor", "game_core",
          "game_player", "game_equipment", "game_enemies", "game_dungeon"}) {
        EXPECT_NE(Position(order, registered), -1) << registered;
    }
    for (std::string_view plain : {"runtime", "reflect", "storage", "save", "advert", "weighted"}) {
        EXPECT_EQ(Position(order, plain), -1) << plain;
    }
}

TEST(RegisterPackageWithNeeds, RegistersThePackageAndWhatItNeedsOnly) {
    // The absent names matter as much as the present ones, since registering everything would
    // satisfy the latter. For "sensor", Rigidbody must come along because sensor needs physics,
    // while PlayerMotor must stay out.
    struct Case {
        std::string_view package;
        std::vector<std::string_view> present;
        std::vector<std::string_view> absent;
    };
    const Case cases[] = {
        {"physics", {"Rigidbody"}, {"RangeSensor", "Animator"}},
        {"sensor", {"RangeSensor", "Rigidbody"}, {"Animator", "PlayerMotor"}},
        {"game_player",
         {"CharacterStatsSorviDev", "PlayerMotorSorviDev", "PlayerMotor", "KondisiAlatSaatIni"},
         {"SistemWeapon", "RangeSensor", "LanternKeeper"}},
        {"game_equipment",
         {"SistemWeapon", "CharacterStatsSorviDev", "RangeSensor", "Animator"},
         {"LanternKeeper"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps earlier registrations out of the lookups: RangeSensor,
        // registered by the "sensor" case, would otherwise be found in the "game_player" case,
        // where it must be absent.
        runtime::Engine engine;
        auto& registry = engine.GetService<reflect::Registry>();
        RegisterPackageWithNeeds(registry, c.package);
        for (std::string_view name : c.present) {
            EXPECT_NE(registry.FindClass(name), nullptr) << c.package << ": " << name;
        }
        for (std::string_view name : c.absent) {
            EXPECT_EQ(registry.FindClass(name), nullptr) << c.package << ": " << name;
        }
    }
}

TEST(RegisterPackageWithNeeds, RefusesAnUnknownOrUnregisteredPackage) {
    runtime::Engine engine;
    auto& registry = engine.GetService<reflect::Registry>();
    // "storage" is a package without a table entry, as the list test above requires, so it must be
    // refused just like a name that is no package. An exception type derived from std::logic_error
    // passes too.
    for (std::string_view name : {"fishing", "storage", ""}) {
        EXPECT_THROW(RegisterPackageWithNeeds(registry, name), std::logic_error) << name;
    }
}

TEST(RegisterClasses, DeclaresTheClassesOfEveryPackageInOneRegistry) {
    runtime::Engine engine;
    auto& registry = engine.GetService<reflect::Registry>();
    RegisterClasses(registry);
    // A sample across packages rather than a full list. LanternKeeper is absent from the
    // "game_player" and "game_equipment" cases above, so finding it here shows that full
    // registration reaches beyond them.
    for (std::string_view name :
         {"LanternKeeper", "Rigidbody", "Animator", "PlayerMotor", "PlayerMotorSorviDev",
          "KondisiAlatSaatIni", "CharacterStatsSorviDev", "SistemWeapon", "RangeSensor"}) {
        EXPECT_NE(registry.FindClass(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace sorvi::app
