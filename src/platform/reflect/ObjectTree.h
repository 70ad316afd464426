#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/ClassInfo.h"
#include "platform/runtime/Fwd.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::reflect {

// One object of a checked object tree: its settings and a prototype of each data component.
struct ObjectPlan {
    struct Part {
        const ClassInfo* info = nullptr;
        std::unique_ptr<runtime::Component> prototype;  // never attached; copied into each build
        bool enabled = true;
    };

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    runtime::Vector3 position;
    runtime::Quaternion rotation;
    runtime::Vector3 scale{1.0f, 1.0f, 1.0f};
    int parent = -1;   // index in the tree, or -1 for a root
    std::string path;  // from the root of the file
    std::vector<Part> components;
};

// A resolved reference inside a tree: component `ownerComponent` of object `ownerObject` holds, at
// `slot`, object `targetObject` itself (targetComponent -1), its transform (kTransformTarget) or one of
// its data components.
struct TreeLink {
    static constexpr int kTransformTarget = -2;
    int ownerObject = -1;
    int ownerComponent = -1;
    Locator slot;
    std::function<void(void* slot, runtime::Object* target)> set;
    int targetObject = -1;
    int targetComponent = -1;
};

// A scene's or template's objects after every check has passed: building it cannot fail.
class ObjectTree {
public:
    std::vector<ObjectPlan> objects;  // parents before their children
    std::vector<TreeLink> links;

    // Creates the objects in `scene` (its roots at the scene root) with copies of the prototypes and
    // the references between them set. No hook runs here: the caller's scene is being built, or is
    // the template store. Returns the created objects, in tree order.
    std::vector<runtime::GameObject*> Build(runtime::Scene& scene) const;

    // Appends a copy of `other` whose root becomes object `index` of this tree: `index` must be the
    // last object, made for it, whose name and settings win over the template root's.
    void EmbedAt(int index, const ObjectTree& other);
};

}  // namespace sorvi::reflect
