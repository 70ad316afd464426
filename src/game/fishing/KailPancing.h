#pragma once
#include <string_view>

#include "platform/physics/Collider2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/ReportedProblems.h"

namespace sorvi::game {

class SistemPancingTest;

// Tells the reel-in game whether its marker is on target: a 2D trigger contact with an object named
// "PaddleTarget" sets `Pancing.KenaPancing` while it enters or stays, and its exit clears it. Contacts
// with any other object are ignored.
class KailPancing : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "KailPancing";

    runtime::Ref<SistemPancingTest> Pancing;  // designer: the game whose flag this sets

    void OnTriggerEnter2D(physics::Collider2D& other) override;
    void OnTriggerStay2D(physics::Collider2D& other) override;
    void OnTriggerExit2D(physics::Collider2D& other) override;

private:
    void Set(physics::Collider2D& other, bool onTarget);

    runtime::ReportedProblems mReported;  // a missing game, once (contacts come every step)
};

}  // namespace sorvi::game
