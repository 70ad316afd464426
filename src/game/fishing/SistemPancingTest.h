#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Slider.h"
#include "platform/runtime/ClassField.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector2.h"

namespace sorvi::game {

// The reel-in game on the reel-in panel: showing the panel starts a game, hiding it ends it. A zone
// drifts up and down at random, each tap pushes the marker up, and progress fills while the marker is
// on the zone (KailPancing says so) and drains while it is off. Progress changes by a fixed amount each
// frame, not by the frame time. A full bar lands the catch, an empty one loses it: either way the
// fishing controller hears of it once per game.
class SistemPancingTest : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "SistemPancingTest";

    // Written by the fishing controller as the catch's "Level" - 1: the row of SpeedIkan played.
    static inline runtime::ClassField<int32_t> LevelIkan;

    std::vector<runtime::Vector2> SpeedIkan;         // designer: per row, x..y seconds of moves and pauses
    runtime::Ref<runtime::GameObject> ObjSpaceIkan;  // designer: the drifting zone
    runtime::Ref<physics::Rigidbody2D> Obj_Kail;     // designer: the marker
    float KailTarik = 0.0f;                          // designer: newtons of one tap's upward force
    bool AktifMancing = false;                       // run time: the game is counting
    bool KenaPancing = false;                        // run time: the marker is on the zone now
    float ValueMancing = 0.0f;                       // run time: progress, 0 to 1
    float ValueMancingTambah = 0.0f;                 // designer: progress gained per frame on the zone
    float ValueMancingKurang = 0.0f;                 // designer: progress lost per frame off the zone
    runtime::Ref<render::Slider> SliderMancing;      // designer: shows ValueMancing

    // A new game from 0.3 with the marker at the top; KenaPancing keeps its last value.
    void OnEnable() override;
    // A tap pushes the marker and plays the pull; while counting, progress moves and may end the game.
    void Update() override;

    // Timed routine: one move of the zone to a random height and a pause, then a new copy of itself.
    runtime::Routine FungsiSpaceMancing();

private:
    void Tap();
    void End(bool won);

    runtime::ReportedProblems mReported;  // a missing slider, once (it is read every frame)
};

}  // namespace sorvi::game
