#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The tool switcher: one tool object on the player per tool number, exactly one shown. Switching puts
// the weapon controller into its melee-only slot first.
class SistemAlat : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemAlat";

    // The published switcher; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<SistemAlat>> instance;

    int32_t IDAlat = 0;                                   // the current tool number
    std::vector<runtime::Ref<runtime::GameObject>> Alat;  // designer: the tool objects by number

    // Switches to tool IDAlat: melee-only weapon slot, every tool hidden in order, tool IDAlat shown,
    // "Alat Terganti". A number outside Alat (or a tool not set) is one error line and changes nothing.
    void SetAlat();
    // Whether `id` names a tool object of Alat; otherwise one error line "<who> ignored: ...".
    bool CheckTool(int64_t id, const std::string& who) const;

    void Awake() override;
};

}  // namespace sorvi::game
