/*
 * Builds a small running scene whose log shows component and routine behaviour in time.
 * BuildDemoScene makes sure a "Spark" template exists, then creates a lantern object with a bell
 * as its child. From there the engine drives everything: the bell chains routines to ring, and the
 * keeper polls the clock in Update and copies the template once. The components share no state
 * with one another; the template store links the builder to the keeper.
 */
#include "app/DemoScene.h"

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::app {

namespace {
using runtime::Component;
using runtime::Routine;
using runtime::Seconds;

// Rings once a second for three seconds, then asks for a spark to be made.
class Bell final : public Component {
public:
    static constexpr std::string_view kClassName = "Bell";

    void Start() override {
        GetEngine().GetLog().Write("Bell siap di " + runtime::VectorText(GetTransform().GetPosition()));
        StartRoutine(Ring(1));
    }

private:
    // Each call waits, rings and starts the next, so Start's Ring(1) leads to "Ding 1", "Ding 2"
    // and "Ding 3", about a second apart. At count 3 no successor is started and the closing line
    // is written instead.
    Routine Ring(int count) {
        co_await Seconds(1.0f);
        GetEngine().GetLog().Write("Ding " + std::to_string(count));
        if (count < 3) {
            StartRoutine(Ring(count + 1));  // a routine that restarts itself is how loops are written
        } else {
            GetEngine().GetLog().Write("Bell selesai");
        }
    }
};

class Spark final : public Component {
public:
    static constexpr std::string_view kClassName = "Spark";

    void Start() override { GetEngine().GetLog().Write("Spark menyala"); }
    void OnDestroy() override { GetEngine().GetLog().Write("Spark padam"); }
};

// Counts frames and, at 1.5 s, copies the spark template and destroys the copy a second later.
class LanternKeeper final : public Component {
public:
    static constexpr std::string_view kClassName = "LanternKeeper";

    void Start() override { GetEngine().GetLog().Write("Lantern mulai"); }

    void Update() override {
        ++mFrames;
        runtime::Engine& engine = GetEngine();
        if (!mSparkMade && engine.GetTime().Now() >= 1.5f) {
            // Set before the lookup, so the attempt happens once even when no template is found.
            mSparkMade = true;
            runtime::GameObject* tmpl = engine.GetTemplateStore().FindPath("Spark");
            if (tmpl != nullptr) {
                runtime::GameObject& spark = engine.Instantiate(*tmpl, {0.0f, 2.0f, 0.0f}, runtime::Quaternion::Identity());
                engine.Destroy(spark, 1.0f);
            }
        }
    }

    void OnApplicationQuit() override {
        GetEngine().GetLog().Write("Lantern berhenti setelah " + std::to_string(mFrames) + " frame, waktu " +
                                   runtime::FloatText(GetEngine().GetTime().Now()));
    }

private:
    int mFrames = 0;
    bool mSparkMade = false;
};
}  // namespace

void BuildDemoScene(runtime::Scene& scene) {
    runtime::Engine& engine = scene.GetEngine();
    // An existing "Spark" template is kept, so building the scene again does not make a second
    // one.
    if (engine.GetTemplateStore().FindPath("Spark") == nullptr) {
        engine.CreateTemplate("Spark").AddComponent<Spark>();
    }
    runtime::GameObject& keeper = scene.CreateObject("Lantern");
    keeper.AddComponent<LanternKeeper>();
    runtime::GameObject& bell = scene.CreateObject("Bell", &keeper.GetTransform());
    // Local to the lantern, which is the bell's parent.
    bell.GetTransform().SetLocalPosition({1.0f, 0.5f, -2.5f});
    bell.AddComponent<Bell>();
}

}  // namespace sorvi::app
