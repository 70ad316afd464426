#pragma once
#include <memory>
#include <string_view>

#include "app/demo/Chimes.h"
#include "platform/reflect/BoundEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace sorvi::app::demo {

// Rings `Count` times, `Interval` seconds apart, writing the next text of its chime table each time,
// then runs `OnDone`.
class Bell final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Bell";

    float Interval = 1.0f;  // seconds between rings
    int32_t Count = 3;
    std::shared_ptr<Chimes> Table;
    reflect::BoundEvent OnDone;

    void Start() override;
    // Starts ringing again from the first chime.
    void Ring();

private:
    runtime::Routine RingAfterWait(int number);
};

}  // namespace sorvi::app::demo
