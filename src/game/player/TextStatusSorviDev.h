#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"

namespace sorvi::render {
class Text;
}

namespace sorvi::game {

class CharacterStatsSorviDev;

// Shows one statistic of the player's statistics hub in the text on the same object, refreshed every
// frame. Numbers are plain decimal integers; health and stamina are the maxima.
class TextStatusSorviDev : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "TextStatusSorviDev";

    enum class Data : int32_t {
        Level = 0,     // the level counted from 1
        HP = 1,        // maximum health
        MP = 2,        // maximum stamina
        ATK = 3,       // the damage range "Total_Atk-Total_MAtk"
        CritRate = 4,  // total critical rate
        CritDMG = 5,   // total critical damage (also shown for any other value)
    };

    Data Pilihan = Data::Level;       // designer-set: which statistic
    runtime::Ref<render::Text> teks;  // the text on this object, found at creation

    // The text shown for `choice` from the published hub's current values.
    static std::string TextFor(Data choice, const CharacterStatsSorviDev& hub);

    void Awake() override;
    void Update() override;

private:
    // A missing hub or text is reported once, not every frame, until it is back.
    runtime::ReportedProblems mReported;
};

}  // namespace sorvi::game
