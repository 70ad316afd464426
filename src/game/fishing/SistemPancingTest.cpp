/*
 * Runs the reel-in game as two independent loops: a timed chain that keeps moving the zone, and a
 * per-frame update that takes taps and shifts progress. KenaPancing, read here but not written,
 * decides whether a frame gains or loses. LevelIkan has to hold the catch's row before the chain
 * reads it. The result goes to the published ReelInHost, which also supplies the player whose
 * Animator a tap uses.
 */
#include "game/fishing/SistemPancingTest.h"

#include <string>

#include "game/core/Instance.h"
#include "game/fishing/ReelInHost.h"
#include "platform/render/Animator.h"
#include "platform/runtime/CheckedIndex.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game {

namespace {
constexpr float kStartValue = 0.3f;
constexpr runtime::Vector3 kMarkerStart{0.0f, 0.4f, 0.0f};  // local to the marker's parent
constexpr float kZoneReach = 0.4f;                          // the zone's local heights span ±this
constexpr std::string_view kPullState = "Tarik";
}  // namespace

void SistemPancingTest::OnEnable() {
    AktifMancing = true;
    ValueMancing = kStartValue;
    if (Obj_Kail) {
        Obj_Kail->GetTransform().SetLocalPosition(kMarkerStart);
    } else {
        GetEngine().GetLog().Error(Describe() + ": the marker is not placed: Obj_Kail is not set");
    }
    // Stopping first leaves a single zone chain; otherwise a second enable could leave two chains
    // moving the same zone.
    StopAllRoutines();
    StartRoutine(FungsiSpaceMancing());
}

runtime::Routine SistemPancingTest::FungsiSpaceMancing() {
    co_await runtime::Seconds(0.0f);
    runtime::Engine& engine = GetEngine();
    // Looked up anew on each pass, so a changed LevelIkan takes effect with the next move. With
    // three rows, 0 to 2 are valid; another value gives null and ends the chain.
    const runtime::Vector2* row = runtime::CheckedAt(engine.GetLog(), Describe() + ": FungsiSpaceMancing",
                                                     "SpeedIkan", SpeedIkan, LevelIkan.Value());
    if (row == nullptr) {
        co_return;  // the zone stays where it is; the game still counts
    }
    if (!ObjSpaceIkan) {
        engine.GetLog().Error(Describe() + ": FungsiSpaceMancing ignored: ObjSpaceIkan is not set");
        co_return;
    }
    runtime::Random& random = engine.GetRandom();
    const float move = random.Range(row->x, row->y);
    const float height = random.Range(-kZoneReach, kZoneReach);
    engine.GetService<tween::Tweens>()
        .MoveLocalY(ObjSpaceIkan->GetTransform(), height, move)
        .SetEase(tween::Ease::OutSine);
    const float pause = random.Range(row->x, row->y);
    // Waiting out the move as well as the pause keeps moves from overlapping: a row of 1..2 might
    // give a 1.5 s move and a 1.2 s pause, so the next copy starts after 2.7 s.
    co_await runtime::Seconds(move + pause);
    StartRoutine(FungsiSpaceMancing());
}

void SistemPancingTest::Update() {
    // Taken before the AktifMancing check, so taps still push the marker once the game is decided.
    if (GetEngine().GetInput().GetPointerDown()) {
        Tap();
    }
    if (!AktifMancing) {
        return;
    }
    if (KenaPancing) {
        ValueMancing += ValueMancingTambah;
    } else {
        ValueMancing -= ValueMancingKurang;
    }
    if (ValueMancing >= 1.0f) {
        // Cleared before the host is called, so later frames return early and the result is sent
        // once. At a gain of 0.01 a frame, 0.3 needs about 70 frames on the zone to get here.
        AktifMancing = false;
        ValueMancing = 1.0f;
        End(true);
    } else if (ValueMancing <= 0.0f) {
        AktifMancing = false;
        ValueMancing = 0.0f;
        End(false);
    }
    if (SliderMancing) {
        mReported.Forget("SliderMancing");
        SliderMancing->SetValue(ValueMancing);
    } else {
        mReported.Report(GetEngine().GetLog(), "SliderMancing",
                         [&] { return Describe() + ": progress not shown: SliderMancing is not set"; });
    }
}

void SistemPancingTest::Tap() {
    runtime::Engine& engine = GetEngine();
    if (Obj_Kail) {
        Obj_Kail->AddForce({0.0f, KailTarik}, physics::ForceMode2D::Force);
    } else {
        engine.GetLog().Error(Describe() + ": tap ignored: Obj_Kail is not set");
    }
    ReelInHost* host = Published<ReelInHost>(engine, Describe() + ": the pull animation");
    if (host == nullptr) {
        return;
    }
    runtime::GameObject* player = host->ReelInPlayer();
    render::Animator* animator = player != nullptr ? player->GetComponent<render::Animator>() : nullptr;
    if (animator == nullptr) {
        engine.GetLog().Error(Describe() + ": the pull animation ignored: " +
                              (player == nullptr ? std::string("the fishing controller has no Player")
                                                 : player->GetName() + " has no Animator"));
        return;
    }
    animator->Play(kPullState);
}

void SistemPancingTest::End(bool won) {
    if (ReelInHost* host = Published<ReelInHost>(GetEngine(), Describe() + ": the end of the game")) {
        host->CallSelesaiMancing(won);
    }
}

}  // namespace sorvi::game
