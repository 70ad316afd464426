#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/reflect/ObjectTree.h"
#include "platform/reflect/Problems.h"
#include "platform/reflect/ReadContext.h"
#include "platform/runtime/Engine.h"

namespace sorvi::reflect {

class Registry;
struct DataFileKindInfo;

// A scene of the build list: checked (with its tree), or, loaded to be parsed when first loaded, its
// file's text with the name read from it.
struct SceneEntry {
    std::string name;
    std::string file;
    std::unique_ptr<ObjectTree> tree;  // null until parsed
    std::string text;                  // the file's text while it is not parsed
};

// When the scenes of a build list other than the start scene are parsed: all with the build list
// (`sorvi validate`, so every problem is found), or each when it is first loaded (the program, so that
// start-up does not grow with the build list).
enum class SceneParsing { WithTheBuildList, WhenFirstLoaded };

// The game's data files of one Engine: the build list, scenes, templates (loaded into the engine's
// template store), assets, and the data files of the kinds packages register (the item database,
// quests, tables), all named from the build list. Every file is parsed under the same rules and
// checked whole before any of it is used; a file with a problem is refused and each problem is
// reported as "<file>: <JSON pointer>: <problem>". Files are named relative to the content directory
// ("scenes/Demo.json"); names that leave it are refused.
class ContentLibrary final : public runtime::Service, private ContentResolver {
public:
    explicit ContentLibrary(runtime::Engine& engine);

    using FileReader = std::function<std::optional<std::string>(const std::string& file)>;
    // Files are read from this directory, which also prefixes file names in messages.
    void SetDirectory(std::string directory);
    // Files come from `reader` instead (tests); `label` prefixes file names in messages.
    void SetReader(FileReader reader, std::string label);

    // Loads the build list ({"scenes": [files], "start": index, "<data kind>": file or [files]}),
    // every scene in it with the templates and assets they name, and every data file it names. False
    // when anything had a problem: nothing is installed then. WhenFirstLoaded reads the other scenes'
    // files and names now (a missing file or a clash of names is a problem now) and parses each, with
    // the templates and assets it names, on its first load request (PrepareScene); a scene whose name
    // cannot be read without parsing it is parsed now.
    bool LoadBuildList(const std::string& file, Problems& problems,
                       SceneParsing parsing = SceneParsing::WithTheBuildList);
    // Puts the loaded build list into the engine's scene manager and each data file into the service
    // its kind fills (once per load); false when none is loaded.
    bool InstallBuildList();
    int StartIndex() const { return mStart; }
    const std::vector<std::unique_ptr<SceneEntry>>& Scenes() const { return mScenes; }

    // Parses scene `index` of the installed build list if it is not yet: false, with each problem
    // written to the log as an error line, when it has problems (it is then parsed again at the next
    // request, reporting them again).
    bool PrepareScene(size_t index);

    // Single files (and everything they name); null when the file had a problem.
    const SceneEntry* LoadScene(const std::string& file, Problems& problems);
    runtime::GameObject* LoadTemplate(const std::string& file, Problems& problems);
    std::shared_ptr<void> LoadAsset(const std::string& file, Problems& problems);
    // Loads every .json file directly under `folder` of the content directory as a template
    // ("templates") or an asset ("assets"): how `sorvi validate` reaches files nothing names yet.
    void LoadFolder(const std::string& folder, bool templates, Problems& problems);

private:
    struct TemplateEntry {
        std::unique_ptr<ObjectTree> tree;
        runtime::Ref<runtime::GameObject> root;  // in the engine's template store
    };
    struct DataFileEntry {
        const DataFileKindInfo* kind = nullptr;
        std::string file;
        std::shared_ptr<void> data;
    };
    struct AssetEntry {
        std::shared_ptr<void> asset;
        std::type_index type = std::type_index(typeid(void));
        std::string kind;
    };

    // ContentResolver
    runtime::GameObject* Template(const std::string& file, Refusal& refusal) override;
    const ObjectTree* TemplateTree(const std::string& file, Refusal& refusal) override;
    std::shared_ptr<void> Asset(const std::string& file, std::type_index type, Refusal& refusal) override;

    std::string Label(const std::string& file) const;
    // The file's text, or nullopt with `problem` set (unsafe name, or not found).
    std::optional<std::string> Read(const std::string& file, std::string& problem) const;
    // Moves a refused file's own problems to the sink and sets the follow-on note for those naming it.
    void Refuse(Problems&& own, const std::string& what, const std::string& file, Refusal& refusal);
    TemplateEntry* EnsureTemplate(const std::string& file, Refusal& refusal);
    const AssetEntry* EnsureAsset(const std::string& file, Refusal& refusal);
    std::unique_ptr<SceneEntry> ReadScene(const std::string& file, Refusal& refusal);
    // The scene's file and name, its text kept to be parsed later (ParseScene when the name is not
    // plain to read).
    std::unique_ptr<SceneEntry> ReadSceneName(const std::string& file, Refusal& refusal);
    std::unique_ptr<SceneEntry> ParseScene(const std::string& file, const std::string& text,
                                           Refusal& refusal);
    std::shared_ptr<void> ReadDataFile(const DataFileKindInfo& kind, const std::string& file,
                                       Refusal& refusal);
    // The data files named under one key of the build list.
    void LoadDataFiles(const DataFileKindInfo& kind, const Node& value, ReadContext& ctx,
                       std::vector<DataFileEntry>& into);

    runtime::Engine& mEngine;
    Registry& mRegistry;
    std::string mDirectory = "content";
    FileReader mReader;
    std::string mLabel = "content";
    Problems* mSink = nullptr;  // where nested loads report, during a public call
    std::map<std::string, std::optional<TemplateEntry>> mTemplates;  // nullopt: refused
    std::map<std::string, std::optional<AssetEntry>> mAssets;
    std::set<std::string> mLoadingTemplates;  // to refuse templates that contain themselves
    std::vector<std::unique_ptr<SceneEntry>> mScenes;
    std::vector<DataFileEntry> mDataFiles;
    int mStart = 0;
    bool mBuildListLoaded = false;
};

}  // namespace sorvi::reflect
