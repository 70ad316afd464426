#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace sorvi::game {

// The transition canvas: its buttons move between scenes (through the loading screen, directly, or
// by restarting the current one), open a web page, close or destroy a panel, show an interstitial
// advert and quit. It sits on the canvas's own object beside an Animator whose state "end" (the
// closing animation) ends by calling WhereToMove. Every button plays sound effect 0, the click.
class UI_Control : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "UI_Control";

    // The scene WhereToMove loads; outlives scene changes.
    static inline runtime::ClassField<std::string> Scene_Name;

    // Shows the canvas, clicks, remembers the scene and plays the closing animation "end".
    void Btn_Pindah(std::string WhereToMove);
    // Loads the scene named Scene_Name at once, replacing the current scene.
    void WhereToMove();
    void Set_Pindah_ID_Scene(int32_t idscene);
    void SetIDScene(int32_t id);
    // A move without the loading screen: the scene of that build index loads in the background.
    void Btn_Pindah_Langsung_Khusus(int32_t IDScene);
    // Loads the active scene again by its name, without the closing animation, then clicks.
    void Btn_Restart();
    void Btn_Url(std::string site);
    // Clicks; quits only when the program runs as the Android build.
    void Btn_ExitGame();
    // Hides the canvas's object, then clicks.
    void close();
    void Destroyed();
    void Iklan();
    void CustomSuara(int32_t id);

private:
    runtime::Routine Load(int32_t IDScene);
    // Plays effect `id` of the shared sound player; one error line naming `who` without one.
    void Suara(int32_t id, const std::string& who);
};

}  // namespace sorvi::game
