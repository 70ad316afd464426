#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace sorvi::game {

// The current-tool holder: one per scene. `NamaAlat` names the tool in hand ("Panah" for the bow,
// "Pancing" for the fishing rod); it keeps its scene value until the first tool object becomes
// active and writes it.
class KondisiAlatSaatIni : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "KondisiAlatSaatIni";

    // The published holder; a later one replaces an earlier one.
    static inline runtime::ClassField<runtime::Ref<KondisiAlatSaatIni>> instance;

    // Designer-set, then written by the tool descriptions: the name of the tool in hand.
    std::string NamaAlat;

    // Publishes this holder in `instance`.
    void Awake() override;
};

}  // namespace sorvi::game
