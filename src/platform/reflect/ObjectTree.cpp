/*
 * Builds a planned object tree into a scene and merges one plan into another. Build works in two
 * passes, first creating the objects with copies of their prototype components, then writing the
 * links between them. Both methods rely on parents coming before their children, and links name
 * objects and components by index, so the order of either list must not change without renumbering
 * the links.
 */
#include "platform/reflect/ObjectTree.h"

#include "platform/runtime/Engine.h"

namespace sorvi::reflect {

std::vector<runtime::GameObject*> ObjectTree::Build(runtime::Scene& scene) const {
    std::vector<runtime::GameObject*> made;
    made.reserve(objects.size());
    for (const ObjectPlan& plan : objects) {
        // `made` grows in step with `objects`, so a parent's index is valid only because the
        // parent was created earlier.
        runtime::Transform* parent =
            plan.parent >= 0 ? &made[static_cast<size_t>(plan.parent)]->GetTransform() : nullptr;
        runtime::GameObject& object = scene.CreateObject(plan.name, parent);
        object.SetTag(plan.tag);
        object.SetLayer(plan.layer);
        runtime::Transform& t = object.GetTransform();
        t.SetLocalPosition(plan.position);
        t.SetLocalRotation(plan.rotation);
        t.SetLocalScale(plan.scale);
        for (const ObjectPlan::Part& part : plan.components) {
            // The prototype is copied, not moved, which leaves the plan whole for another Build.
            runtime::Component& c = object.AddComponent(part.info->Copy(*part.prototype), *part.info->type);
            if (!part.enabled) {
                c.SetEnabled(false);
            }
        }
        if (!plan.active) {
            object.SetActive(false);
        }
        made.push_back(&object);
    }
    // Links wait until every object exists, since a target may come later in the tree than its
    // owner.
    for (const TreeLink& link : links) {
        // Component 0 is the transform; data components follow in order.
        runtime::GameObject& owner = *made[static_cast<size_t>(link.ownerObject)];
        runtime::Component& holder = *owner.Components()[static_cast<size_t>(link.ownerComponent) + 1];
        runtime::GameObject& targetObject = *made[static_cast<size_t>(link.targetObject)];
        runtime::Object* target = &targetObject;
        // A targetComponent of -1 matches neither branch and leaves the object itself as the
        // target.
        if (link.targetComponent == TreeLink::kTransformTarget) {
            target = &targetObject.GetTransform();
        } else if (link.targetComponent >= 0) {
            target = targetObject.Components()[static_cast<size_t>(link.targetComponent) + 1].get();
        }
        link.set(link.slot(holder), target);
    }
    return made;
}

void ObjectTree::EmbedAt(int index, const ObjectTree& other) {
    if (other.objects.empty()) {
        return;
    }
    // With 5 objects here and index 4, template objects 0, 1 and 2 become 4, 5 and 6. `base` is
    // fixed before the loop adds objects.
    const int base = static_cast<int>(objects.size());
    // The template's root becomes `index`; its other objects follow the end of this tree in order.
    auto mapIndex = [&](int j) { return j == 0 ? index : base + j - 1; };
    auto copyParts = [](const ObjectPlan& from, ObjectPlan& to) {
        for (const ObjectPlan::Part& part : from.components) {
            to.components.push_back({part.info, part.info->Copy(*part.prototype), part.enabled});
        }
    };
    copyParts(other.objects[0], objects[static_cast<size_t>(index)]);
    for (size_t j = 1; j < other.objects.size(); ++j) {
        const ObjectPlan& from = other.objects[j];
        ObjectPlan plan;
        plan.name = from.name;
        plan.tag = from.tag;
        plan.layer = from.layer;
        plan.active = from.active;
        plan.position = from.position;
        plan.rotation = from.rotation;
        plan.scale = from.scale;
        // Each template object after the first needs a parent within the template, because
        // mapIndex has no case for -1.
        plan.parent = mapIndex(from.parent);
        // The path is rebuilt under its new parent, whose own path is already set.
        plan.path = objects[static_cast<size_t>(plan.parent)].path + "/" + plan.name;
        copyParts(from, plan);
        objects.push_back(std::move(plan));
    }
    for (const TreeLink& link : other.links) {
        // Component indices are copied unchanged, so they hold for the root only if object `index`
        // had no components before the embed.
        TreeLink copy = link;
        copy.ownerObject = mapIndex(link.ownerObject);
        copy.targetObject = mapIndex(link.targetObject);
        links.push_back(std::move(copy));
    }
}

}  // namespace sorvi::reflect
