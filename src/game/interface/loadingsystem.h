#pragma once
#include <cstdint>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// The loading screen: loads the scene of build index IDScene in the background as the scene
// "loading" starts, filling Img with the progress.
class loadingsystem : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "loadingsystem";

    runtime::Ref<render::Image> Img;  // designer: its fill amount shows the progress, 0 to 1

    // The build index the loading screen loads: the overworld when the program starts. Keeps its
    // value across scene changes until set again.
    static inline runtime::ClassField<int32_t> IDScene{2};

    // Starts the routine Load.
    void LoadLevel();

    void Start() override;

private:
    runtime::Routine Load();
};

}  // namespace sorvi::game
