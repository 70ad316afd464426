#include "platform/reflect/ContentLibrary.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/reflect/Registry.h"
#include "platform/reflect/TextFile.h"
#include "platform/reflect/TreeReader.h"

namespace sorvi::reflect {

namespace {
// Content names are relative paths that stay inside the content directory.
bool SafeName(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos ||
        file.find('\0') != std::string::npos) {
        return false;
    }
    std::stringstream parts(file);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

// Runs `fn` with `sink` as the place nested loads report to, unless an outer call already set one.
template <class Fn>
auto WithSink(Problems*& slot, Problems& sink, Fn fn) {
    Problems* outer = slot;
    if (outer == nullptr) {
        slot = &sink;
    }
    auto result = fn();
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
    mReader = nullptr;
}

void ContentLibrary::SetReader(FileReader reader, std::string label) {
    mReader = std::move(reader);
    mLabel = std::move(label);
}

std::string ContentLibrary::Label(const std::string& file) const {
    return mLabel.empty() ? file : mLabel + "/" + file;
}

std::optional<std::string> ContentLibrary::Read(const std::string& file, std::string& problem) const {
    if (!SafeName(file)) {
        problem = "'" + file + "' is not a file name inside the content directory";
        return std::nullopt;
    }
    if (mReader) {
        auto text = mReader(file);
        if (!text) {
            problem = "file '" + file + "' not found";
        }
        return text;
    }
    const std::filesystem::path path = std::filesystem::path(mDirectory) / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        problem = "file '" + file + "' not found";
        return std::nullopt;
    }
    std::optional<std::string> text = ReadTextFile(path.string());
    if (!text) {
        problem = "file '" + file + "' cannot be read";
    }
    return text;
}

// --- Templates -------------------------------------------------------------------------------------

ContentLibrary::TemplateEntry* ContentLibrary::EnsureTemplate(const std::string& file, std::string& problem) {
    if (auto it = mTemplates.find(file); it != mTemplates.end()) {
        if (!it->second) {
            problem = "template '" + file + "' has problems (reported for its own file)";
            return nullptr;
        }
        return &*it->second;
    }
    if (mLoadingTemplates.count(file) != 0) {
        problem = "template '" + file + "' contains itself";
        return nullptr;
    }
    std::string readProblem;
    auto text = Read(file, readProblem);
    if (!text) {
        problem = "missing template: " + readProblem;
        return nullptr;
    }
    Problems own;
    auto doc = Document::Parse(*text, Label(file), own);
    auto tree = std::make_unique<ObjectTree>();
    if (doc) {
        mLoadingTemplates.insert(file);
        ReadContext ctx(mRegistry, Label(file), own, this);
        TreeReader reader(ctx);
        reader.ReadObject(doc->Root(), -1, *tree);
        if (own.Empty()) {
            reader.Resolve(*tree);
        }
        mLoadingTemplates.erase(file);
    }
    if (!own.Empty()) {
        if (mSink != nullptr) {
            mSink->Append(std::move(own));
        }
        mTemplates[file] = std::nullopt;
        problem = "template '" + file + "' has problems (reported for its own file)";
        return nullptr;
    }
    TemplateEntry entry;
    entry.root = runtime::Ref<runtime::GameObject>(*tree->Build(mEngine.GetTemplateStore()).front());
    entry.tree = std::move(tree);
    return &*(mTemplates[file] = std::move(entry));
}

runtime::GameObject* ContentLibrary::Template(const std::string& file, std::string& problem) {
    TemplateEntry* entry = EnsureTemplate(file, problem);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->root.Get() == nullptr) {
        // The engine refuses to destroy templates; should one be gone all the same, build it again
        // from its checked tree rather than hand out a dead root.
        entry->root = runtime::Ref<runtime::GameObject>(*entry->tree->Build(mEngine.GetTemplateStore()).front());
    }
    return entry->root.Get();
}

const ObjectTree* ContentLibrary::TemplateTree(const std::string& file, std::string& problem) {
    const TemplateEntry* entry = EnsureTemplate(file, problem);
    return entry != nullptr ? entry->tree.get() : nullptr;
}

runtime::GameObject* ContentLibrary::LoadTemplate(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> runtime::GameObject* {
        std::string problem;
        runtime::GameObject* root = Template(file, problem);
        if (root == nullptr && problem.rfind("template '", 0) != 0) {
            problems.Add(Label(file), "", problem);
        }
        return root;
    });
}

// --- Assets ----------------------------------------------------------------------------------------

const ContentLibrary::AssetEntry* ContentLibrary::EnsureAsset(const std::string& file, std::string& problem) {
    if (auto it = mAssets.find(file); it != mAssets.end()) {
        if (!it->second) {
            problem = "asset '" + file + "' has problems (reported for its own file)";
            return nullptr;
        }
        return &*it->second;
    }
    std::string readProblem;
    auto text = Read(file, readProblem);
    if (!text) {
        problem = "missing asset: " + readProblem;
        return nullptr;
    }
    Problems own;
    AssetEntry entry;
    if (auto doc = Document::Parse(*text, Label(file), own)) {
        ReadContext ctx(mRegistry, Label(file), own, this);
        const Node root = doc->Root();
        const auto kind = root.Find("kind");
        const auto data = root.Find("data");
        if (!root.IsObject()) {
            ctx.Error(root, "expected an object {\"kind\": ..., \"data\": ...}, found " + root.TypeName());
        } else if (!kind || !kind->IsString()) {
            ctx.Error(kind ? *kind : root, kind ? "expected an asset kind name, found " + kind->TypeName()
                                                : std::string("missing \"kind\""));
        } else if (!data) {
            ctx.Error(root, "missing \"data\"");
        } else {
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
                if (entry.asset == nullptr && own.Empty()) {
                    ctx.Error(*data, "the " + info->name + " could not be read");
                }
            }
        }
    }
    if (!own.Empty()) {
        if (mSink != nullptr) {
            mSink->Append(std::move(own));
        }
        mAssets[file] = std::nullopt;
        problem = "asset '" + file + "' has problems (reported for its own file)";
        return nullptr;
    }
    return &*(mAssets[file] = std::move(entry));
}

std::shared_ptr<void> ContentLibrary::Asset(const std::string& file, std::type_index type,
                                            std::string& problem) {
    const AssetEntry* entry = EnsureAsset(file, problem);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->type != type) {
        const AssetKindInfo* wanted = mRegistry.FindAssetKind(type);
        problem = "asset '" + file + "' is a " + entry->kind + ", expected a " +
                  (wanted ? wanted->name : "other kind");
        return nullptr;
    }
    return entry->asset;
}

std::shared_ptr<void> ContentLibrary::LoadAsset(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> std::shared_ptr<void> {
        std::string problem;
        const AssetEntry* entry = EnsureAsset(file, problem);
        if (entry == nullptr && problem.rfind("asset '", 0) != 0) {
            problems.Add(Label(file), "", problem);
        }
        return entry != nullptr ? entry->asset : nullptr;
    });
}

void ContentLibrary::LoadFolder(const std::string& folder, bool templates, Problems& problems) {
    if (mReader) {
        return;
    }
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(mDirectory) / folder;
    if (!std::filesystem::is_directory(dir, ec)) {
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(folder + "/" + entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());  // directory order is not stable; reports must be
    for (const std::string& file : files) {
        if (templates) {
            LoadTemplate(file, problems);
        } else {
            LoadAsset(file, problems);
        }
    }
}

// --- Scenes and the build list ---------------------------------------------------------------------

std::unique_ptr<SceneEntry> ContentLibrary::ReadScene(const std::string& file, std::string& problem) {
    std::string readProblem;
    auto text = Read(file, readProblem);
    if (!text) {
        problem = "missing scene: " + readProblem;
        return nullptr;
    }
    Problems own;
    auto entry = std::make_unique<SceneEntry>();
    entry->file = file;
    entry->tree = std::make_unique<ObjectTree>();
    if (auto doc = Document::Parse(*text, Label(file), own)) {
        ReadContext ctx(mRegistry, Label(file), own, this);
        TreeReader reader(ctx);
        const Node root = doc->Root();
        if (!root.IsObject()) {
            ctx.Error(root,
                      "expected an object {\"scene\": name, \"objects\": [...]}, found " + root.TypeName());
        } else {
            const auto name = root.Find("scene");
            if (!name || !name->IsString() || name->AsString().empty()) {
                ctx.Error(name ? *name : root,
                          name ? "expected a non-empty scene name, found " + name->TypeName()
                               : std::string("missing \"scene\" (the scene's name)"));
            } else {
                entry->name = name->AsString();
            }
            root.ForEachMember([&](const std::string& key, const Node& child) {
                if (key == "scene") {
                    return;
                }
                if (key != "objects") {
                    ctx.Error(child, "unknown key '" + key + "'; a scene file has \"scene\" and \"objects\"");
                } else if (!child.IsArray()) {
                    ctx.Error(child, "expected an array of objects, found " + child.TypeName());
                } else {
                    for (size_t i = 0; i < child.Size(); ++i) {
                        reader.ReadObject(child.At(i), -1, *entry->tree);
                    }
                }
            });
            if (own.Empty()) {
                reader.Resolve(*entry->tree);
            }
        }
    }
    if (!own.Empty()) {
        if (mSink != nullptr) {
            mSink->Append(std::move(own));
        }
        problem = "scene '" + file + "' has problems (reported for its own file)";
        return nullptr;
    }
    return entry;
}

const SceneEntry* ContentLibrary::LoadScene(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> const SceneEntry* {
        std::string problem;
        auto entry = ReadScene(file, problem);
        if (!entry) {
            if (problem.rfind("scene '", 0) != 0) {
                problems.Add(Label(file), "", problem);
            }
            return nullptr;
        }
        mScenes.push_back(std::move(entry));
        return mScenes.back().get();
    });
}

bool ContentLibrary::LoadBuildList(const std::string& file, Problems& problems) {
    return WithSink(mSink, problems, [&]() -> bool {
        mScenes.clear();
        mBuildListLoaded = false;
        const size_t before = problems.Count();
        std::string problem;
        auto text = Read(file, problem);
        if (!text) {
            problems.Add(Label(file), "", problem);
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
        std::optional<Node> start;
        root.ForEachMember([&](const std::string& key, const Node& child) {
            if (key == "start") {
                start = child;
            } else if (key != "scenes") {
                ctx.Error(child, "unknown key '" + key + "'; a build list has \"scenes\" and \"start\"");
            }
        });
        const auto list = root.Find("scenes");
        if (!list) {
            ctx.Error(root, "missing \"scenes\" (the scene files, in build-index order)");
        } else if (!list->IsArray() || list->Size() == 0) {
            ctx.Error(*list, "expected a non-empty array of scene files, found " +
                                 (list->IsArray() ? std::string("an empty one") : list->TypeName()));
        } else {
            for (size_t i = 0; i < list->Size(); ++i) {
                const Node item = list->At(i);
                if (!item.IsString()) {
                    ctx.Error(item, "expected a scene file name, found " + item.TypeName());
                    continue;
                }
                std::string sceneProblem;
                auto scene = ReadScene(item.AsString(), sceneProblem);
                if (!scene) {
                    ctx.Error(item, sceneProblem);
                    continue;
                }
                for (size_t j = 0; j < scenes.size(); ++j) {
                    if (scenes[j] && scenes[j]->name == scene->name) {
                        ctx.Error(item, "scene name '" + scene->name + "' is also the name of /scenes/" +
                                            std::to_string(j) + "; scene names must differ");
                    }
                }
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
        if (problems.Count() != before) {
            return false;
        }
        mScenes = std::move(scenes);
        mBuildListLoaded = true;
        return true;
    });
}

bool ContentLibrary::InstallBuildList() {
    if (!mBuildListLoaded) {
        return false;
    }
    std::vector<runtime::BuildEntry> entries;
    for (const auto& scene : mScenes) {
        const ObjectTree* tree = scene->tree.get();
        entries.push_back({scene->name, [tree](runtime::Scene& s) { tree->Build(s); }});
    }
    mEngine.GetScenes().SetBuildList(std::move(entries));
    return true;
}

}  // namespace sorvi::reflect
