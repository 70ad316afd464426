#include "app/ValidateWiring.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/reflect/Node.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::app {

const std::vector<std::string> kLookedUpTags = {"Player", "Water", "Barrel", "Enemy", "Treasure", "Spawner"};
const std::vector<std::string> kLookedUpNames = {"Item Hotbar", "ItemHotbarKonti", "PaddleTarget"};

namespace {

// What one object file (a scene or a template) holds that wiring depends on.
struct FileFacts {
    std::set<std::string> tags;
    std::set<std::string> names;
    std::set<std::string> templates;  // template files it names, as an embedded object or a reference
};

void CollectObject(const reflect::Node& object, FileFacts& facts);

// Any {"template": FILE} below `node`, in object settings and component fields alike.
void CollectTemplates(const reflect::Node& node, FileFacts& facts) {
    if (node.IsObject()) {
        if (auto file = node.Find("template"); file && file->IsString()) {
            facts.templates.insert(file->AsString());
        }
        node.ForEachMember(
            [&](const std::string&, const reflect::Node& value) { CollectTemplates(value, facts); });
    } else if (node.IsArray()) {
        for (size_t i = 0; i < node.Size(); ++i) {
            CollectTemplates(node.At(i), facts);
        }
    }
}

void CollectObjects(const std::optional<reflect::Node>& list, FileFacts& facts) {
    if (list && list->IsArray()) {
        for (size_t i = 0; i < list->Size(); ++i) {
            CollectObject(list->At(i), facts);
        }
    }
}

void CollectObject(const reflect::Node& object, FileFacts& facts) {
    if (!object.IsObject()) {
        return;
    }
    if (auto tag = object.Find("tag"); tag && tag->IsString()) {
        facts.tags.insert(tag->AsString());
    }
    if (auto name = object.Find("name"); name && name->IsString()) {
        facts.names.insert(name->AsString());
    }
    CollectObjects(object.Find("children"), facts);
}

// The facts of every object file read so far, by content-relative name (empty facts for a file that
// cannot be read: the loader has reported it).
class ContentFacts {
public:
    explicit ContentFacts(std::string dir) : mDir(std::move(dir)) {}

    const FileFacts& Of(const std::string& file, bool scene) {
        auto found = mFiles.find(file);
        if (found != mFiles.end()) {
            return found->second;
        }
        FileFacts& facts = mFiles[file];
        reflect::Problems ignored;
        const std::optional<std::string> text = reflect::ReadTextFile(Path(file));
        const auto document = text ? reflect::Document::Parse(*text, file, ignored) : nullptr;
        if (document != nullptr) {
            const reflect::Node root = document->Root();
            if (scene) {
                CollectObjects(root.IsObject() ? root.Find("objects") : std::nullopt, facts);
            } else {
                CollectObject(root, facts);
            }
            CollectTemplates(root, facts);
        }
        return facts;
    }

    // The scene files a build list names.
    std::vector<std::string> ScenesOf(const std::string& buildList) const {
        std::vector<std::string> scenes;
        reflect::Problems ignored;
        const std::optional<std::string> text = reflect::ReadTextFile(Path(buildList));
        const auto document = text ? reflect::Document::Parse(*text, buildList, ignored) : nullptr;
        if (document == nullptr || !document->Root().IsObject()) {
            return scenes;
        }
        if (auto list = document->Root().Find("scenes"); list && list->IsArray()) {
            for (size_t i = 0; i < list->Size(); ++i) {
                if (list->At(i).IsString()) {
                    scenes.push_back(list->At(i).AsString());
                }
            }
        }
        return scenes;
    }

    // Everything the scenes of a build list hold, with every template they reach.
    FileFacts Reach(const std::string& buildList) {
        FileFacts all;
        std::vector<std::string> pending;
        auto take = [&](const FileFacts& facts) {
            all.tags.insert(facts.tags.begin(), facts.tags.end());
            all.names.insert(facts.names.begin(), facts.names.end());
            for (const std::string& t : facts.templates) {
                if (all.templates.insert(t).second) {
                    pending.push_back(t);
                }
            }
        };
        for (const std::string& scene : ScenesOf(buildList)) {
            take(Of(scene, true));
        }
        while (!pending.empty()) {
            const std::string file = pending.back();
            pending.pop_back();
            take(Of(file, false));
        }
        return all;
    }

    std::string Path(const std::string& file) const { return (std::filesystem::path(mDir) / file).string(); }
    std::string Label(const std::string& file) const { return mDir + "/" + file; }

private:
    std::string mDir;
    std::map<std::string, FileFacts> mFiles;
};

// Top-level .json files that name scenes: the build lists, in name order.
std::vector<std::string> BuildLists(const std::string& dir, ContentFacts& facts) {
    std::vector<std::string> lists;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".json" && !facts.ScenesOf(name).empty()) {
            lists.push_back(name);
        }
    }
    std::sort(lists.begin(), lists.end());
    return lists;
}

std::vector<std::string> TemplateFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dir) / "templates", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back("templates/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> FindUnwired(const std::string& contentDir, const std::string& buildList) {
    std::vector<std::string> warnings;
    ContentFacts facts(contentDir);
    const FileFacts reached = facts.Reach(buildList);
    const std::string where = "warning: " + facts.Label(buildList) + ": /scenes: ";
    for (const std::string& tag : kLookedUpTags) {
        if (reached.tags.count(tag) == 0) {
            warnings.push_back(where + "no object of its scenes or their templates carries the tag \"" + tag +
                               "\", which the game finds objects by");
        }
    }
    for (const std::string& name : kLookedUpNames) {
        if (reached.names.count(name) == 0) {
            warnings.push_back(where + "no object of its scenes or their templates is named \"" + name +
                               "\", which the game finds an object by");
        }
    }
    std::set<std::string> named;
    for (const std::string& list : BuildLists(contentDir, facts)) {
        const FileFacts listed = list == buildList ? reached : facts.Reach(list);
        named.insert(listed.templates.begin(), listed.templates.end());
    }
    for (const std::string& file : TemplateFiles(contentDir)) {
        if (named.count(file) == 0) {
            warnings.push_back("warning: " + facts.Label(file) +
                               ": (root): no scene of a build list names this template, directly or through "
                               "another template");
        }
    }
    return warnings;
}

}  // namespace sorvi::app
