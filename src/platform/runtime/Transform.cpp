/*
 * Composes world poses from local ones and keeps the cached results right as poses and parents
 * change. World setters convert their value through the parent and store it as a local one;
 * MarkMoved then drops the caches below, and the next world read rebuilds them from the parent
 * down. Link and Unlink change the tree itself, and SetParent wraps them with its checks, the move
 * between scenes and the activation refresh.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace sorvi::runtime {

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN: (4, 3, 5) divided by (2, 0, 1) is
// (2, 0, 5).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

// The slot points into the heap-held OwnPose, so the rest of the class reads a pose the same way
// with or without a store.
Transform::Transform() : mOwnPose(std::make_unique<OwnPose>()) {
    mPose = {&mOwnPose->position,   &mOwnPose->rotation, &mOwnPose->scale,
             &mOwnPose->generation, &mOwnPose->version,  0};
}

Transform::Transform(detail::PoseStore& poses) : mStore(&poses), mPose(poses.Allocate(this)) {
}

Transform::~Transform() {
    if (mStore != nullptr) {
        mStore->Free(mPose);
    }
}

// Scales, rotates and moves at this level, then hands the result up. With position (1, 0, 0),
// scale 2 and no rotation, the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 result = *mPose.position + *mPose.rotation * Vector3::Scale(*mPose.scale, p);
    return mParent != nullptr ? mParent->TransformPoint(result) : result;
}

// Undoes the levels from the root down, and within each level the move, the rotation and then the
// scale: 7 goes back to (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = mParent != nullptr ? mParent->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(*mPose.rotation) * (inParent - *mPose.position), *mPose.scale);
}

// Needs a parent; World() is reached just for transforms that have one. Reading the parent's
// rotation first makes a non-root parent's cache valid, which keeps the rule that no valid cache
// sits under a dropped one.
void Transform::Recompose() const {
    // The same steps, in the same order, as composing through the chain at each read.
    const Quaternion parentRotation = mParent->GetRotation();
    const Vector3 parentScale = mParent->GetLossyScale();
    mWorld.rotation = (parentRotation * *mPose.rotation).Normalized();
    mWorld.lossyScale = Vector3::Scale(parentScale, *mPose.scale);
    mWorld.position = mParent->TransformPoint(*mPose.position);
    mWorldValid = true;
}

// A child already dropped returns at once, so moving a root repeatedly with no reads in between
// costs no more than its direct children.
void Transform::DropChildCaches() {
    for (Transform* child : mChildren) {
        child->MarkMoved();
    }
}

void Transform::ApplyNotedWrites(detail::PoseStore& store) {
    store.TakeNotedWrites([](Transform& t) { t.MarkMoved(); });
}

void Transform::UpdateLinked() {
    if (mStore != nullptr) {
        mStore->SetLinked(mPose.index, mParent != nullptr || !mChildren.empty());
    }
}

// Expects a transform without a parent: it does not leave an old parent's child list, so SetParent
// calls Unlink first.
void Transform::Link(Transform* parent) {
    mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(this);
        parent->UpdateLinked();
    }
    UpdateLinked();
    MarkMoved();
}

void Transform::Unlink() {
    if (mParent != nullptr) {
        std::erase(mParent->mChildren, this);
        mParent->UpdateLinked();
        // Cleared before MarkMoved, which then counts as a root's move and raises the version even
        // if the cache was already dropped.
        mParent = nullptr;
    }
    UpdateLinked();
    MarkMoved();
}

void Transform::SetPosition(Vector3 worldPosition) {
    *mPose.position = mParent != nullptr ? mParent->InverseTransformPoint(worldPosition) : worldPosition;
    MarkMoved();
}

void Transform::SetRotation(Quaternion worldRotation) {
    *mPose.rotation =
        (mParent != nullptr ? Quaternion::Inverse(mParent->GetRotation()) * worldRotation : worldRotation)
            .Normalized();
    MarkMoved();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - GetPosition();
    if (direction.SqrMagnitude() < 1e-12f) {
        return;  // looking at itself: keep the current facing
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(Vector3 eulerAngles) {
    // The new turn is multiplied on the right, so it goes about the object's own axes; on the left
    // it would use the parent's.
    SetLocalRotation(GetLocalRotation() * Quaternion::Euler(eulerAngles));
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->mParent != nullptr) {
        t = t->mParent;
    }
    return *t;
}

// A transform counts as a child of itself, which lets SetParent refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->mParent) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// An empty path gives this transform itself. The first child with a matching name is taken without
// going back: if two children are named "A" and just the second has a "B", "A/B" finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->mChildren) {
            if (child->GetGameObject().GetName() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent) {
        return;
    }
    GameObject& self = GetGameObject();
    // A loop in the parent chain would keep GetRoot and the recursive pose functions from ending.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        GetEngine().GetLog().Error(self.Path() + ": cannot be parented under its own descendant " +
                                   parent->GetGameObject().Path());
        return;
    }
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &self.GetScene() &&
        (parent->GetGameObject().GetScene().IsTemplateStore() || self.GetScene().IsTemplateStore())) {
        GetEngine().GetLog().Error(self.Path() +
                                   ": cannot be parented across a template and a running scene");
        return;
    }
    // Read before Unlink, because afterwards the old parent no longer counts and these would
    // return the local values.
    const Vector3 worldPosition = GetPosition();
    const Quaternion worldRotation = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    Unlink();
    Link(parent);
    GetEngine().NoteHierarchyChange();
    // With no new parent the object becomes a root of the scene it is already in.
    if (parent != nullptr) {
        parent->GetGameObject().GetScene().Adopt(self);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent scaled by 4 is stored as 0.5.
        SetLocalScale(parent != nullptr ? SafeDivide(worldScale, parent->GetLossyScale()) : worldScale);
    }
    // Comes last, so that whatever it sets off finds the new parent, scene and pose in place.
    GetEngine().RefreshActivation(self);
}

}  // namespace sorvi::runtime
