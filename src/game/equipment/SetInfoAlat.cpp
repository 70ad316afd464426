/*
 * Pushes one tool's settings into three published managers, each looked up on its own.
 */
#include "game/equipment/SetInfoAlat.h"

#include "game/core/Instance.h"
#include "game/core/KondisiAlatSaatIni.h"
#include "game/equipment/SistemDeteksiMusuh.h"
#include "game/fishing/SistemMancing.h"
#include "platform/runtime/Engine.h"

namespace sorvi::game {

void SetInfoAlat::OnEnable() {
    runtime::Engine& engine = GetEngine();
    const std::string who = Describe() + ": the tool in hand";
    if (KondisiAlatSaatIni* holder = Published<KondisiAlatSaatIni>(engine, who)) {
        holder->NamaAlat = NamaAlat;
    }
    SistemMancing* fishing = Published<SistemMancing>(engine, who);
    if (fishing != nullptr) {
        fishing->CheckAlatPancing();
    }
    if (SistemDeteksiMusuh* sensor = Published<SistemDeteksiMusuh>(engine, who)) {
        // A reach of 0 passes true and the sensor takes its standard 4; a reach of 7 passes false
        // and 7.0.
        sensor->SetSensorRange(SetAreaAttack <= 0, static_cast<float>(SetAreaAttack));
    }
    // Reuses the pointer from above, so a missing fishing controller is logged once.
    if (NamaAlat == "Pancing" && fishing != nullptr) {
        fishing->IDPancing = LevelPancing;
    }
}

}  // namespace sorvi::game
