#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Quaternion.h"
#include "platform/runtime/Vector3.h"
#include "platform/runtime/detail/PoseStore.h"

namespace sorvi::runtime {

// Position, rotation and scale of a game object, relative to its parent. World values are composed
// through the parent chain (translate, rotate, scale at each level) when first asked after a move, and
// kept until the transform or one of its parents moves again: a transform that did not move answers
// from its cache. The local pose lives in the Engine's pose store (see detail/PoseStore.h), not in the
// component.
class Transform final : public Component {
public:
    static constexpr std::string_view kClassName = "Transform";

    // A transform outside any Engine (a probe for checks): it keeps its pose itself.
    Transform();
    // A transform whose pose lives in `poses`, which must outlive it (objects make theirs so).
    explicit Transform(detail::PoseStore& poses);
    ~Transform() override;
    Transform(const Transform&) = delete;  // copies of trees go through Engine::Instantiate

    Vector3 GetLocalPosition() const { return *mPose.position; }
    void SetLocalPosition(Vector3 p) {
        *mPose.position = p;
        MarkMoved();
    }
    Quaternion GetLocalRotation() const { return *mPose.rotation; }
    void SetLocalRotation(Quaternion q) {
        *mPose.rotation = q.Normalized();
        MarkMoved();
    }
    Vector3 GetLocalEulerAngles() const { return mPose.rotation->EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        *mPose.rotation = Quaternion::Euler(e);
        MarkMoved();
    }
    Vector3 GetLocalScale() const { return *mPose.scale; }
    void SetLocalScale(Vector3 s) {
        *mPose.scale = s;
        MarkMoved();
    }
    // Where the local pose is stored: the same addresses for this transform's whole life, for systems
    // that write many poses a frame (tweens) without a call per value. Writing there is SetLocal*
    // without the normalization (a rotation stored must be unit length) and without the cache upkeep:
    // the writer then calls NoteWrite of the Engine's pose store with the slot's index.
    const detail::PoseSlot& PoseStorage() { return mPose; }
    // Where the pose version lives (see PoseSlot::version), at the same address for the transform's
    // whole life: a system that keeps many transforms in step (physics) compares it with the value it
    // noted and skips those that did not move. It moves on at the first move after a world-pose read,
    // so note it after reading the world pose; poses noted in the store but not yet applied (see
    // PoseStore::NoteWrite) reach the children's versions at ApplyPendingWrites.
    const uint32_t& PoseVersion() const { return *mPose.version; }
    // Hands the store's noted writes to their transforms now (as the next world-pose read would).
    static void ApplyPendingWrites(detail::PoseStore& store) {
        if (store.HasNotedWrites()) {
            ApplyNotedWrites(store);
        }
    }

    Vector3 GetPosition() const { return mParent != nullptr ? World().position : *mPose.position; }
    void SetPosition(Vector3 worldPosition);
    Quaternion GetRotation() const { return mParent != nullptr ? World().rotation : *mPose.rotation; }
    void SetRotation(Quaternion worldRotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // The product of the scales up the chain (exact when no rotated parent scales unevenly).
    Vector3 GetLossyScale() const { return mParent != nullptr ? World().lossyScale : *mPose.scale; }

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }

    // Turns so that forward points at `worldPoint` and up is as close to `worldUp` as possible.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    // Rotates by Euler angles in local space (Z, then X, then Y).
    void Rotate(Vector3 eulerAngles);
    void Translate(Vector3 worldOffset) { SetPosition(GetPosition() + worldOffset); }

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return GetRotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(GetRotation()) * worldDirection;
    }

    Transform* GetParent() const { return mParent; }
    Transform& GetRoot();
    // Re-parents this transform (nullptr: to the scene root). With `worldPositionStays` the world pose
    // is kept and the local one recomputed; without it the local pose is kept. Parenting under a
    // descendant or under an object of another scene's template store is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return mChildren.size(); }
    Transform& GetChild(size_t index) const {
        SORVI_ASSERT(index < mChildren.size(), "a child index is out of range");
        return *mChildren[index];
    }
    // A descendant by "Child/Grandchild" path, or nullptr.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;

    // The own pose of a transform made outside an Engine.
    struct OwnPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
        uint32_t generation = 0;
        uint32_t version = 0;
    };

    // The world values of a transform with a parent (a root's are its local ones).
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
    };

    // The cached world pose, recomposed if this transform or a parent moved since.
    const WorldPose& World() const {
        if (mStore != nullptr && mStore->HasNotedWrites()) [[unlikely]] {
            ApplyNotedWrites(*mStore);
        }
        if (!mWorldValid) {
            Recompose();
        }
        return mWorld;
    }
    void Recompose() const;
    // The local pose changed: drops the caches of this transform and of everything under it.
    void MarkMoved() {
        if (mParent == nullptr || mWorldValid) {
            ++*mPose.version;
            mWorldValid = false;
            if (!mChildren.empty()) {
                DropChildCaches();
            }
        }
    }
    void DropChildCaches();
    // Poses written straight into the store (PoseStorage) since the last read.
    static void ApplyNotedWrites(detail::PoseStore& store);
    // Joins `parent`'s children (nullptr: stays a root), or leaves them, keeping the store's links.
    void Link(Transform* parent);
    void Unlink();
    void UpdateLinked();

    detail::PoseStore* mStore = nullptr;  // nullptr: the pose is mOwnPose
    std::unique_ptr<OwnPose> mOwnPose;
    detail::PoseSlot mPose;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    // Whether mWorld holds this transform's world pose. A transform whose cache is not valid has none
    // valid under it either, so dropping stops at the first that is already dropped.
    mutable bool mWorldValid = false;
    mutable WorldPose mWorld;
};

}  // namespace sorvi::runtime
