/*
 * Turns content files into checked objects: templates, assets, scenes, data files and the build
 * list that ties them together. Each file collects problems of its own; if there are some, they go
 * to the sink of the outermost load and the file that asked gets a short follow-on refusal.
 * Templates and assets are cached by file name, failures included, while scenes are parsed anew
 * for each request. LoadBuildList must succeed before InstallBuildList hands the scenes to the
 * engine; scenes whose parsing was put off are then named and parsed through callbacks into this
 * object.
 */
#include "platform/reflect/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/reflect/Registry.h"
#include "platform/reflect/SceneName.h"
#include "platform/reflect/TextFile.h"
#include "platform/reflect/TreeReader.h"

namespace sorvi::reflect {

namespace {
// Content names are relative paths that stay inside the content directory.
bool SafeName(const std::string& file) {
    // Whole-name refusals come first: an empty name, an absolute path, a backslash, which
    // separates directories on Windows, and an embedded NUL, where a C string would end early.
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos ||
        file.find('\0') != std::string::npos) {
        return false;
    }
    std::string_view rest(file);
    while (true) {
        const size_t slash = rest.find('/');
        // For the last part `slash` is npos and substr takes all that remains. "a/b.json" passes
        // as "a" then "b.json"; "a//b" stops at the empty part and "a/../b" at "..".
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (slash == std::string_view::npos || slash + 1 == rest.size()) {
            return true;  // a trailing '/' ends the name (it then names no file)
        }
        rest.remove_prefix(slash + 1);
    }
}

std::string NotInside(const std::string& file) {
    return "'" + file + "' is not a file name inside the content directory";
}

// Runs `fn` with `sink` as the place nested loads report to, unless an outer call already set one.
template <class Fn>
auto WithSink(Problems*& slot, Problems& sink, Fn fn) {
    Problems* outer = slot;
    if (outer == nullptr) {
        slot = &sink;
    }
    auto result = fn();
    // Only the call that filled the slot empties it. `sink` belongs to that call's caller, so the
    // slot must not keep pointing at it once the load is over.
    if (outer == nullptr) {
        slot = nullptr;
    }
    return result;
}
}  // namespace

ContentLibrary::ContentLibrary(runtime::Engine& engine)
    : mEngine(engine), mRegistry(engine.GetService<Registry>()) {
}

void ContentLibrary::SetDirectory(std::string directory) {
    mDirectory = std::move(directory);
    mLabel = mDirectory;
    // Read and Exists prefer a reader when one is set, so dropping it is what sends them back to
    // the disk.
    mReader = nullptr;
}

void ContentLibrary::SetReader(FileReader reader, std::string label) {
    mReader = std::move(reader);
    mLabel = std::move(label);
}

std::string ContentLibrary::Label(const std::string& file) const {
    // The label serves messages, not opening files: label "content" and file "a.json" give
    // "content/a.json".
    return mLabel.empty() ? file : mLabel + "/" + file;
}

std::optional<std::string> ContentLibrary::Read(const std::string& file, std::string& problem,
                                                size_t limit) const {
    // The name is checked ahead of both sources, so a reader is not asked for a refused name
    // either.
    if (!SafeName(file)) {
        problem = NotInside(file);
        return std::nullopt;
    }
    // `limit` applies to disk reads alone. A reader hands over whatever text it has, so callers
    // cannot take the result to be at most `limit` long.
    if (mReader) {
        auto text = mReader(file);
        if (!text) {
            problem = "file '" + file + "' not found";
        }
        return text;
    }
    const std::filesystem::path path = std::filesystem::path(mDirectory) / file;
    std::optional<std::string> text = ReadTextFile(path.string(), limit);
    if (!text) {
        std::error_code ec;
        // The read has already failed; this only picks the wording. The error_code overload keeps
        // the query from throwing.
        problem = std::filesystem::is_regular_file(path, ec) ? "file '" + file + "' cannot be read"
                                                             : "file '" + file + "' not found";
    }
    return text;
}

bool ContentLibrary::Exists(const std::string& file, std::string& problem) const {
    if (!SafeName(file)) {
        problem = NotInside(file);
        return false;
    }
    std::error_code ec;
    // A reader has no cheaper question than fetching the text, so here the whole file is fetched
    // and thrown away.
    if (mReader ? !mReader(file).has_value()
                : !std::filesystem::is_regular_file(std::filesystem::path(mDirectory) / file, ec)) {
        problem = "file '" + file + "' not found";
        return false;
    }
    return true;
}

void ContentLibrary::Refuse(Problems&& own, const std::string& what, const std::string& file,
                            Refusal& refusal) {
    // The details go to the sink once, under the file they belong to. The asker receives a
    // FollowOn refusal, which lets top-level loads tell it from a problem still to be reported.
    if (mSink != nullptr) {
        mSink->Append(std::move(own));
    }
    refusal.kind = ProblemKind::FollowOn;
    refusal.message = what + " '" + file + "' has problems (reported for its own file)";
}

// --- Templates -------------------------------------------------------------------------------------

ContentLibrary::TemplateEntry* ContentLibrary::EnsureTemplate(const std::string& file, Refusal& refusal) {
    // The cache has three states: no entry means not yet tried, nullopt means tried and found bad,
    // a value means ready. A bad file is neither read nor reported in detail a second time.
    if (auto it = mTemplates.find(file); it != mTemplates.end()) {
        if (!it->second) {
            refusal = {ProblemKind::FollowOn,
                       "template '" + file + "' has problems (reported for its own file)"};
            return nullptr;
        }
        return &*it->second;
    }
    // Catches cycles. If A contains B and B contains A, the inner request for A finds no cache
    // entry yet but finds A in this set, and is refused instead of recursing without end.
    if (mLoadingTemplates.count(file) != 0) {
        refusal = {ProblemKind::Reference, "template '" + file + "' contains itself"};
        return nullptr;
    }
    std::string readProblem;
    auto text = Read(file, readProblem);
    // A file that cannot be read is not cached, so every reference to it gets its own full message
    // and a later request tries again.
    if (!text) {
        refusal = {ProblemKind::Reference, "missing template: " + readProblem};
        return nullptr;
    }
    Problems own;
    auto doc = Document::Parse(*text, Label(file), own);
    auto tree = std::make_unique<ObjectTree>();
    if (doc) {
        // Must be in place before ReadObject, because reading can come back here for nested
        // templates through the context, which holds this library.
        mLoadingTemplates.insert(file);
        ReadContext ctx(mRegistry, Label(file), own, this);
        TreeReader reader(ctx);
        reader.ReadObject(doc->Root(), -1, *tree);
        // References are resolved after the whole tree has been read, as they may point at objects
        // further down; a tree that is not sound skips the step.
        if (reader.TreeSound()) {
            reader.Resolve(*tree);
        }
        mLoadingTemplates.erase(file);
    }
    if (!own.Empty()) {
        // The failure is stored before `own` is moved away, so later requests end at the cache
        // test.
        mTemplates[file] = std::nullopt;
        Refuse(std::move(own), "template", file, refusal);
        return nullptr;
    }
    TemplateEntry entry;
    // Build runs before `tree` is moved into the entry on the next statement; the other way round
    // the pointer would be null here. Just one object was read at the top level, so the front one
    // is the template's root.
    entry.root = runtime::Ref<runtime::GameObject>(*tree->Build(mEngine.GetTemplateStore()).front());
    entry.tree = std::move(tree);
    return &*(mTemplates[file] = std::move(entry));
}

runtime::GameObject* ContentLibrary::Template(const std::string& file, Refusal& refusal) {
    TemplateEntry* entry = EnsureTemplate(file, refusal);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->root.Get() == nullptr) {
        // The engine refuses to destroy templates; should one be gone all the same, build it again
        // from its checked tree rather than hand out a dead root.
        entry->root =
            runtime::Ref<runtime::GameObject>(*entry->tree->Build(mEngine.GetTemplateStore()).front());
    }
    return entry->root.Get();
}

const ObjectTree* ContentLibrary::TemplateTree(const std::string& file, Refusal& refusal) {
    const TemplateEntry* entry = EnsureTemplate(file, refusal);
    // The tree stays owned by the cache entry; the caller gets a view of it.
    return entry != nullptr ? entry->tree.get() : nullptr;
}

runtime::GameObject* ContentLibrary::LoadTemplate(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> runtime::GameObject* {
        Refusal refusal;
        runtime::GameObject* root = Template(file, refusal);
        // A FollowOn refusal is not added, since the file's own problems went to the sink when it
        // was read. A repeated request for a bad file thus returns null and adds no line, so
        // callers should test the result.
        if (root == nullptr && refusal.kind != ProblemKind::FollowOn) {
            problems.Add(Label(file), "", refusal.message, refusal.kind);
        }
        return root;
    });
}

// --- Assets ----------------------------------------------------------------------------------------

const ContentLibrary::AssetEntry* ContentLibrary::EnsureAsset(const std::string& file, Refusal& refusal) {
    // Works like the template cache, with nullopt for a file already found bad.
    if (auto it = mAssets.find(file); it != mAssets.end()) {
        if (!it->second) {
            refusal = {ProblemKind::FollowOn,
                       "asset '" + file + "' has problems (reported for its own file)"};
            return nullptr;
        }
        return &*it->second;
    }
    std::string readProblem;
    auto text = Read(file, readProblem);
    if (!text) {
        refusal = {ProblemKind::Reference, "missing asset: " + readProblem};
        return nullptr;
    }
    Problems own;
    AssetEntry entry;
    if (auto doc = Document::Parse(*text, Label(file), own)) {
        ReadContext ctx(mRegistry, Label(file), own, this);
        const Node root = doc->Root();
        const auto kind = root.Find("kind");
        const auto data = root.Find("data");
        // The checks run from the outside in and stop at the first that fails, since each one
        // needs what the previous one established.
        if (!root.IsObject()) {
            ctx.Error(root, "expected an object {\"kind\": ..., \"data\": ...}, found " + root.TypeName());
        } else if (!kind || !kind->IsString()) {
            // Points at the "kind" node if there is one of the wrong type, and at the whole object
            // if it is missing.
            ctx.Error(kind ? *kind : root, kind ? "expected an asset kind name, found " + kind->TypeName()
                                                : std::string("missing \"kind\""));
        } else if (!data) {
            ctx.Error(root, "missing \"data\"");
        } else {
            // An unknown key does not stop the load: the data is still read, so one run reports
            // its problems too. The asset is refused in the end because `own` is not empty.
            root.ForEachMember([&](const std::string& key, const Node& child) {
                if (key != "kind" && key != "data") {
                    ctx.Error(child, "unknown key '" + key + "'; an asset file has \"kind\" and \"data\"");
                }
            });
            const AssetKindInfo* info = mRegistry.FindAssetKind(kind->AsString());
            if (info == nullptr) {
                std::string names;
                for (const std::string& n : mRegistry.AssetKindNames()) {
                    names += (names.empty() ? "" : ", ") + n;
                }
                ctx.Error(*kind, "unknown asset kind '" + kind->AsString() + "'; known kinds: " + names);
            } else {
                entry.asset = info->load(*data, ctx);
                entry.type = info->type;
                entry.kind = info->name;
                // A loader may return null without saying why. Adding a problem here keeps a null
                // asset from being cached as a good one.
                if (entry.asset == nullptr && own.Empty()) {
                    ctx.Error(*data, "the " + info->name + " could not be read");
                }
            }
        }
    }
    if (!own.Empty()) {
        mAssets[file] = std::nullopt;
        Refuse(std::move(own), "asset", file, refusal);
        return nullptr;
    }
    return &*(mAssets[file] = std::move(entry));
}

std::shared_ptr<void> ContentLibrary::Asset(const std::string& file, std::type_index type, Refusal& refusal) {
    const AssetEntry* entry = EnsureAsset(file, refusal);
    if (entry == nullptr) {
        return nullptr;
    }
    // Callers cast the returned `void` pointer to their own type without a check, so this
    // comparison is what keeps an asset of one kind from being used as another.
    if (entry->type != type) {
        const AssetKindInfo* wanted = mRegistry.FindAssetKind(type);
        // `wanted` is null when the requested C++ type has no registered asset kind; the message
        // then says "other kind".
        refusal = {ProblemKind::Reference, "asset '" + file + "' is a " + entry->kind + ", expected a " +
                                               (wanted ? wanted->name : "other kind")};
        return nullptr;
    }
    return entry->asset;
}

std::shared_ptr<void> ContentLibrary::LoadAsset(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> std::shared_ptr<void> {
        Refusal refusal;
        // No type is asked for here, so an asset of whatever kind is accepted.
        const AssetEntry* entry = EnsureAsset(file, refusal);
        if (entry == nullptr && refusal.kind != ProblemKind::FollowOn) {
            problems.Add(Label(file), "", refusal.message, refusal.kind);
        }
        return entry != nullptr ? entry->asset : nullptr;
    });
}

void ContentLibrary::LoadFolder(const std::string& folder, bool templates, Problems& problems) {
    // A reader answers for single names and cannot list a folder, so there is nothing to walk.
    if (mReader) {
        return;
    }
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(mDirectory) / folder;
    // A folder that does not exist is no problem; content may simply have none of that sort.
    if (!std::filesystem::is_directory(dir, ec)) {
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // Looks at this folder alone, not at subfolders, and the extension must match in lower
        // case.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // The name is built relative to the content directory, the form in which files refer
            // to each other, so both share one cache entry.
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());  // directory order is not stable; reports must be
    // The results are not kept here: the calls fill the caches and gather problems, and one bad
    // file does not stop the rest.
    for (const std::string& file : files) {
        if (templates) {
            LoadTemplate(file, problems);
        } else {
            LoadAsset(file, problems);
        }
    }
}

// --- Scenes, data files and the build list ---------------------------------------------------------

std::unique_ptr<SceneEntry> ContentLibrary::ReadScene(const std::string& file, Refusal& refusal) {
    std::string readProblem;
    // Scenes have no cache: each call reads and parses again, and the caller owns the result.
    auto text = Read(file, readProblem);
    if (!text) {
        refusal = {ProblemKind::Reference, "missing scene: " + readProblem};
        return nullptr;
    }
    return ParseScene(file, *text, refusal);
}

std::unique_ptr<SceneEntry> ContentLibrary::ParseScene(const std::string& file, const std::string& text,
                                                       Refusal& refusal) {
    // The text comes in as an argument so that ReadSceneName can pass on what it has already read.
    Problems own;
    auto entry = std::make_unique<SceneEntry>();
    entry->file = file;
    entry->tree = std::make_unique<ObjectTree>();
    if (auto doc = Document::Parse(text, Label(file), own)) {
        ReadContext ctx(mRegistry, Label(file), own, this);
        TreeReader reader(ctx);
        const Node root = doc->Root();
        if (!root.IsObject()) {
            ctx.Error(root,
                      "expected an object {\"scene\": name, \"objects\": [...]}, found " + root.TypeName());
        } else {
            const auto name = root.Find("scene");
            // A bad name is reported, but the objects are still read, so their problems show up in
            // the same run.
            if (!name || !name->IsString() || name->AsString().empty()) {
                ctx.Error(name ? *name : root,
                          name ? "expected a non-empty scene name, found " + name->TypeName()
                               : std::string("missing \"scene\" (the scene's name)"));
            } else {
                entry->name = name->AsString();
            }
            // Turns false only if "objects" is present and not an array. A scene without that key
            // keeps an empty tree and is not a problem for it.
            bool objectsSound = true;
            root.ForEachMember([&](const std::string& key, const Node& child) {
                if (key == "scene") {
                    return;
                }
                if (key != "objects") {
                    ctx.Error(child, "unknown key '" + key + "'; a scene file has \"scene\" and \"objects\"");
                } else if (!child.IsArray()) {
                    ctx.Error(child, "expected an array of objects, found " + child.TypeName());
                    objectsSound = false;
                } else {
                    for (size_t i = 0; i < child.Size(); ++i) {
                        reader.ReadObject(child.At(i), -1, *entry->tree);
                    }
                }
            });
            // Runs after the member walk, when all top-level objects are in the tree, because one
            // object may refer to a later one.
            if (objectsSound && reader.TreeSound()) {
                reader.Resolve(*entry->tree);
            }
        }
    }
    if (!own.Empty()) {
        Refuse(std::move(own), "scene", file, refusal);
        return nullptr;
    }
    return entry;
}

std::unique_ptr<SceneEntry> ContentLibrary::ReadScene(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> std::unique_ptr<SceneEntry> {
        Refusal refusal;
        auto entry = ReadScene(file, refusal);
        // As in LoadTemplate, only a refusal that has not been reported in detail is added.
        if (!entry && refusal.kind != ProblemKind::FollowOn) {
            problems.Add(Label(file), "", refusal.message, refusal.kind);
        }
        return entry;
    });
}

const SceneEntry* ContentLibrary::LoadScene(const std::string& file, Problems& problems) {
    auto entry = ReadScene(file, problems);
    if (!entry) {
        return nullptr;
    }
    // The list holds unique_ptrs, so the returned pointer survives further additions. It ends when
    // LoadBuildList clears the list.
    mScenes.push_back(std::move(entry));
    return mScenes.back().get();
}

std::shared_ptr<void> ContentLibrary::ReadDataFile(const DataFileKindInfo& kind, const std::string& file,
                                                   Refusal& refusal) {
    std::string readProblem;
    auto text = Read(file, readProblem);
    if (!text) {
        refusal = {ProblemKind::Reference, "missing " + kind.key + " file: " + readProblem};
        return nullptr;
    }
    Problems own;
    std::shared_ptr<void> data;
    if (auto doc = Document::Parse(*text, Label(file), own)) {
        data = kind.read(doc->Root(), Label(file), own);
        // Makes sure that null data comes with a problem, so the test below refuses it and callers
        // do not receive null without a reason.
        if (data == nullptr && own.Empty()) {
            own.Add(Label(file), "", "the " + kind.key + " file could not be read");
        }
    }
    if (!own.Empty()) {
        Refuse(std::move(own), kind.key + " file", file, refusal);
        return nullptr;
    }
    return data;
}

void ContentLibrary::LoadDataFiles(const DataFileKindInfo& kind, const Node& value, ReadContext& ctx,
                                   std::vector<DataFileEntry>& into) {
    // Handles one file name. An error is placed on the name's node in the build list, and the
    // other names are still read.
    auto one = [&](const Node& name) {
        if (!name.IsString()) {
            ctx.Error(name, "expected a file name, found " + name.TypeName());
            return;
        }
        Refusal refusal;
        if (auto data = ReadDataFile(kind, name.AsString(), refusal)) {
            // Keeps a pointer to `kind`, which therefore has to outlive the entry until
            // InstallBuildList has used it.
            into.push_back({&kind, name.AsString(), std::move(data)});
        } else {
            ctx.Error(name, refusal.message, refusal.kind);
        }
    };
    if (!kind.many) {
        one(value);
    } else if (!value.IsArray()) {
        ctx.Error(value, "expected an array of file names, found " + value.TypeName());
    } else {
        for (size_t i = 0; i < value.Size(); ++i) {
            one(value.At(i));
        }
    }
}

bool ContentLibrary::LoadBuildList(const std::string& file, Problems& problems, SceneParsing parsing) {
    return WithSink(mSink, problems, [&]() -> bool {
        // The previous list goes first, so a load that fails leaves no scenes and InstallBuildList
        // returns false. The new lists are gathered in locals and moved in at the very end.
        mScenes.clear();
        mDataFiles.clear();
        mBuildListLoaded = false;
        // `problems` may already hold items from earlier loads, so success means that the count
        // did not grow, not that it is zero.
        const size_t before = problems.Items().size();
        std::string problem;
        auto text = Read(file, problem);
        if (!text) {
            problems.Add(Label(file), "", problem, ProblemKind::Reference);
            return false;
        }
        auto doc = Document::Parse(*text, Label(file), problems);
        if (!doc) {
            return false;
        }
        ReadContext ctx(mRegistry, Label(file), problems, this);
        const Node root = doc->Root();
        if (!root.IsObject()) {
            ctx.Error(root,
                      "expected an object {\"scenes\": [...], \"start\": index}, found " + root.TypeName());
            return false;
        }
        std::vector<std::unique_ptr<SceneEntry>> scenes;
        std::vector<DataFileEntry> dataFiles;
        std::optional<Node> start;
        std::vector<std::pair<const DataFileKindInfo*, Node>> named;  // read after the scenes
        root.ForEachMember([&](const std::string& key, const Node& child) {
            if (key == "start") {
                // Only noted here: its range depends on the number of scenes, and the keys may
                // come in either order.
                start = child;
            } else if (const DataFileKindInfo* kind = mRegistry.FindDataFileKind(key)) {
                named.emplace_back(kind, child);
            } else if (key != "scenes") {
                std::string keys = "\"scenes\", \"start\"";
                for (const DataFileKindInfo& k : mRegistry.DataFileKinds()) {
                    keys += ", \"" + k.key + "\"";
                }
                ctx.Error(child, "unknown key '" + key + "'; a build list has " + keys);
            }
        });
        const auto list = root.Find("scenes");
        if (!list) {
            ctx.Error(root, "missing \"scenes\" (the scene files, in build-index order)");
        } else if (!list->IsArray() || list->Size() == 0) {
            ctx.Error(*list, "expected a non-empty array of scene files, found " +
                                 (list->IsArray() ? std::string("an empty one") : list->TypeName()));
        } else {
            // Parsed later: every scene but the start one, when the start index is sound.
            std::optional<size_t> startIndex;
            // With three scenes and start 1, scene 1 is parsed now and scenes 0 and 2 later. With
            // start 7 `startIndex` stays empty, all three are parsed now, and the bad index is
            // reported further down.
            if (parsing == SceneParsing::WhenFirstLoaded) {
                // Leaving out "start" means index 0.
                const auto index = start ? start->AsInt64() : std::optional<int64_t>(0);
                if ((!start || start->IsInteger()) && index && *index >= 0 &&
                    *index < static_cast<int64_t>(list->Size())) {
                    startIndex = static_cast<size_t>(*index);
                }
            }
            for (size_t i = 0; i < list->Size(); ++i) {
                const Node item = list->At(i);
                if (!item.IsString()) {
                    ctx.Error(item, "expected a scene file name, found " + item.TypeName());
                    continue;
                }
                Refusal refusal;
                std::unique_ptr<SceneEntry> scene;
                if (startIndex && i != *startIndex) {
                    // Its name is read when first needed: start-up does not read the file.
                    std::string problem;
                    // Parsing can wait, but a missing file is still found at load time. The entry
                    // made here has neither name nor tree, which is how later steps recognise it.
                    if (Exists(item.AsString(), problem)) {
                        scene = std::make_unique<SceneEntry>();
                        scene->file = item.AsString();
                    } else {
                        refusal = {ProblemKind::Reference, "missing scene: " + problem};
                    }
                } else {
                    scene = ReadScene(item.AsString(), refusal);
                }
                if (!scene) {
                    ctx.Error(item, refusal.message, refusal.kind);
                    continue;
                }
                // Scenes put off have an empty name and skip the comparison; SceneName makes it
                // once their name is read.
                for (size_t j = 0; j < scenes.size() && !scene->name.empty(); ++j) {
                    if (scenes[j] && scenes[j]->name == scene->name) {
                        ctx.Error(item, "scene name '" + scene->name + "' is also the name of /scenes/" +
                                            std::to_string(j) + "; scene names must differ");
                    }
                }
                // Every skipped item above has reported a problem, so in a load that succeeds the
                // position in `scenes` equals the build index.
                scenes.push_back(std::move(scene));
            }
        }
        if (start) {
            const auto index = start->AsInt64();
            if (!start->IsInteger() || !index) {
                ctx.Error(*start, "expected a build index, found " + start->TypeName());
            } else if (list && list->IsArray() &&
                       (*index < 0 || *index >= static_cast<int64_t>(list->Size()))) {
                ctx.Error(*start, "build index " + std::to_string(*index) + " is outside the " +
                                      std::to_string(list->Size()) + " scenes");
            } else {
                mStart = static_cast<int>(*index);
            }
        }
        for (const auto& [kind, value] : named) {
            LoadDataFiles(*kind, value, ctx, dataFiles);
        }
        // The point of commitment: up to here only locals were filled, and a single new problem
        // discards them all.
        if (problems.Items().size() != before) {
            return false;
        }
        mScenes = std::move(scenes);
        mDataFiles = std::move(dataFiles);
        mBuildListFile = file;
        mBuildListLoaded = true;
        return true;
    });
}

bool ContentLibrary::InstallBuildList() {
    if (!mBuildListLoaded) {
        return false;
    }
    std::vector<runtime::BuildEntry> entries;
    for (size_t i = 0; i < mScenes.size(); ++i) {
        SceneEntry* scene = mScenes[i].get();
        // The scene manager builds a scene only once its prepare step parsed it.
        runtime::BuildEntry entry{scene->name, [scene](runtime::Scene& s) {
                                      if (scene->tree) {
                                          scene->tree->Build(s);
                                      }
                                  }};
        // Only a scene not parsed yet needs the step. It goes by index, which holds because scenes
        // are appended and not reordered.
        if (!scene->tree) {
            entry.prepare = [this, i] { return PrepareScene(i); };
        }
        if (scene->name.empty()) {
            entry.readName = [this, i] { return SceneName(i); };
        }
        entries.push_back(std::move(entry));
    }
    mEngine.GetScenes().SetBuildList(std::move(entries));
    // Data files go into their services once per load: adding the same quests twice would clash.
    std::vector<DataFileEntry> dataFiles = std::move(mDataFiles);
    mDataFiles.clear();
    for (const DataFileEntry& data : dataFiles) {
        data.kind->install(mEngine, data.data, Label(data.file));
    }
    return true;
}

bool ContentLibrary::PrepareScene(size_t index) {
    SceneEntry& scene = *mScenes.at(index);
    // Parsed already, either by an earlier call or by SceneName when it had to parse the file for
    // its name.
    if (scene.tree) {
        return true;
    }
    Problems problems;
    std::unique_ptr<SceneEntry> parsed = ReadScene(scene.file, problems);
    if (!parsed) {
        // This runs when a scene is needed, with no caller's Problems to fill, so the lines go to
        // the engine's log and the scene manager just gets false.
        for (const std::string& line : problems.Lines()) {
            mEngine.GetLog().Error(line);
        }
        return false;
    }
    scene.tree = std::move(parsed->tree);  // under the name read before
    return true;
}

std::optional<std::string> ContentLibrary::SceneName(size_t index) {
    SceneEntry& scene = *mScenes.at(index);
    // The name is read once and then kept; an empty name stands for not yet read.
    if (!scene.name.empty()) {
        return scene.name;
    }
    Problems problems;
    const std::string pointer = "/scenes/" + std::to_string(index);
    Refusal refusal;
    std::unique_ptr<SceneEntry> read =
        WithSink(mSink, problems, [&] { return ReadSceneName(scene.file, refusal); });
    if (!read) {
        // Reported at the scene's place in the build list, for example "/scenes/2", in addition to
        // details from the scene file itself.
        problems.Add(Label(mBuildListFile), pointer, refusal.message, refusal.kind);
    } else {
        for (size_t j = 0; j < mScenes.size(); ++j) {
            // Scenes whose name is still unread hold an empty one here and are compared when their
            // own turn comes, so a clash is found by the later of the two.
            if (j != index && mScenes[j]->name == read->name) {
                problems.Add(Label(mBuildListFile), pointer,
                             "scene name '" + read->name + "' is also the name of /scenes/" +
                                 std::to_string(j) + "; scene names must differ");
            }
        }
    }
    // On failure the entry keeps its empty name, so a later call reads the file and logs the
    // problems again.
    if (!problems.Empty()) {
        for (const std::string& line : problems.Lines()) {
            mEngine.GetLog().Error(line);
        }
        return std::nullopt;
    }
    scene.name = read->name;
    // Set only if the file had to be parsed in full. Keeping the tree spares PrepareScene a second
    // read.
    if (read->tree) {
        scene.tree = std::move(read->tree);  // parsed to read its name
    }
    return scene.name;
}

std::unique_ptr<SceneEntry> ContentLibrary::ReadSceneName(const std::string& file, Refusal& refusal) {
    // A scene file names itself first: its first bytes are all that is read for the name, whatever its
    // size.
    constexpr size_t kNameBytes = 4096;
    std::string readProblem;
    auto text = Read(file, readProblem, kNameBytes);
    std::optional<std::string> name = text ? PeekSceneName(*text) : std::nullopt;
    // A text shorter than the limit is already the whole file, so reading again could not help: a
    // 900-byte file without a name goes straight to ParseScene.
    if (text && !name && text->size() >= kNameBytes) {
        text = Read(file, readProblem);  // the name may come later: the whole file decides
        name = text ? PeekSceneName(*text) : std::nullopt;
    }
    if (!text) {
        refusal = {ProblemKind::Reference, "missing scene: " + readProblem};
        return nullptr;
    }
    if (!name) {
        // The full parse has the last word. It either explains what is wrong, or finds the name
        // after all and returns an entry with its tree.
        return ParseScene(file, *text, refusal);  // its problems are reported now
    }
    // Name and file but no tree: the caller takes the name, and the objects wait for PrepareScene.
    auto entry = std::make_unique<SceneEntry>();
    entry->name = std::move(*name);
    entry->file = file;
    return entry;
}

}  // namespace sorvi::reflect
