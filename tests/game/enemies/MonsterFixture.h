#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/sensor/RangeSensor.h"
#include "platform/sensor/TriggerSensor.h"
#include "platform/tween/Tweens.h"

namespace sorvi::game::testing {

// An animator definition with these states, each a clip of the given length that loops.
inline std::shared_ptr<const render::AnimatorDefinition> Definition(
    std::vector<std::pair<std::string, float>> states) {
    auto definition = std::make_shared<render::AnimatorDefinition>();
    definition->name = "Monster";
    for (auto& [name, length] : states) {
        render::AnimatorStateDefinition state;
        state.name = name;
        state.clipName = name + "_clip";
        state.clipLength = length;
        state.loop = true;
        definition->states.push_back(std::move(state));
    }
    return definition;
}

// A player (tagged "Player") and the parts every monster behaviour needs: an animator, a trigger
// sensor on the child "Trig" and an attack-range sensor on the child "Atk". Tests report detections
// to the trigger themselves (ContactBegan / ContactEnded), as the physics package would.
class MonsterTest : public ::testing::Test {
public:  // table rows set monsters up through it
    explicit MonsterTest(std::vector<std::pair<std::string, float>> states) {
        player.SetTag("Player");
        anim.SetDefinition(Definition(std::move(states)));
        trig.detectTags = {"Player"};
        atk.detectTags = {"Player"};
        atk.SetRange(1.5f);
    }

    // The monster's behaviour; W is set up by the test before its first frame.
    template <class W>
    W& AddBehaviour() {
        W& w = monster.AddComponent<W>();
        w.Trig = &trig;
        w.Sensor_Atk = &atk;
        w.anim = &anim;
        return w;
    }

    void PlacePlayer(runtime::Vector3 at) { player.GetTransform().SetPosition(at); }
    // The player enters the trigger, and the bound detection event is called, as scene data binds it.
    template <class W>
    void Enter(W& w) {
        trig.ContactBegan(player);
        w.CheckTrig(true);
    }
    template <class W>
    void Leave(W& w) {
        trig.ContactEnded(player);
        w.CheckTrig(false);
    }

    // Runs the frames of the engine's default frame time that fall within the next `seconds` of game
    // time, the frame at exactly that time included: a wait of `seconds` begun now has resumed.
    void Run(float seconds) {
        const float end = engine.GetTime().Now() + seconds + 1e-4f;
        while (engine.GetTime().Now() < end) {
            engine.StepFrame();
        }
    }
    std::string State() const { return std::string(anim.CurrentStateName()); }
    runtime::Vector3 Position(const runtime::GameObject& o) const { return o.GetTransform().GetPosition(); }

    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    runtime::GameObject& player = engine.CreateObject("Player");
    runtime::GameObject& monster = engine.CreateObject("Monster");
    runtime::GameObject& trigObject = engine.CreateObject("Trig", &monster.GetTransform());
    runtime::GameObject& atkObject = engine.CreateObject("Atk", &monster.GetTransform());
    render::Animator& anim = monster.AddComponent<render::Animator>();
    sensor::TriggerSensor& trig = trigObject.AddComponent<sensor::TriggerSensor>();
    sensor::RangeSensor& atk = atkObject.AddComponent<sensor::RangeSensor>();
};

}  // namespace sorvi::game::testing
