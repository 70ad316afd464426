#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/Fixup.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/Problems.h"
#include "platform/runtime/Fwd.h"

namespace sorvi::reflect {

class Registry;
class ObjectTree;

// Why a file named by the data cannot be had: a Reference problem (missing, or of the wrong kind), or
// a FollowOn note when that file was refused for problems of its own (reported for it).
struct Refusal {
    ProblemKind kind = ProblemKind::Reference;
    std::string message;
};

// Where templates and assets named by file come from while a file is read.
class ContentResolver {
public:
    virtual ~ContentResolver() = default;
    // The root of a loaded template, or null with `refusal` set.
    virtual runtime::GameObject* Template(const std::string& file, Refusal& refusal) = 0;
    // The checked object tree of a template, for objects made from it inside another file.
    virtual const ObjectTree* TemplateTree(const std::string& file, Refusal& refusal) = 0;
    // A loaded asset of this C++ type, or null with `refusal` set.
    virtual std::shared_ptr<void> Asset(const std::string& file, std::type_index type, Refusal& refusal) = 0;
};

// The state of reading one data file: its problems, the references waiting for the object tree, and
// where templates and assets come from.
class ReadContext {
public:
    ReadContext(Registry& registry, std::string file, Problems& problems, ContentResolver* resolver = nullptr)
        : mRegistry(registry), mFile(std::move(file)), mProblems(problems), mResolver(resolver) {}

    Registry& GetRegistry() const { return mRegistry; }
    const std::string& File() const { return mFile; }
    void Error(const Node& at, const std::string& problem, ProblemKind kind = ProblemKind::Value) {
        ErrorAt(at.Pointer(), problem, kind);
    }
    void ErrorAt(const std::string& pointer, const std::string& problem,
                 ProblemKind kind = ProblemKind::Value) {
        mProblems.Add(mFile, pointer, problem, kind);
        ++mErrors;
    }
    size_t ErrorCount() const { return mErrors; }

    // The component whose fields are being read (indices into the tree being read).
    void SetOwner(int object, int component) {
        mOwnerObject = object;
        mOwnerComponent = component;
    }
    void AddFixup(Fixup fixup) {
        fixup.ownerObject = mOwnerObject;
        fixup.ownerComponent = mOwnerComponent;
        mFixups.push_back(std::move(fixup));
    }
    std::vector<Fixup>& Fixups() { return mFixups; }

    // A template root by file, or null after reporting the problem at `at`.
    runtime::GameObject* FindTemplate(const Node& at, const std::string& file);
    const ObjectTree* FindTemplateTree(const Node& at, const std::string& file);
    // An asset by file, or null after reporting the problem at `at`.
    std::shared_ptr<void> FindAsset(const Node& at, const std::string& file, std::type_index type);

    // Nesting guard for recursive data (lists of lists, object trees): false (with an error) when too deep.
    bool Enter(const Node& at);
    void Leave() { --mDepth; }

private:
    Registry& mRegistry;
    std::string mFile;
    Problems& mProblems;
    ContentResolver* mResolver;
    std::vector<Fixup> mFixups;
    size_t mErrors = 0;
    int mOwnerObject = -1;
    int mOwnerComponent = -1;
    int mDepth = 0;
};

}  // namespace sorvi::reflect
