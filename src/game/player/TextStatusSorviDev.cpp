/*
 * Keeps a text component showing one chosen statistic of the player. Awake finds the text on the
 * same object, and Update then rewrites it each frame from the hub published at that moment, so a
 * replaced hub is picked up without relinking.
 */
#include "game/player/TextStatusSorviDev.h"

#include "game/player/CharacterStatsSorviDev.h"
#include "platform/render/Text.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void TextStatusSorviDev::Awake() {
    teks = runtime::Ref<render::Text>(GetComponent<render::Text>());
}

std::string TextStatusSorviDev::TextFor(Data choice, const CharacterStatsSorviDev& hub) {
    switch (choice) {
        case Data::Level:
            // The level index may sit at the top of the range; the shown level is computed wide.
            return std::to_string(static_cast<int64_t>(hub.IDLevelSekarang) + 1);
        case Data::HP:
            return std::to_string(hub.DataMaxHP);
        case Data::MP:
            return std::to_string(hub.DataMaxMana);
        case Data::ATK:
            // Totals of 12 and 18 are shown as "12-18".
            return std::to_string(hub.Total_Atk) + "-" + std::to_string(hub.Total_MAtk);
        case Data::CritRate:
            return std::to_string(hub.Total_CritRate);
        case Data::CritDMG:
        default:
            return std::to_string(hub.Total_CritDMG);
    }
}

void TextStatusSorviDev::Update() {
    CharacterStatsSorviDev* hub = CharacterStatsSorviDev::instance.Value().Get();
    if (hub == nullptr || !teks) {
        // Both problems share the key "missing", so they count as one problem until a frame finds
        // hub and text together.
        mReported.Report(GetEngine().GetLog(), "missing", [&] {
            return Describe() +
                   (hub == nullptr ? ": no CharacterStatsSorviDev is published"
                                   : ": there is no Text on this object") +
                   "; the text is not refreshed";
        });
        return;
    }
    // Forgets the earlier report, so that a later loss is written to the log again.
    mReported.Clear();
    teks->text = TextFor(Pilihan, *hub);
}

}  // namespace sorvi::game
