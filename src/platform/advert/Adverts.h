#pragma once
#include <memory>

#include "platform/advert/AdvertService.h"
#include "platform/advert/SimulatedAdvertService.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"

namespace sorvi::advert {

// The advertising provider of one Engine: `engine.GetService<Adverts>().Provider()`. The simulated
// service is installed from the start; a real provider can replace it.
class Adverts final : public runtime::Service {
public:
    explicit Adverts(runtime::Engine& engine);

    AdvertService& Provider() { return mInstalled ? *mInstalled : mSimulated; }
    // The built-in service, which stays reachable (for scenario settings) even when replaced.
    SimulatedAdvertService& Simulated() { return mSimulated; }
    // Replaces the provider; nullptr goes back to the simulated one.
    void Install(std::unique_ptr<AdvertService> provider) { mInstalled = std::move(provider); }

private:
    SimulatedAdvertService mSimulated;
    std::unique_ptr<AdvertService> mInstalled;
};

}  // namespace sorvi::advert
