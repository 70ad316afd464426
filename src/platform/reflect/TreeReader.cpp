/*
 * Turns the parsed nodes of an object into plans in a flat ObjectTree, then links the references
 * between them. ReadObject adds one plan for the object, fills in its settings and components, and
 * recurses into its children. References met in component fields wait as fixups in the context,
 * and Resolve turns them into links, so it must run once all the objects are in the tree. Problems
 * go to the context, and mTreeSound also turns false when the tree's structure is affected.
 */
#include "platform/reflect/TreeReader.h"

#include <unordered_map>

#include "platform/reflect/Registry.h"
#include "platform/runtime/NearestName.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Vector3.h"

namespace sorvi::reflect {

namespace {
// Used only in the unknown-key message. A new object key needs adding here as well as in
// ReadSettings.
constexpr const char* kObjectKeys =
    "\"name\", \"tag\", \"layer\", \"active\", \"transform\", \"components\", \"children\", \"template\"";
}

// Appends parents before their children, depth first. If Town holds Gate and Well, and Gate holds
// Lamp, the order is Town 0, Gate 1, Lamp 2, Well 3. A root has a negative parent. After a bad
// name, reading goes on, so that further problems are reported in the same pass.
void TreeReader::ReadObject(const Node& node, int parent, ObjectTree& tree) {
    if (!node.IsObject()) {
        Broken(node, "expected an object {\"name\": ...}, found " + node.TypeName());
        return;
    }
    if (!mCtx.Enter(node)) {
        // Enter has already reported the error, so only the flag is set. Leave must not be called
        // on this path, and past this point the function must not return without reaching it.
        mTreeSound = false;
        return;
    }
    // Kept as an index because tree.objects grows during the recursion, and a reference to this
    // plan might not survive that.
    const int index = static_cast<int>(tree.objects.size());
    tree.objects.emplace_back();
    tree.objects.back().parent = parent;

    const auto name = node.Find("name");
    std::string objectName;
    if (!name) {
        Broken(node, "missing \"name\"");
    } else if (!name->IsString() || name->AsString().empty()) {
        Broken(*name, "expected a non-empty string, found " + name->TypeName());
    } else if (name->AsString().find('/') != std::string::npos) {
        Broken(*name, "a name cannot contain '/' (paths use it between names)");
    } else {
        objectName = name->AsString();
    }
    ObjectPlan& self = tree.objects.back();
    self.name = objectName;
    // The parent's path is already complete because parents are read first: "Town/Gate" plus
    // "Lamp" gives "Town/Gate/Lamp".
    self.path = parent >= 0 ? tree.objects[static_cast<size_t>(parent)].path + "/" + objectName : objectName;

    const auto tmpl = node.Find("template");
    const ObjectTree* made = nullptr;
    if (tmpl) {
        if (!tmpl->IsString()) {
            Broken(*tmpl, "expected a template file name, found " + tmpl->TypeName());
        } else if ((made = mCtx.FindTemplateTree(*tmpl, tmpl->AsString())) == nullptr) {
            mTreeSound = false;  // its inner objects are missing from this tree
        } else if (!made->objects.empty()) {
            // The template root's settings, which the object's own may override below.
            const ObjectPlan& root = made->objects[0];
            ObjectPlan& plan = tree.objects[static_cast<size_t>(index)];
            plan.tag = root.tag;
            plan.layer = root.layer;
            plan.active = root.active;
            plan.position = root.position;
            plan.rotation = root.rotation;
            plan.scale = root.scale;
        }
        // Both keys are reported here and then left unread by the !tmpl tests below, even when the
        // template itself could not be found.
        for (const char* key : {"components", "children"}) {
            if (auto extra = node.Find(key)) {
                Broken(*extra, std::string("an object made from a template cannot add \"") + key +
                                   "\"; change the template instead");
            }
        }
    }
    // Must come after the template's settings are copied. If the template root has layer 3, an
    // object giving layer 5 ends with 5, and one giving none keeps 3.
    ReadSettings(node, tree.objects[static_cast<size_t>(index)]);

    if (auto components = node.Find("components"); components && !tmpl) {
        if (!components->IsArray()) {
            Broken(*components, "expected an array of components, found " + components->TypeName());
        } else {
            for (size_t i = 0; i < components->Size(); ++i) {
                ReadComponent(components->At(i), index, tree);
            }
        }
    }
    if (made != nullptr) {
        tree.EmbedAt(index, *made);
    }
    if (auto children = node.Find("children"); children && !tmpl) {
        if (!children->IsArray()) {
            Broken(*children, "expected an array of objects, found " + children->TypeName());
        } else {
            for (size_t i = 0; i < children->Size(); ++i) {
                ReadObject(children->At(i), index, tree);
            }
        }
    }
    mCtx.Leave();
}

// For problems that leave an object or component missing or malformed. A bad tag, layer or field
// value goes to mCtx.Error instead, which counts the error but leaves mTreeSound alone.
void TreeReader::Broken(const Node& at, const std::string& problem) {
    mCtx.Error(at, problem);
    mTreeSound = false;
}

// Visits every member, rather than looking up known keys, so that a misspelt key is reported. When
// a value is refused, the plan keeps what it had, either its default or the template's setting.
void TreeReader::ReadSettings(const Node& node, ObjectPlan& plan) {
    node.ForEachMember([&](const std::string& key, const Node& child) {
        // ReadObject handles these four keys itself.
        if (key == "name" || key == "template" || key == "components" || key == "children") {
            return;
        }
        if (key == "tag") {
            if (!child.IsString() || child.AsString().empty()) {
                mCtx.Error(child, "expected a non-empty string, found " + child.TypeName());
            } else {
                plan.tag = child.AsString();
            }
        } else if (key == "layer") {
            const auto layer = child.AsInt64();
            if (!child.IsInteger() || !layer) {
                mCtx.Error(child, "expected an integer, found " + child.TypeName());
            } else if (*layer < 0 || *layer > 31) {
                // 0 and 31 pass while 32 is refused, so the cast to int below cannot lose
                // anything.
                mCtx.Error(child, "a layer is 0 to 31, found " + std::to_string(*layer));
            } else {
                plan.layer = static_cast<int>(*layer);
            }
        } else if (key == "active") {
            if (!child.IsBool()) {
                mCtx.Error(child, "expected a bool, found " + child.TypeName());
            } else {
                plan.active = child.AsBool();
            }
        } else if (key == "transform") {
            ReadTransform(child, plan);
        } else {
            mCtx.Error(child, "unknown key '" + key + "'; an object has " + kObjectKeys);
        }
    });
}

void TreeReader::ReadTransform(const Node& node, ObjectPlan& plan) {
    if (!node.IsObject()) {
        mCtx.Error(node, "expected an object {\"position\", \"euler\", \"scale\"}, found " + node.TypeName());
        return;
    }
    const FieldKind& vector = mCtx.GetRegistry().KindOf<runtime::Vector3>();
    node.ForEachMember([&](const std::string& key, const Node& child) {
        runtime::Vector3 v;
        if (key == "position") {
            vector.Read(child, &plan.position, mCtx, {});
        } else if (key == "euler") {
            // The angles go through a temporary because the plan stores a quaternion. Position and
            // scale are read straight into the plan.
            vector.Read(child, &v, mCtx, {});
            plan.rotation = runtime::Quaternion::Euler(v);
        } else if (key == "scale") {
            vector.Read(child, &plan.scale, mCtx, {});
        } else {
            mCtx.Error(child,
                       "unknown key '" + key + "'; a transform has \"position\", \"euler\" and \"scale\"");
        }
    });
}

// Makes a prototype of the named class and reads the fields into it. Each early return leaves the
// component out of the list, so later components take the next free index.
void TreeReader::ReadComponent(const Node& node, int objectIndex, ObjectTree& tree) {
    if (!node.IsObject()) {
        Broken(node, "expected a component {\"class\": ...}, found " + node.TypeName());
        return;
    }
    const auto cls = node.Find("class");
    if (!cls) {
        Broken(node, "missing \"class\"");
        return;
    }
    if (!cls->IsString()) {
        Broken(*cls, "expected a class name, found " + cls->TypeName());
        return;
    }
    const ClassInfo* info = mCtx.GetRegistry().FindClass(cls->AsString());
    if (info == nullptr) {
        Broken(*cls, "unknown class '" + cls->AsString() + "'" +
                         runtime::DidYouMean(cls->AsString(), mCtx.GetRegistry().ClassNames()));
        return;
    }
    // Both are needed: make builds the prototype here, and a class without clone is refused even
    // if it can be made.
    if (!info->make || info->type->clone == nullptr) {
        Broken(*cls, "class " + info->name + " cannot be made from data");
        return;
    }
    ObjectPlan::Part part;
    part.info = info;
    part.prototype = info->make();
    auto& parts = tree.objects[static_cast<size_t>(objectIndex)].components;
    // The current size is the index this part gets when it is pushed below: with two components
    // already present, the owner is component 2. It must be set before the fields are read,
    // because AddFixup stamps the current owner on each reference.
    mCtx.SetOwner(objectIndex, static_cast<int>(parts.size()));
    node.ForEachMember([&](const std::string& key, const Node& child) {
        if (key == "class") {
            return;
        }
        if (key == "enabled") {
            if (!child.IsBool()) {
                mCtx.Error(child, "expected a bool, found " + child.TypeName());
            } else {
                part.enabled = child.AsBool();
            }
            return;
        }
        const FieldInfo* field = info->FindField(key);
        if (field == nullptr) {
            mCtx.Error(child,
                       "unknown field '" + key + "' of class " + info->name + info->FieldListHint(key));
            return;
        }
        // The value is written directly into the prototype's field. Only kinds that hold
        // references also receive the accessor; the others get an empty Locator.
        field->kind->Read(child, field->access(*part.prototype), mCtx,
                          field->kind->HasReferences() ? field->access : Locator{});
    });
    // A part with field errors is still added, which keeps the owner index given to its fixups
    // correct.
    parts.push_back(std::move(part));
}

// Matches each waiting reference to an object by path, and to a component when a class is named.
// Waiting until now lets a field refer to an object that appears later in the file. A reference
// that fails is reported and gets no link, and the loop goes on to the next.
void TreeReader::Resolve(ObjectTree& tree) {
    std::vector<Fixup>& fixups = mCtx.Fixups();
    if (fixups.empty()) {
        return;
    }
    std::unordered_map<std::string, std::vector<int>> byPath;
    for (size_t i = 0; i < tree.objects.size(); ++i) {
        // Keeps every index for a path, so duplicates can be detected. Two children of Town both
        // named Lamp share "Town/Lamp"; that is an error here only if a reference uses the path.
        byPath[tree.objects[i].path].push_back(static_cast<int>(i));
    }
    for (Fixup& f : fixups) {
        auto it = byPath.find(f.path);
        if (it == byPath.end()) {
            mCtx.ErrorAt(f.pointer,
                         "no object at path '" + f.path + "'; paths start at a root object of this file");
            continue;
        }
        if (it->second.size() > 1) {
            mCtx.ErrorAt(f.pointer, "path '" + f.path + "' names " + std::to_string(it->second.size()) +
                                        " objects; give them different names");
            continue;
        }
        TreeLink link;
        link.ownerObject = f.ownerObject;
        link.ownerComponent = f.ownerComponent;
        // slot and set can be moved out because the fixups are cleared at the end. The path,
        // pointer, class name and check are still needed below.
        link.slot = std::move(f.slot);
        link.set = std::move(f.set);
        link.targetObject = it->second[0];
        // Three cases follow. A transform is not in the components list, so it gets a special
        // target value and its check runs on a probe. Another class name is searched for among the
        // object's components. An empty class name means the object itself, and targetComponent
        // keeps its initial value.
        if (f.className == runtime::Transform::kClassName) {
            // Every object has one, made with the object rather than from data.
            const runtime::Transform probe;
            if (const std::string problem = f.check ? f.check(probe) : std::string(); !problem.empty()) {
                mCtx.ErrorAt(f.pointer, problem, ProblemKind::Reference);
                continue;
            }
            link.targetComponent = TreeLink::kTransformTarget;
        } else if (!f.className.empty()) {
            const ObjectPlan& target = tree.objects[static_cast<size_t>(link.targetObject)];
            int found = -1;
            int count = 0;
            for (size_t c = 0; c < target.components.size(); ++c) {
                if (target.components[c].info->name == f.className) {
                    // Keeps the first match while count goes on. With Bell, Lamp, Bell, a
                    // reference to Bell gives found 0 and count 2, which is refused below. Names
                    // must match exactly.
                    found = found < 0 ? static_cast<int>(c) : found;
                    ++count;
                }
            }
            if (count == 0) {
                mCtx.ErrorAt(f.pointer, "object '" + f.path + "' has no " + f.className + " component");
                continue;
            }
            if (count > 1) {
                mCtx.ErrorAt(f.pointer, "object '" + f.path + "' has " + std::to_string(count) + " " +
                                            f.className + " components; a reference needs exactly one");
                continue;
            }
            if (f.check) {
                // An empty result means the target is accepted; other text is the problem to
                // report.
                const std::string problem = f.check(*target.components[static_cast<size_t>(found)].prototype);
                if (!problem.empty()) {
                    mCtx.ErrorAt(f.pointer, problem, ProblemKind::Reference);
                    continue;
                }
            }
            link.targetComponent = found;
        }
        tree.links.push_back(std::move(link));
    }
    // The entries have been partly moved from, and a later Resolve on the same context must not
    // process them again.
    fixups.clear();
}

}  // namespace sorvi::reflect
