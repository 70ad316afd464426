/*
 * Logs the start and end of a spark, and lets its glow report whether the spark it refers to sits
 * at the root of the glow's own tree.
 */
#include "app/demo/Spark.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"

namespace sorvi::app::demo {

void Spark::Start() {
    GetEngine().GetLog().Write("Spark menyala di " + runtime::VectorText(GetTransform().GetPosition()) +
                               ", terang " + runtime::FloatText(Brightness));
}

void Spark::OnDestroy() {
    GetEngine().GetLog().Write("Spark padam");
}

void Glow::Start() {
    if (!Owner) {
        GetEngine().GetLog().Error(Describe() + ": Owner is not set");
        return;
    }
    // In a copy the owner is the copy's own root, not the template's.
    const bool ownTree = &Owner->GetGameObject() == &GetTransform().GetRoot().GetGameObject();
    // The test compares object addresses with the root alone: an owner placed lower in the same
    // tree is also reported as "(lain)".
    GetEngine().GetLog().Write("Glow milik " + Owner->GetGameObject().Path() +
                               (ownTree ? " (salinan sendiri)" : " (lain)"));
}

}  // namespace sorvi::app::demo
