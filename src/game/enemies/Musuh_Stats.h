#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::controller {
class MeleeAIController;
class SimpleMeleeAIController;
}  // namespace sorvi::controller
namespace sorvi::physics {
class Rigidbody;
}
namespace sorvi::render {
class Text;
}

namespace sorvi::game {

// The statistics of an enemy, beside one of the package's enemy controllers on the same object: it
// gives the controller its health at every enable, writes the name plate, pushes the enemy back when
// hit (TerkenaDMG, bound to the controller's damage-received event) and runs the death step (MusuhMati,
// bound to its death event): loot, the "Die" state, experience and gold through the statistics hub,
// the agent switched off, and the body removed 2 seconds later.
class Musuh_Stats : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Musuh_Stats";

    // --- Fields, in declared order ----------------------------------------------------------------
    int32_t IDLevel = 0;                       // designer: the level on the name plate
    int32_t DataHP = 0;                        // designer: maximum and starting health of the controller
    std::string NamaMusuh;                     // designer: the name on the name plate
    int32_t Data_EXP = 0;                      // designer: experience paid on death
    int32_t Data_Gold = 0;                     // designer: gold paid on death
    runtime::Vector3 SavePosition;             // world position before the first frame
    runtime::Ref<runtime::GameObject> Player;  // the object tagged "Player", looked up at each enable
    float EffectKnock = 0.0f;                  // designer: knock-back, world units per second

    // --- Operations -------------------------------------------------------------------------------
    // The hit reaction: stops this component's routines and starts the knock-back (velocity zeroed,
    // then 0.05 s later the player's forward × EffectKnock added).
    void TerkenaDMG();
    // The death step; runs in full on every call (the scene binds it to an event raised once).
    void MusuhMati();
    // Stops this component's routines and destroys the enemy's object (at the end of the frame).
    void Destroyed();
    // Teleports the enemy back to SavePosition.
    void KembaliPosisiAawal();

    // The enemy's rigid body while it can still be pushed (none once dead), and the name plate.
    physics::Rigidbody* Body() const { return rb.Get(); }
    render::Text* NamePlate() const { return teks.Get(); }

    void OnEnable() override;
    void Start() override;

private:
    // The enable step: health from DataHP, the name plate, Player and rb.
    void Siapkan();
    runtime::Routine KnockBack();

    runtime::Ref<controller::MeleeAIController> Ai;
    runtime::Ref<controller::SimpleMeleeAIController> AiC;
    runtime::Ref<physics::Rigidbody> rb;
    runtime::Ref<render::Text> teks;
};

// "Lvl. " + the level in decimal + " " + the name: the name plate's text.
std::string NamePlateText(int32_t level, std::string_view name);

}  // namespace sorvi::game
