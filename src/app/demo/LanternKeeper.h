#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::app::demo {

enum class FlameColour { Amber, Blue, White };

// One ration of fuel a lantern may burn.
struct Fuel {
    std::string Name;
    int32_t Minutes = 0;
};

// Counts frames; `Light()` copies the spark template at `SparkOffset`, picks a wish by weight and burns
// the first fuel; the copy is destroyed `SparkLife` seconds later.
class LanternKeeper final : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "LanternKeeper";

    // How many lanterns were lit since the program started (class-wide).
    static inline runtime::ClassField<int32_t> Lit{0};

    runtime::Ref<runtime::GameObject> SparkTemplate;
    runtime::Vector3 SparkOffset;
    float SparkLife = 1.0f;
    FlameColour Colour = FlameColour::Amber;
    std::vector<std::pair<std::string, int32_t>> Wishes;  // weighted
    std::vector<Fuel> Fuels;
    bool Burning = false;
    int32_t Frames = 0;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    // Designer-callable.
    void Light();
    void Say(std::string text);
    void AddFuel(int32_t minutes);
};

}  // namespace sorvi::app::demo
