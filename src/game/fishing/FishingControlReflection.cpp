/*
 * Enters SistemMancing, CheckKail and InfoDapatIkan in the reflection registry by pairing a text
 * name with a pointer to each listed member. Each text repeats the member's C++ identifier, so a
 * lookup by name reaches the same field or method that the code uses. RegisterFishing calls the
 * one function here, after the reel-in group.
 */
#include "game/fishing/CheckKail.h"
#include "game/fishing/InfoDapatIkan.h"
#include "game/fishing/Registrations.h"
#include "game/fishing/SistemMancing.h"
#include "platform/inventory/Inventory.h"
#include "platform/quest/QuestControl.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Text.h"

namespace sorvi::game {

// The compiler checks the member pointers but not the texts: renaming a member breaks the build
// here, while a mistyped text shows only when the name is looked up. Image.h and Text.h complete
// the types that InfoDapatIkan.h merely forward-declares.
void RegisterFishingControl(reflect::Registry& registry) {
    // The shared instance goes in as a static, since it belongs to the class and not to one
    // object. The methods listed are plain entry points; the timed routines they start, such as
    // IkanMencobaKena and TungguDapatIkan, have no entry in this table.
    registry.Class<SistemMancing>()
        .Static("instance", &SistemMancing::instance)
        .Field("JauhLempar", &SistemMancing::JauhLempar)
        .Field("TinggiLempar", &SistemMancing::TinggiLempar)
        .Field("IDPancing", &SistemMancing::IDPancing)
        .Field("IDJenisAir", &SistemMancing::IDJenisAir)
        .Field("Gui_Utama", &SistemMancing::Gui_Utama)
        .Field("Gui_Mancing", &SistemMancing::Gui_Mancing)
        .Field("Gui_DapatMancing", &SistemMancing::Gui_DapatMancing)
        .Field("Obj_Kail", &SistemMancing::Obj_Kail)
        .Field("Obj_Tempat_Keluar_Kail", &SistemMancing::Obj_Tempat_Keluar_Kail)
        .Field("Btn_LemparPancing", &SistemMancing::Btn_LemparPancing)
        .Field("Btn_Attack", &SistemMancing::Btn_Attack)
        .Field("Btn_SelesaiMancing", &SistemMancing::Btn_SelesaiMancing)
        .Field("Btn_StrikeIkan", &SistemMancing::Btn_StrikeIkan)
        .Field("IndikatorIkanKena", &SistemMancing::IndikatorIkanKena)
        .Field("IkanKena", &SistemMancing::IkanKena)
        .Field("LemparPancingAktif", &SistemMancing::LemparPancingAktif)
        .Field("QuestKontrol", &SistemMancing::QuestKontrol)
        .Field("inventory", &SistemMancing::inventory)
        .Field("CheckDapatIkan", &SistemMancing::CheckDapatIkan)
        .Field("Player", &SistemMancing::Player)
        .Field("Line", &SistemMancing::Line)
        .Field("Pos1", &SistemMancing::Pos1)
        .Field("Pos2", &SistemMancing::Pos2)
        .Field("IkanAirTawar", &SistemMancing::IkanAirTawar)
        .Field("IkanAirAsin", &SistemMancing::IkanAirAsin)
        .Field("Namaitem", &SistemMancing::Namaitem)
        .Field("GambarItem", &SistemMancing::GambarItem)
        .Method("CheckAlatPancing", &SistemMancing::CheckAlatPancing)
        .Method("LemparPancing", &SistemMancing::LemparPancing)
        .Method("LemparKaliNya", &SistemMancing::LemparKaliNya)
        .Method("IdleMancing", &SistemMancing::IdleMancing)
        .Method("CobaStrikeIkan", &SistemMancing::CobaStrikeIkan)
        .Method("AngkatPancing", &SistemMancing::AngkatPancing)
        .Method("CallSelesaiMancing", &SistemMancing::CallSelesaiMancing)
        .Method("AcakIkan", &SistemMancing::AcakIkan)
        .Method("BerhasilDapatIkan", &SistemMancing::BerhasilDapatIkan)
        .Method("SelesaiMancing", &SistemMancing::SelesaiMancing)
        .Method("PauseLagi", &SistemMancing::PauseLagi);
    registry.Class<CheckKail>().Field("SentuhObject", &CheckKail::SentuhObject);
    // mScale has no entry: Awake takes it from the transform at run time.
    registry.Class<InfoDapatIkan>()
        .Field("GambarNya", &InfoDapatIkan::GambarNya)
        .Field("TeksNamaIkan", &InfoDapatIkan::TeksNamaIkan);
}

}  // namespace sorvi::game
