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

private:
    void ReadSettings(const Node& node, ObjectPlan& plan);
    void ReadTransform(const Node& node, ObjectPlan& plan);
    void ReadComponent(const Node& node, int objectIndex, ObjectTree& tree);

    ReadContext& mCtx;
};

}  // namespace sorvi::reflect
