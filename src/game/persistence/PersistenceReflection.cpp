/*
 * Declares the save classes in the reflection tables and connects the refill advert's reward to
 * the save system. The savers go through DeclareSaverFields, which adds the fields of the shared
 * saver base before their own members are chained on. The reward hook is set in the same call, so
 * the AdRewards service has to be available from the engine when this runs.
 */
#include "game/persistence/PersistenceReflection.h"

#include "game/ads/AdRewards.h"
#include "game/core/Instance.h"
#include "game/interface/UI_Control.h"
#include "game/persistence/CharStatsSaver.h"
#include "game/persistence/ItemHotbarSaver.h"
#include "game/persistence/SistemSaveManual.h"
#include "game/persistence/SorviDevCobaSave.h"
#include "game/persistence/SorviDevSaveSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"
#include "platform/save/SaverFields.h"

namespace sorvi::game {

void RegisterPersistence(reflect::Registry& registry) {
    using S = SorviDevSaveSystem;
    // instance and SaveWaktu are declared as statics: they belong to the class and not to one
    // saver object.
    save::DeclareSaverFields(registry.Class<S>())
        .Static("instance", &S::instance)
        .Static("SaveWaktu", &S::SaveWaktu)
        .Field("KarakterUtama", &S::KarakterUtama)
        .Field("UI_Transisi", &S::UI_Transisi)
        .Method("SaveSementara", &S::SaveSementara)
        .Method("SavePosRot", &S::SavePosRot)
        .Method("SaveIsiDarah", &S::SaveIsiDarah)
        .Method("BerhasilIsiDarah", &S::BerhasilIsiDarah)
        .Method("DebugAjah", &S::DebugAjah);
    // Has no chain of its own, since CharStatsSaver adds no instance fields to the saver base.
    save::DeclareSaverFields(registry.Class<CharStatsSaver>());
    registry.Class<ItemHotbarSaver>();
    registry.Class<SistemSaveManual>()
        .Static("instance", &SistemSaveManual::instance)
        .Field("SaveHotbar", &SistemSaveManual::SaveHotbar)
        .Method("SaveManual", &SistemSaveManual::SaveManual);
    registry.Class<SorviDevCobaSave>().Method("CobaSave", &SorviDevCobaSave::CobaSave);

    // A completed refill advert saves and leaves through the loading screen.
    registry.GetEngine().GetService<AdRewards>().Hook(AdRewards::kRefillTenaga, [](runtime::Engine& engine) {
        // The saver is looked up when the reward arrives, not when the hook is set, so it may be
        // published later; without one, the reward does nothing more here.
        if (SorviDevSaveSystem* saver = Published<SorviDevSaveSystem>(engine, "the RefillTenaga reward")) {
            saver->BerhasilIsiDarah();
        }
    });
}

}  // namespace sorvi::game
