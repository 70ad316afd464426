#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "common/ErrorLines.h"
#include "game/core/Instance.h"
#include "game/fishing/KailPancing.h"
#include "game/fishing/ReelInHost.h"
#include "game/fishing/SistemPancingTest.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/Slider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game::testing {

// Plays the fishing controller's part: records every end call and, like the controller, hides the
// panel in it when `hidePanel` is set.
class StandInController final : public ReelInHost {
public:
    static constexpr std::string_view kClassName = "StandInController";

    void Awake() override { Publish<ReelInHost>(*this, Publication::Replace); }
    runtime::GameObject* ReelInPlayer() const override { return Player.Get(); }
    void CallSelesaiMancing(bool DapatIkan) override {
        calls.push_back(DapatIkan);
        if (hidePanel && panel) {
            panel->SetActive(false);
        }
    }

    runtime::Ref<runtime::GameObject> Player;
    runtime::Ref<runtime::GameObject> panel;
    bool hidePanel = false;
    std::vector<bool> calls;
};

// The reel-in panel, hidden until a test shows it: the game, a marker (a dynamic box without gravity
// unless a test gives it some) at local (0, 0.4), the zone "PaddleTarget" (a trigger box of 1 x 0.2)
// far to the side so that it never meets the marker unless a test moves it, a slider, the player with
// an animator that has "Tarik", and the stand-in controller.
class ReelInTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ReelInTest() {
        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "Player";
        for (const char* state : {"Idle", "Tarik"}) {
            render::AnimatorStateDefinition s;
            s.name = state;
            s.clipName = state;
            s.clipLength = 1.0f;
            s.loop = true;
            definition->states.push_back(s);
        }
        player = &engine.CreateObject("Player");
        animator = &player->AddComponent<render::Animator>(definition);

        panel = &engine.CreateObject("Gui_Mancing");
        panel->SetActive(false);
        game = &panel->AddComponent<SistemPancingTest>();
        runtime::GameObject& markerObject = engine.CreateObject("Kail", &panel->GetTransform());
        markerObject.GetTransform().SetLocalPosition({0.0f, -0.3f, 0.0f});
        markerObject.AddComponent<physics::BoxCollider2D>().size = {0.1f, 0.1f};
        marker = &markerObject.AddComponent<physics::Rigidbody2D>();
        marker->gravityScale = 0.0f;
        reporter = &markerObject.AddComponent<KailPancing>();
        reporter->Pancing = game;
        zone = &engine.CreateObject("PaddleTarget", &panel->GetTransform());
        zone->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
        auto& box = zone->AddComponent<physics::BoxCollider2D>();
        box.size = {1.0f, 0.2f};
        box.isTrigger = true;
        slider = &engine.CreateObject("Slider", &panel->GetTransform()).AddComponent<render::Slider>();

        game->SpeedIkan = {{1.0f, 2.0f}, {0.5f, 0.5f}, {0.2f, 0.4f}};
        game->ObjSpaceIkan = zone;
        game->Obj_Kail = marker;
        game->KailTarik = 50.0f;
        game->ValueMancingTambah = 0.03f;
        game->ValueMancingKurang = 0.04f;
        game->SliderMancing = slider;

        controller = &engine.CreateObject("SistemMancing").AddComponent<StandInController>();
        controller->Player = player;
        controller->panel = panel;
    }

    // Shows the panel between frames: the game starts at once.
    void Show(int levelIkan = 0) {
        SistemPancingTest::LevelIkan.ValueIn(engine) = levelIkan;
        panel->SetActive(true);
    }
    float ZoneY() const { return zone->GetTransform().GetLocalPosition().y; }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject* player = nullptr;
    render::Animator* animator = nullptr;
    runtime::GameObject* panel = nullptr;
    SistemPancingTest* game = nullptr;
    physics::Rigidbody2D* marker = nullptr;
    KailPancing* reporter = nullptr;
    runtime::GameObject* zone = nullptr;
    render::Slider* slider = nullptr;
    StandInController* controller = nullptr;
};

}  // namespace sorvi::game::testing
