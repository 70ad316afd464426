/*
 * Fills a registry with the demonstration's classes first, then with each package's in table
 * order, which puts needs before their dependants.
 */
#include "app/Registration.h"

#include "app/PackageRegistrations.h"
#include "app/demo/RegisterDemo.h"

namespace sorvi::app {

void RegisterClasses(reflect::Registry& registry) {
    demo::RegisterDemo(registry);
    for (const PackageRegistration& package : PackageRegistrations()) {
        package.registerClasses(registry);
    }
}

}  // namespace sorvi::app
