#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::game {

// The row of graphics quality buttons of the settings panel, one per quality level of the engine: the
// chosen one is full size in Warna[1], the others 0.8 in Warna[0], and the main camera's view distance
// follows the level. The level itself is the engine's stored setting (storage::QualityLevels).
class SorviDevSettingGrafis : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SorviDevSettingGrafis";

    std::vector<runtime::Ref<runtime::GameObject>>
        Tombol;                         // designer: button i is level i; each has an Image
    std::vector<runtime::Color> Warna;  // designer: [0] not chosen, [1] chosen
    std::vector<float> JarakPandang;    // designer: world units, the camera's far clip per level

    // Bound to the quality buttons, each passing its own index: makes level `id` current.
    void btnGantiGrafis(int32_t id);

    // Shows the level the engine has now.
    void OnEnable() override;

private:
    // Every button at 0.8 in Warna[0].
    void Unchoose(const std::string& who);
    // Button `level` full size in Warna[1], and the camera's view distance for `level`.
    void Choose(int32_t level, const std::string& who);
    // Scales button `index` and tints its image with Warna[colour]; one error line naming `who` for a
    // button that is not set or has no image.
    void Paint(size_t index, size_t colour, runtime::Vector3 scale, const std::string& who);
    // Whether both colours are set; one error line naming `who` otherwise (the buttons keep theirs).
    bool HasColours(const std::string& who);
};

}  // namespace sorvi::game
