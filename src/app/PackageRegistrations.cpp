/*
 * Registers one package together with its needs by scanning the build's table from the front to
 * that package's entry.
 */
#include "app/PackageRegistrations.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sorvi::app {

void RegisterPackageWithNeeds(reflect::Registry& registry, std::string_view package) {
    const auto packages = PackageRegistrations();
    const auto entry = std::find_if(packages.begin(), packages.end(),
                                    [&](const PackageRegistration& p) { return p.package == package; });
    if (entry == packages.end()) {
        throw std::logic_error("no registered package is named '" + std::string(package) + "'");
    }
    // Stopping at the entry is enough because needs stand before it in the table. The package
    // itself goes last, when what it extends is known.
    for (auto it = packages.begin(); it != entry; ++it) {
        if (std::find(entry->needs.begin(), entry->needs.end(), it->package) != entry->needs.end()) {
            it->registerClasses(registry);
        }
    }
    entry->registerClasses(registry);
}

}  // namespace sorvi::app
