/*
 * Looks up templates and assets that data names by file, and counts how deep nested data goes.
 * Each lookup asks the resolver and turns a missing resolver or a null result into an error at the
 * naming node, so callers need only test for null.
 */
#include "platform/reflect/ReadContext.h"

namespace sorvi::reflect {

namespace {
constexpr int kMaxDepth = 64;
}

runtime::GameObject* ReadContext::FindTemplate(const Node& at, const std::string& file) {
    if (mResolver == nullptr) {
        Error(at, "templates cannot be named here");
        return nullptr;
    }
    Refusal refusal;
    runtime::GameObject* root = mResolver->Template(file, refusal);
    if (root == nullptr) {
        Error(at, refusal.message, refusal.kind);
    }
    return root;
}

const ObjectTree* ReadContext::FindTemplateTree(const Node& at, const std::string& file) {
    if (mResolver == nullptr) {
        Error(at, "templates cannot be named here");
        return nullptr;
    }
    Refusal refusal;
    const ObjectTree* tree = mResolver->TemplateTree(file, refusal);
    if (tree == nullptr) {
        Error(at, refusal.message, refusal.kind);
    }
    return tree;
}

std::shared_ptr<void> ReadContext::FindAsset(const Node& at, const std::string& file, std::type_index type) {
    if (mResolver == nullptr) {
        Error(at, "assets cannot be named here");
        return nullptr;
    }
    Refusal refusal;
    std::shared_ptr<void> asset = mResolver->Asset(file, type, refusal);
    if (asset == nullptr) {
        Error(at, refusal.message, refusal.kind);
    }
    return asset;
}

// A refused call leaves mDepth as it was, so Leave may follow only a true result. Counting from
// zero, the 64th nested Enter succeeds and the 65th reports the error.
bool ReadContext::Enter(const Node& at) {
    if (mDepth >= kMaxDepth) {
        Error(at, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
        return false;
    }
    ++mDepth;
    return true;
}

}  // namespace sorvi::reflect
