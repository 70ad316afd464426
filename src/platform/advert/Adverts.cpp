#include "platform/advert/Adverts.h"

#include "platform/runtime/Engine.h"

namespace sorvi::advert {

Adverts::Adverts(runtime::Engine& engine) : mSimulated(engine) {
    // The input phase is the first point of a frame where game code may run, so outcomes land before
    // Start and Update see the frame.
    engine.AddSystem(runtime::Phase::Input, runtime::system_priority::kAdverts, "Adverts",
                     [this] { mSimulated.DeliverDue(); });
}

}  // namespace sorvi::advert
