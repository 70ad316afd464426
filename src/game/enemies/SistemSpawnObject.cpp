/*
 * Makes one spawner reachable through Publish and turns each request into a copy of the
 * damage-number template with its own text. A request needs a template at element 0 and a copy
 * whose TextDMG has found its text mesh; if either is absent, the call logs an error and ends.
 */
#include "game/enemies/SistemSpawnObject.h"

#include "game/core/Instance.h"
#include "game/enemies/TextDMG.h"
#include "platform/render/TextMesh.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"

namespace sorvi::game {

void SistemSpawnObject::Awake() {
    Publish(*this, Publication::Replace);
}

void SistemSpawnObject::SpawnTextDMG(std::string tulisan, runtime::Vector3 posisi) {
    runtime::Engine& engine = GetEngine();
    // The emptiness test comes first because front() on an empty vector is undefined.
    const runtime::GameObject* original = SpawnObject.empty() ? nullptr : SpawnObject.front().Get();
    if (original == nullptr) {
        engine.GetLog().Error(Describe() + ": SpawnTextDMG(\"" + tulisan +
                              "\") shows nothing: SpawnObject has no element 0");
        return;
    }
    runtime::GameObject& copy = engine.Instantiate(*original, posisi, GetTransform().GetRotation());
    const TextDMG* number = copy.GetComponent<TextDMG>();
    render::TextMesh* text = number != nullptr ? number->teks.Get() : nullptr;
    if (text == nullptr) {
        engine.GetLog().Error(Describe() + ": SpawnTextDMG(\"" + tulisan + "\") cannot write its text: " +
                              copy.GetName() + " has no TextDMG with a TextMesh among its children");
        return;
    }
    // Moved only at its last use, since the error lines above still need the string.
    text->text = std::move(tulisan);
}

}  // namespace sorvi::game
