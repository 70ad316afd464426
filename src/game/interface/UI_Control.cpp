/*
 * Moves between scenes and serves the smaller canvas buttons. Btn_Pindah stores a name in
 * Scene_Name and plays the closing animation, whose end calls WhereToMove to load that name. When
 * the named scene holds a loadingsystem, that component loads the index left in
 * loadingsystem::IDScene, so an index setter has to run before that scene starts to have an effect
 * on the move. Btn_Pindah_Langsung_Khusus and Btn_Restart go without the animation.
 */
#include "game/interface/UI_Control.h"

#include "game/ads/SorviDevAdsManager.h"
#include "game/core/Instance.h"
#include "game/interface/KumpulanSuara.h"
#include "game/interface/loadingsystem.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace sorvi::game {

namespace {
constexpr int32_t kClick = 0;            // the sound effect every button plays
constexpr float kDirectMoveWait = 0.1f;  // seconds between a direct move's end and "berhasil"
}  // namespace

void UI_Control::Suara(int32_t id, const std::string& who) {
    // Without a published player the sound is skipped and the calling button still does the rest
    // of its work.
    if (KumpulanSuara* player = Published<KumpulanSuara>(GetEngine(), who)) {
        player->PanggilSuara(id);
    }
}

void UI_Control::Btn_Pindah(std::string WhereToMove) {
    // An earlier close may have hidden the canvas, so it is shown before its Animator is asked to
    // play.
    GetGameObject().SetActive(true);
    Suara(kClick, Describe() + ": Btn_Pindah");
    Scene_Name = std::move(WhereToMove);
    if (auto* animator = GetComponent<render::Animator>()) {
        animator->Play("end");
    } else {
        // Scene_Name is already set here, but with no animation to call WhereToMove this press
        // loads nothing.
        GetEngine().GetLog().Error(Describe() +
                                   ": Btn_Pindah: no Animator on its object plays the closing animation");
    }
}

void UI_Control::WhereToMove() {
    GetEngine().GetScenes().LoadScene(Scene_Name.Value());
}

void UI_Control::Set_Pindah_ID_Scene(int32_t idscene) {
    // Writes the same class field as SetIDScene, so the last call of either one wins.
    loadingsystem::IDScene = idscene;
}

void UI_Control::SetIDScene(int32_t id) {
    loadingsystem::IDScene = id;
}

void UI_Control::Btn_Pindah_Langsung_Khusus(int32_t IDScene) {
    Suara(kClick, Describe() + ": Btn_Pindah_Langsung_Khusus");
    StartRoutine(Load(IDScene));
}

runtime::Routine UI_Control::Load(int32_t IDScene) {
    const auto load = GetEngine().GetScenes().LoadSceneAsync(IDScene);
    if (!load) {
        co_return;  // the scene manager wrote the error line
    }
    while (!load->IsDone()) {
        co_await runtime::NextFrame();
    }
    // Reached only when this object was kept alive across the load.
    co_await runtime::Seconds(kDirectMoveWait);
    GetEngine().GetLog().Write("berhasil");
}

void UI_Control::Btn_Restart() {
    // Replaces a name that Btn_Pindah may have stored, so a closing animation still playing would
    // lead back to this scene too.
    Scene_Name = GetEngine().GetScenes().GetActiveScene().GetName();
    WhereToMove();
    Suara(kClick, Describe() + ": Btn_Restart");
}

void UI_Control::Btn_Url(std::string site) {
    Suara(kClick, Describe() + ": Btn_Url");
    GetEngine().GetApplication().OpenUrl(std::move(site));
}

void UI_Control::Btn_ExitGame() {
    Suara(kClick, Describe() + ": Btn_ExitGame");
    if (GetEngine().GetApplication().IsAndroid()) {
        GetEngine().GetApplication().Quit();
    }
}

void UI_Control::close() {
    GetGameObject().SetActive(false);
    Suara(kClick, Describe() + ": close");
}

void UI_Control::Destroyed() {
    GetEngine().Destroy(GetGameObject());
}

void UI_Control::Iklan() {
    if (SorviDevAdsManager* ads = Published<SorviDevAdsManager>(GetEngine(), Describe() + ": Iklan")) {
        ads->Iklan_Inters();
    }
}

void UI_Control::CustomSuara(int32_t id) {
    Suara(id, Describe() + ": CustomSuara");
}

}  // namespace sorvi::game
