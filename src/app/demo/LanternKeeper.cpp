/*
 * Plays a lantern whose state lives in public fields that its methods change directly. Light()
 * does the main work: it marks the lantern as burning, copies the spark, draws a wish and uses up
 * one fuel, while AddFuel() queues more at the back of the same list. The frame count kept by
 * Update() is reported when the program quits.
 */
#include "app/demo/LanternKeeper.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::app::demo {

namespace {
const char* ColourName(FlameColour c) {
    switch (c) {
        case FlameColour::Amber:
            return "kuning";
        case FlameColour::Blue:
            return "biru";
        case FlameColour::White:
            return "putih";
    }
    return "?";
}
}  // namespace

void LanternKeeper::Start() {
    GetEngine().GetLog().Write("Lantern mulai");
}

void LanternKeeper::Update() {
    ++Frames;
}

void LanternKeeper::Light() {
    runtime::Engine& engine = GetEngine();
    // This check comes before the state changes, so a lantern without a template keeps its
    // Burning, Lit, wishes and fuels as they were.
    if (!SparkTemplate) {
        engine.GetLog().Error(Describe() + ": SparkTemplate is not set");
        return;
    }
    Burning = true;
    Lit = Lit + 1;
    engine.GetLog().Write(std::string("Lentera dinyalakan, api ") + ColourName(Colour));
    runtime::GameObject& spark = engine.Instantiate(
        *SparkTemplate, GetTransform().GetPosition() + SparkOffset, runtime::Quaternion::Identity());
    engine.Destroy(spark, SparkLife);
    int32_t total = 0;
    for (const auto& wish : Wishes) {
        total += wish.second;
    }
    // With no wishes, or weights that add up to 0, nothing is drawn and no random number is used.
    if (total > 0) {
        int32_t pick = engine.GetRandom().Range(0, total);
        for (const auto& wish : Wishes) {
            // Walks the weights until the pick falls inside one: with weights 2 and 3, a pick of 3
            // is not below 2, becomes 1, and 1 < 3 chooses the second wish.
            if (pick < wish.second) {
                engine.GetLog().Write("Harapan: " + wish.first);
                break;
            }
            pick -= wish.second;
        }
    }
    if (!Fuels.empty()) {
        engine.GetLog().Write("Bahan bakar " + Fuels.front().Name + " untuk " +
                              std::to_string(Fuels.front().Minutes) + " menit");
        Fuels.erase(Fuels.begin());
    }
}

void LanternKeeper::Say(std::string text) {
    GetEngine().GetLog().Write("Lantern berkata: " + text);
}

void LanternKeeper::AddFuel(int32_t minutes) {
    Fuels.push_back({"tambahan", minutes});
    GetEngine().GetLog().Write("Bahan bakar ditambah " + std::to_string(minutes) + " menit");
}

void LanternKeeper::OnApplicationQuit() {
    GetEngine().GetLog().Write("Lantern berhenti setelah " + std::to_string(Frames) + " frame, waktu " +
                               runtime::FloatText(GetEngine().GetTime().Now()));
}

}  // namespace sorvi::app::demo
