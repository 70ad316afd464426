/*
 * Owns a scene's game objects and keeps an index from tag to objects beside them. Join gives each
 * arriving object the next place number, and every tag list stays sorted by it, which lets Unindex
 * and Retag use binary search. Changes to the index are announced to the engine. Moving an object
 * between scenes goes through Release on the old scene and Join on the new one.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace sorvi::runtime {

Scene::Scene(Engine& engine, Kind kind, std::string name, int buildIndex)
    : mEngine(engine), mKind(kind), mName(std::move(name)), mBuildIndex(buildIndex) {
    mEngine.NoteTagIndexChange();  // a scene made where a freed one stood is not the old one
}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr && &parent->GetGameObject().GetScene() != this) {
        mEngine.GetLog().Error("Object '" + name + "' cannot be created under " +
                               parent->GetGameObject().Path() +
                               " of another scene; it was created at the root");
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    Join(std::move(owned));
    if (parent != nullptr) {
        object.mTransform->Link(parent);
    }
    // Set after linking: a new object is active only in a running scene and under an active
    // parent, if it has one.
    object.mActiveInHierarchy =
        IsRunning() && (parent == nullptr || parent->GetGameObject().IsActiveInHierarchy());
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : mObjects) {
        if (o->GetTransform().GetParent() == nullptr) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

GameObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : mObjects) {
        if (o->GetTransform().GetParent() == nullptr && o->GetName() == rootName) {
            if (slash == std::string_view::npos) {
                return o.get();
            }
            // Root names may repeat, so a root without the rest of the path does not end the
            // search. For "A/B/C" each root named A is asked for "B/C".
            if (Transform* t = o->GetTransform().Find(path.substr(slash + 1))) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

const std::vector<GameObject*>& Scene::ObjectsWithTag(std::string_view tag) const {
    // Shared empty result, so that a lookup of an unknown tag adds no entry to the index. A
    // returned list belongs to the index and can change or vanish when objects join, leave or
    // change tag.
    static const std::vector<GameObject*> none;
    const auto it = mByTag.find(tag);
    return it != mByTag.end() ? it->second : none;
}

void Scene::CollectWithTags(std::span<const std::string> tags, std::vector<GameObject*>& out) const {
    out.clear();
    size_t lists = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        // A repeated tag would add its objects twice: for {a, b, a} the third entry is skipped.
        // Different tags cannot overlap, as an object is listed under its one current tag.
        if (std::find(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(i), tags[i]) !=
            tags.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;  // named before
        }
        const std::vector<GameObject*>& list = ObjectsWithTag(tags[i]);
        lists += list.empty() ? 0 : 1;
        out.insert(out.end(), list.begin(), list.end());
    }
    if (lists > 1) {
        // Each list is in place order; together they need one sort (in place: nothing allocated).
        std::sort(out.begin(), out.end(),
                  [](const GameObject* a, const GameObject* b) { return a->mPlace < b->mPlace; });
    }
}

void Scene::Join(std::unique_ptr<GameObject> object) {
    object->mScene = this;
    // An object adopted from another scene also gets a new place here, so it comes after those
    // already present.
    object->mPlace = mNextPlace++;
    mByTag[object->mTag].push_back(object.get());  // the newest place: the end of its tag's list
    mEngine.NoteTagIndexChange();
    mObjects.push_back(std::move(object));
}

// The tag is passed separately because Retag calls this when the object already carries its new
// one. The object's place must still be the one it was listed with, or the binary search misses
// it.
void Scene::Unindex(GameObject& object, const std::string& tag) {
    mEngine.NoteTagIndexChange();
    auto it = mByTag.find(tag);
    if (it == mByTag.end()) {
        return;
    }
    std::vector<GameObject*>& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), object.mPlace,
                               [](const GameObject* o, uint64_t place) { return o->mPlace < place; });
    if (at != list.end() && *at == &object) {
        list.erase(at);
    }
    if (list.empty()) {
        mByTag.erase(it);
    }
}

// Expects object.mTag to hold the new tag already. The object keeps its place, so it may land in
// the middle of the new list: place 5 goes between 2 and 7.
void Scene::Retag(GameObject& object, const std::string& oldTag) {
    Unindex(object, oldTag);
    std::vector<GameObject*>& list = mByTag[object.mTag];
    list.insert(std::upper_bound(list.begin(), list.end(), object.mPlace,
                                 [](uint64_t place, const GameObject* o) { return place < o->mPlace; }),
                &object);
    mEngine.NoteTagIndexChange();
}

// Hands ownership to the caller, or returns null when this scene does not own the object. The
// object's mScene still names this scene until Join sets it.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it =
        std::find_if(mObjects.begin(), mObjects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == mObjects.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    mObjects.erase(it);
    Unindex(object, object.mTag);
    return owned;
}

void Scene::FreeMarked() {
    mEngine.NoteTagIndexChange();
    // The index is cleaned while the marked objects still exist, because the test reads mFreeing
    // through its raw pointers.
    for (auto it = mByTag.begin(); it != mByTag.end();) {
        std::erase_if(it->second, [](const GameObject* o) { return o->mFreeing; });
        it = it->second.empty() ? mByTag.erase(it) : std::next(it);
    }
    std::erase_if(mObjects, [](const std::unique_ptr<GameObject>& o) { return o->mFreeing; });
}

void Scene::Adopt(GameObject& object) {
    if (object.mScene == this) {
        return;
    }
    // Taken before Join overwrites mScene.
    Scene& from = *object.mScene;
    if (std::unique_ptr<GameObject> owned = from.Release(object)) {
        Join(std::move(owned));
    }
    // Still valid after the move, since only the owning pointer changed hands. Children follow
    // their parent depth first, so an object with two childless children takes three consecutive
    // places, its own first.
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        Adopt(t.GetChild(i).GetGameObject());
    }
}

}  // namespace sorvi::runtime
