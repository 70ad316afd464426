#pragma once
#include <functional>
#include <limits>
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
// file (and its name, once read).
struct SceneEntry {
    std::string name;  // empty until read
    std::string file;
    std::unique_ptr<ObjectTree> tree;  // null until parsed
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
    // when anything had a problem: nothing is installed then. WhenFirstLoaded only checks now that each
    // other scene's file is there (a missing file is a problem now); its name is read from the file's
    // start when first needed (SceneName), and the file is read whole and parsed, with the templates
    // and assets it names, on its first load request (PrepareScene).
    bool LoadBuildList(const std::string& file, Problems& problems,
                       SceneParsing parsing = SceneParsing::WithTheBuildList);
    // Puts the loaded build list into the engine's scene manager and each data file into the service
    // its kind fills (once per load); false when none is loaded.
    bool InstallBuildList();
    int StartIndex() const { return mStart; }
    const std::vector<std::unique_ptr<SceneEntry>>& Scenes() const { return mScenes; }

    // Reads and parses scene `index` of the installed build list if it is not yet: false, with each
    // problem written to the log as an error line, when it has problems or its file is gone (it is then
    // read again at the next request, reporting them again). The scene keeps the name read before.
    bool PrepareScene(size_t index);
    // The name of scene `index`, read from the start of its file if not yet known: nullopt, with each
    // problem written as an error line (worded as a whole check words it), when the file is gone, the
    // name is that of another scene, or the name cannot be read plainly (the file is then parsed, to
    // say why). Asked again, it reads again.
    std::optional<std::string> SceneName(size_t index);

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
    // The file's text (at most `limit` bytes from its start), or nullopt with `problem` set (unsafe
    // name, or not found).
    std::optional<std::string> Read(const std::string& file, std::string& problem,
                                    size_t limit = std::numeric_limits<size_t>::max()) const;
    // Whether the file is there (Read's checks without reading), or false with `problem` set.
    bool Exists(const std::string& file, std::string& problem) const;
    // Moves a refused file's own problems to the sink and sets the follow-on note for those naming it.
    void Refuse(Problems&& own, const std::string& what, const std::string& file, Refusal& refusal);
    TemplateEntry* EnsureTemplate(const std::string& file, Refusal& refusal);
    const AssetEntry* EnsureAsset(const std::string& file, Refusal& refusal);
    std::unique_ptr<SceneEntry> ReadScene(const std::string& file, Refusal& refusal);
    // The same, with the file's problems (its own, or its being missing) put into `problems`.
    std::unique_ptr<SceneEntry> ReadScene(const std::string& file, Problems& problems);
    // The scene's file and the name at the start of its text, to be parsed later (ParseScene now when
    // the name is not plain to read, so that its problems are reported).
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
    std::string mBuildListFile;
    int mStart = 0;
    bool mBuildListLoaded = false;
};

}  // namespace sorvi::reflect
