/*
 * Rolls loot in two stages: SpawnRandom picks a count by weight, then picks a template for each
 * pickup and hands it to SpawnDrop, which places the copy and throws it. The fields data and gg
 * keep the last results, and Update ties the same roll to a key.
 */
#include "game/loot/Loot_Drop.h"

#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void Loot_Drop::SpawnRandom() {
    runtime::Engine& engine = GetEngine();
    // The count is rolled once, before the loop. A result of 3 gives three separate template
    // picks, so one template may come up more than once.
    data = weighted::PickWeighted(_GachaRate, engine, Describe() + " _GachaRate");
    const runtime::Vector3 here = GetTransform().GetPosition();
    for (int32_t i = 0; i < data; ++i) {
        gg = weighted::PickWeighted(_prefabsList, engine, Describe() + " _prefabsList");
        SpawnDrop(gg, runtime::Vector2{here.x, here.y});
    }
}

void Loot_Drop::SpawnDrop(runtime::Ref<runtime::GameObject> gg, runtime::Vector2 /*pos*/) {
    runtime::Engine& engine = GetEngine();
    const runtime::GameObject* original = gg.Get();
    if (original == nullptr) {
        engine.GetLog().Error(Describe() + ": SpawnDrop throws nothing: no template was picked");
        return;
    }
    runtime::GameObject& copy =
        engine.Instantiate(*original, GetTransform().GetPosition(), runtime::Quaternion::Identity());
    runtime::Random& random = engine.GetRandom();
    copy.GetTransform().SetEulerAngles(random.InsideUnitSphere());
    // Each axis is drawn in its own call, in the order x, y, z.
    const float x = random.Range(0.0f, 2.0f);
    // The largest sideways impulse, x and z both 2, is about 2.83 and stays below the smallest y
    // of 3, so a pickup is thrown more upwards than sideways.
    const float y = random.Range(3.0f, 8.0f);
    const float z = random.Range(0.0f, 2.0f);
    if (physics::Rigidbody* body = copy.GetComponent<physics::Rigidbody>()) {
        body->AddForce(runtime::Vector3{x, y, z}, physics::ForceMode::Impulse);
    } else {
        engine.GetLog().Error(Describe() + ": SpawnDrop cannot throw " + copy.GetName() +
                              ": the template has no Rigidbody");
    }
    engine.GetLog().Write("spawn item");
}

void Loot_Drop::Update() {
    if (GetEngine().GetInput().GetKeyDown("Alpha3")) {
        SpawnRandom();
    }
}

}  // namespace sorvi::game
