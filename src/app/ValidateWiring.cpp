/*
 * Reads the content's JSON files and warns where a lookup by tag or name has nothing to find, or
 * where a template file is named by nothing. FindUnwired drives it: ContentFacts turns each object
 * file into sets of tags, names, classes and template references, and its Reach follows those
 * references until no new template turns up. The result for one build list is held against the two
 * lookup tables. Then the templates reached from the build lists and from scenario `spawn` lines
 * are united and compared with the files on disk. Files that cannot be read count as empty here.
 */
#include "app/ValidateWiring.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/scenario/Script.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/TextFile.h"

namespace sorvi::app {

namespace {
// The classes whose objects find others by the tag "Player": the enemies' parts, behaviours and
// controllers, shots and breakable props.
const std::vector<std::string> kPlayerFinders = {"Musuh_Stats",
                                                 "Musuh_Nembak",
                                                 "Missile",
                                                 "SorviDevObjectSystem",
                                                 "Enemies",
                                                 "En_Ghost",
                                                 "En_Spider",
                                                 "En_Nyeruduk",
                                                 "MeleeAIControllerSorviDev",
                                                 "SimpleMeleeAIControllerSorviDev"};
}  // namespace

// Each entry pairs a tag with the classes that look for it; the tag is required only when one of
// those classes is placed. kPlayerFinders must stay defined above this table, because dynamically
// initialised variables of one source file are set up in the order of their definitions.
const std::vector<LookUp> kLookedUpTags = {
    {"Player", kPlayerFinders},       {"Water", {"CheckKail"}},        {"Barrel", {"DungeonSystem"}},
    {"Enemy", {"DungeonSystem"}},     {"Treasure", {"DungeonSystem"}}, {"Spawner", {"DungeonPaksaPindah"}},
    {"WindManager", {"GrassHandler"}}};
// The hotbar drop actions that the inventory interface offers on hotbars find both hotbars by name.
const std::vector<LookUp> kLookedUpNames = {
    {"Item Hotbar", {"Hotbar"}}, {"ItemHotbarKonti", {"Hotbar"}}, {"PaddleTarget", {"KailPancing"}}};

namespace {

// What one object file (a scene or a template) holds that wiring depends on.
struct FileFacts {
    // Sets, because only presence matters: ten objects with one tag count the same as one.
    std::set<std::string> tags;
    std::set<std::string> names;
    std::set<std::string> classes;    // component classes it places
    std::set<std::string> templates;  // template files it names, as an embedded object or a reference
};

// Declared ahead because CollectObjects and CollectObject call each other down the tree of
// children.
void CollectObject(const reflect::Node& object, FileFacts& facts);

// Any {"template": FILE} below `node`, in object settings and component fields alike, and the class of
// every component.
void CollectReferences(const reflect::Node& node, FileFacts& facts) {
    if (node.IsObject()) {
        // Only a string counts as a file name; a "template" member of another type is still walked
        // below like any other value.
        if (auto file = node.Find("template"); file && file->IsString()) {
            facts.templates.insert(file->AsString());
        }
        // Classes are read only from the entries of a "components" array, so a field that happens
        // to be called "class" elsewhere does not count as a placed component.
        if (auto components = node.Find("components"); components && components->IsArray()) {
            for (size_t i = 0; i < components->Size(); ++i) {
                const reflect::Node component = components->At(i);
                if (auto name = component.IsObject() ? component.Find("class") : std::nullopt;
                    name && name->IsString()) {
                    facts.classes.insert(name->AsString());
                }
            }
        }
        // Visits every member, including the arrays just handled, which is how references inside
        // component fields and nested children are found.
        node.ForEachMember(
            [&](const std::string&, const reflect::Node& value) { CollectReferences(value, facts); });
    } else if (node.IsArray()) {
        for (size_t i = 0; i < node.Size(); ++i) {
            CollectReferences(node.At(i), facts);
        }
    }
}

// Takes the result of Find as it is: a missing member or one that is not an array adds nothing.
void CollectObjects(const std::optional<reflect::Node>& list, FileFacts& facts) {
    if (list && list->IsArray()) {
        for (size_t i = 0; i < list->Size(); ++i) {
            CollectObject(list->At(i), facts);
        }
    }
}

// Follows only "children", unlike CollectReferences, so a "name" or "tag" inside a component's
// fields is not taken for an object's.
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

    // `scene` says how to read the root: a scene keeps its objects in an "objects" list, while a
    // template's root is itself the object. The cache is keyed by the file name alone, so a file
    // must be asked for in the same role each time. The returned reference stays valid while later
    // files are added, since a std::map does not move its elements.
    const FileFacts& Of(const std::string& file, bool scene) {
        auto found = mFiles.find(file);
        if (found != mFiles.end()) {
            return found->second;
        }
        // The entry is made before reading, so a file that fails to load is remembered as empty
        // and not tried again.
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
            // A second walk over the same root: the one above gathers tags and names, this one
            // classes and template references.
            CollectReferences(root, facts);
        }
        return facts;
    }

    // The scene files a build list names.
    std::vector<std::string> ScenesOf(const std::string& buildList) const {
        std::vector<std::string> scenes;
        reflect::Problems ignored;
        const std::optional<std::string> text = reflect::ReadTextFile(Path(buildList));
        const auto document = text ? reflect::Document::Parse(*text, buildList, ignored) : nullptr;
        // An unreadable file, or one whose root is not an object, gives an empty list. BuildLists
        // relies on this to tell build lists from other JSON files.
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
        // Nothing is spawned here, so the search starts from the scenes alone.
        std::vector<std::string> scenes = ScenesOf(buildList);
        return Reach(scenes, {});
    }

    // Everything the given scenes and templates hold, with every template they reach.
    FileFacts Reach(const std::vector<std::string>& scenes, const std::vector<std::string>& templates) {
        // A worklist search. `take` merges a file's facts into `all` and queues the templates it
        // has not met before; the loop then reads the queued files, which may queue more.
        FileFacts all;
        std::vector<std::string> pending;
        auto take = [&](const FileFacts& facts) {
            all.tags.insert(facts.tags.begin(), facts.tags.end());
            all.names.insert(facts.names.begin(), facts.names.end());
            all.classes.insert(facts.classes.begin(), facts.classes.end());
            for (const std::string& t : facts.templates) {
                // The insertion succeeds only the first time, so each template is queued once and
                // cycles end. If a scene names A, A names B and B names A, then A is queued,
                // reading A queues B, and reading B queues nothing.
                if (all.templates.insert(t).second) {
                    pending.push_back(t);
                }
            }
        };
        for (const std::string& scene : scenes) {
            take(Of(scene, true));
        }
        // Starting templates are entered in the result themselves, so a spawned template counts as
        // named even if no file refers to it.
        for (const std::string& t : templates) {
            if (all.templates.insert(t).second) {
                pending.push_back(t);
            }
        }
        while (!pending.empty()) {
            // Copied, not referenced: pop_back destroys the element, and `take` may make the
            // vector reallocate.
            const std::string file = pending.back();
            pending.pop_back();
            take(Of(file, false));
        }
        return all;
    }

    // Path is for opening files, in the platform's own form. Label is for messages and joins with
    // a forward slash everywhere, so the added separator does not vary by platform.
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
    // With the error code given, a directory that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The parse comes last in the condition, so only regular .json files are opened. A file
        // counts by its content: at least one string in its "scenes" list.
        if (entry.is_regular_file() && entry.path().extension() == ".json" && !facts.ScenesOf(name).empty()) {
            lists.push_back(name);
        }
    }
    // Directory order is unspecified; sorting gives a stable order.
    std::sort(lists.begin(), lists.end());
    return lists;
}

std::vector<std::string> TemplateFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dir) / "templates", ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Built with a forward slash, since FindUnwired compares these names as plain text
            // with the references in the content. Only files directly in templates/ are listed.
            files.push_back("templates/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The template files that the `spawn` lines of the scenarios under scenarios/ (at any depth) name.
std::vector<std::string> SpawnedTemplates(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::path(dir) / "scenarios";
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".txt") {
            continue;
        }
        const std::optional<std::string> text = reflect::ReadTextFile(it->path().string());
        if (!text) {
            continue;
        }
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            std::vector<Token> tokens;
            std::string problem;
            // A line counts when it tokenizes, has an argument and starts with the unquoted word:
            // `spawn templates/a.json` adds "templates/a.json". Lines that do not tokenize are
            // passed over.
            if (Tokenize(line, tokens, problem) && tokens.size() >= 2 && !tokens[0].quoted &&
                tokens[0].text == "spawn") {
                files.push_back(tokens[1].text);
            }
        }
    }
    // Repeated names may stay in the list; Reach drops them.
    std::sort(files.begin(), files.end());
    return files;
}

// Whether `reached` places a class of `finders`.
bool PlacesAny(const FileFacts& reached, const std::vector<std::string>& finders) {
    return std::any_of(finders.begin(), finders.end(),
                       [&](const std::string& finder) { return reached.classes.count(finder) > 0; });
}

}  // namespace

std::vector<std::string> FindUnwired(const std::string& contentDir, const std::string& buildList) {
    std::vector<std::string> warnings;
    ContentFacts facts(contentDir);
    const FileFacts reached = facts.Reach(buildList);
    const std::string where = "warning: " + facts.Label(buildList) + ": /scenes: ";
    for (const LookUp& tag : kLookedUpTags) {
        // Both halves are needed: "Water" is missed only if CheckKail is placed and no reached
        // object carries that tag. Content that never uses the finder gets no warning.
        if (PlacesAny(reached, tag.finders) && reached.tags.count(tag.key) == 0) {
            warnings.push_back(where + "no object of its scenes or their templates carries the tag \"" +
                               tag.key + "\", which the game finds objects by");
        }
    }
    for (const LookUp& name : kLookedUpNames) {
        if (PlacesAny(reached, name.finders) && reached.names.count(name.key) == 0) {
            warnings.push_back(where + "no object of its scenes or their templates is named \"" + name.key +
                               "\", which the game finds an object by");
        }
    }
    // Starts from the spawned templates and those they reach; the build lists are added below.
    std::set<std::string> named = facts.Reach({}, SpawnedTemplates(contentDir)).templates;
    for (const std::string& list : BuildLists(contentDir, facts)) {
        // The list already searched above is reused instead of being walked again.
        const FileFacts listed = list == buildList ? reached : facts.Reach(list);
        named.insert(listed.templates.begin(), listed.templates.end());
    }
    // Goes over the files on disk in name order, after the tag and name warnings, so a referenced
    // template whose file is missing is not reported by this loop.
    for (const std::string& file : TemplateFiles(contentDir)) {
        if (named.count(file) == 0) {
            warnings.push_back("warning: " + facts.Label(file) +
                               ": (root): no scene of a build list names this template, directly or through "
                               "another template, and no scenario spawns it");
        }
    }
    return warnings;
}

}  // namespace sorvi::app
