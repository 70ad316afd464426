/*
 * Declares the scene loading class and the interface control class to the reflection registry, so
 * that their static fields and methods can be reached by name.
 */
#include "game/interface/Registrations.h"
#include "game/interface/UI_Control.h"
#include "game/interface/loadingsystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"

namespace sorvi::game {

void RegisterSceneFlow(reflect::Registry& registry) {
    // IDScene is declared with Static because it belongs to the class and not to one object,
    // unlike Img.
    registry.Class<loadingsystem>()
        .Field("Img", &loadingsystem::Img)
        .Static("IDScene", &loadingsystem::IDScene)
        .Method("LoadLevel", &loadingsystem::LoadLevel);
    // No per-object field is listed here. The strings are separate from the C++ identifiers, so
    // renaming a method leaves its registered name unchanged until the string is edited too.
    registry.Class<UI_Control>()
        .Static("Scene_Name", &UI_Control::Scene_Name)
        .Method("Btn_Pindah", &UI_Control::Btn_Pindah)
        .Method("WhereToMove", &UI_Control::WhereToMove)
        .Method("Set_Pindah_ID_Scene", &UI_Control::Set_Pindah_ID_Scene)
        .Method("SetIDScene", &UI_Control::SetIDScene)
        .Method("Btn_Pindah_Langsung_Khusus", &UI_Control::Btn_Pindah_Langsung_Khusus)
        .Method("Btn_Restart", &UI_Control::Btn_Restart)
        .Method("Btn_Url", &UI_Control::Btn_Url)
        .Method("Btn_ExitGame", &UI_Control::Btn_ExitGame)
        .Method("close", &UI_Control::close)
        .Method("Destroyed", &UI_Control::Destroyed)
        .Method("Iklan", &UI_Control::Iklan)
        .Method("CustomSuara", &UI_Control::CustomSuara);
}

}  // namespace sorvi::game
