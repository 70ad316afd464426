/*
 * Declares the panel animation, pause, graphics and volume classes to the reflection registry:
 * fields and methods are listed under a string name with their member pointers. The headers for
 * PlayerInput, AudioSource and Slider supply the full types that the class headers only
 * forward-declare.
 */
#include "game/interface/AnimasiUI.h"
#include "game/interface/Registrations.h"
#include "game/interface/SistemPause.h"
#include "game/interface/SorviDevSaveVolumeSuara.h"
#include "game/interface/SorviDevSettingGrafis.h"
#include "game/interface/SorviDevUISettingSuara.h"
#include "game/interface/UI_CheckPause.h"
#include "platform/controller/PlayerInput.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/Registry.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Slider.h"

namespace sorvi::game {

void RegisterPanels(reflect::Registry& registry) {
    // Only data is declared: the two entry routines and the private rest position stay out.
    // SaveSize is listed although no designer sets it.
    registry.Class<AnimasiUI>()
        .Field("AutoClose", &AnimasiUI::AutoClose)
        .Field("AnimasiPosisi", &AnimasiUI::AnimasiPosisi)
        .Field("CustomSuara", &AnimasiUI::CustomSuara)
        .Field("AutoAmbilChild", &AnimasiUI::AutoAmbilChild)
        .Field("Obj_TombolNya", &AnimasiUI::Obj_TombolNya)
        .Field("ObjDisableMode", &AnimasiUI::ObjDisableMode)
        .Field("TungguDulu", &AnimasiUI::TungguDulu)
        .Field("DiriSendiri", &AnimasiUI::DiriSendiri)
        .Field("PilihanEase", &AnimasiUI::PilihanEase)
        .Field("WaktuTunggu", &AnimasiUI::WaktuTunggu)
        .Field("WaktuLamaAnimasi", &AnimasiUI::WaktuLamaAnimasi)
        .Field("WaktuAnimasi", &AnimasiUI::WaktuAnimasi)
        .Field("SuaraCustom", &AnimasiUI::SuaraCustom)
        .Field("SaveSize", &AnimasiUI::SaveSize);
    // The pause controls are bound to btn_pause, so it has to be listed along with the input it
    // acts on.
    registry.Class<SistemPause>()
        .Field("TpInput", &SistemPause::TpInput)
        .Method("btn_pause", &SistemPause::btn_pause);
    registry.Class<UI_CheckPause>()
        .Field("OnEnables", &UI_CheckPause::OnEnables)
        .Field("OnDisables", &UI_CheckPause::OnDisables);

    // The quality buttons call btnGantiGrafis with their own index. The private painting helpers
    // are not declared.
    registry.Class<SorviDevSettingGrafis>()
        .Field("Tombol", &SorviDevSettingGrafis::Tombol)
        .Field("Warna", &SorviDevSettingGrafis::Warna)
        .Field("JarakPandang", &SorviDevSettingGrafis::JarakPandang)
        .Method("btnGantiGrafis", &SorviDevSettingGrafis::btnGantiGrafis);
    // SetVolume serves both sliders' value-changed events; the id passed with the call tells them
    // apart.
    registry.Class<SorviDevUISettingSuara>()
        .Field("Slider_BGM", &SorviDevUISettingSuara::Slider_BGM)
        .Field("Slider_BGMEffect", &SorviDevUISettingSuara::Slider_BGMEffect)
        .Field("Source_BGM", &SorviDevUISettingSuara::Source_BGM)
        .Field("Source_BGMEffect", &SorviDevUISettingSuara::Source_BGMEffect)
        .Method("SetVolume", &SorviDevUISettingSuara::SetVolume);
    // SaveDataMusik can be called by name as well as from OnDestroy and OnApplicationQuit. Key
    // stays code-only.
    registry.Class<SorviDevSaveVolumeSuara>()
        .Field("Source", &SorviDevSaveVolumeSuara::Source)
        .Method("SaveDataMusik", &SorviDevSaveVolumeSuara::SaveDataMusik);
}

}  // namespace sorvi::game
