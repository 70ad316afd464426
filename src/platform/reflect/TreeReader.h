#pragma once
#include "platform/reflect/Node.h"
#include "platform/reflect/ObjectTree.h"
#include "platform/reflect/ReadContext.h"

namespace sorvi::reflect {

// Reads object trees (the roots of a scene, or a template) from data into an ObjectTree, checking
// every setting, class and field and then every reference between the objects. Problems go to the
// context; a tree with any problem must not be built.
class TreeReader {
public:
    explicit TreeReader(ReadContext& ctx) : mCtx(ctx) {}

    // Reads one object with its children; `parent` is its parent's index in `tree`, or -1.
    void ReadObject(const Node& node, int parent, ObjectTree& tree);
    // Turns the references gathered while reading into links, reporting those that lead nowhere.
    void Resolve(ObjectTree& tree);
    // False once an object or component could not be placed in the tree (no usable name, a missing
    // template, an unknown class): paths would then be checked against the wrong tree, so the caller
    // skips Resolve. Problems in field values leave the tree sound.
    bool TreeSound() const { return mTreeSound; }

private:
    void ReadSettings(const Node& node, ObjectPlan& plan);
    void ReadTransform(const Node& node, ObjectPlan& plan);
    void ReadComponent(const Node& node, int objectIndex, ObjectTree& tree);

    // Reports a problem that leaves the tree unsound.
    void Broken(const Node& at, const std::string& problem);

    ReadContext& mCtx;
    bool mTreeSound = true;
};

}  // namespace sorvi::reflect
