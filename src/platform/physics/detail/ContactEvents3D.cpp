#include "platform/physics/detail/World3D.h"

// Contacts: which pairs touch after a step, how they compare with the last step, and delivery.

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/ComponentType.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Guard.h"

namespace sorvi::physics::detail {

using runtime::Vector3;

namespace {

enum : int { kEnter = 0, kStay = 1, kExit = 2 };

// Bullet keeps points up to its breaking distance apart; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;  // metres

constexpr int kPrefetchAhead = 8;  // manifolds

Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Pairs and hit keys by their key: as PairState orders pairs.
template <class X, class Y>
bool KeyBefore(const X& x, const Y& y) {
    return x.a != y.a ? x.a < y.a : (x.b != y.b ? x.b < y.b : x.trigger < y.trigger);
}

// Still the same registration: alive, in the world, and joined under this id.
Collider* Live(const runtime::Ref<Collider>& ref, uint64_t id) {
    Collider* c = ref.Get();
    if (c == nullptr) {
        return nullptr;
    }
    ColliderEntry* e = c->WorldEntry();
    return (e != nullptr && e->id == id) ? c : nullptr;
}

bool Receives(const runtime::Component& c) {
    return c.IsActiveAndEnabled() && c.GetGameObject().IsActiveInHierarchy();
}

// The hook bit of a delivery: kind 0 enter, 1 stay, 2 exit.
uint32_t HookBit(bool trigger, int kind) {
    using namespace runtime;
    static constexpr uint32_t kTrigger[] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit};
    static constexpr uint32_t kCollision[] = {kHookCollisionEnter, kHookCollisionStay, kHookCollisionExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

template <class Fn>
void ForEachReceiver(runtime::GameObject& object, runtime::Log& log, const char* hook, uint32_t hookBit,
                     Fn&& fn) {
    if ((object.ComponentHooks() & hookBit) == 0) {
        return;  // no component of the object hears it
    }
    // By index: a hook may add components to its own object.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        runtime::Component& c = *components[i];
        if ((c.GetType().hooks & hookBit) == 0 || !Receives(c)) {
            continue;  // a class without the hook would run Component's empty one
        }
        runtime::Guarded(log, c, hook, [&] { fn(c); });
    }
}

}  // namespace

ColliderEntry* World3D::Resolve(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kColliderObject) {
        return static_cast<ColliderEntry*>(object.getUserPointer());
    }
    const auto* b = static_cast<const BodyEntry*>(object.getUserPointer());
    if (b->solids.empty()) {
        return nullptr;
    }
    if (!b->compound) {
        return b->solids[0];
    }
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->solids.size()) {
        return b->solids[0];
    }
    return b->solids[static_cast<size_t>(childIndex)];
}

Vector3 World3D::VelocityOf(const btCollisionObject& object) const {
    if (object.getUserIndex() == kBodyObject) {
        return static_cast<const BodyEntry*>(object.getUserPointer())->preStepVelocity;
    }
    const auto* c = static_cast<const ColliderEntry*>(object.getUserPointer());
    return c->body != nullptr ? c->body->preStepVelocity : Vector3();
}

void World3D::GatherPairs() {
    mHits.clear();
    mPoints.clear();
    const int count = mDispatcher->getNumManifolds();
    btPersistentManifold* const* manifolds = mDispatcher->getInternalManifoldPointer();
    for (int i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            // The manifolds lie apart in memory and a crowd's outgrow the cache: reading each one's
            // point count waited for memory. A hint only: near the start the first point's
            // distance; past the point cache the bodies and the count.
            const char* ahead = reinterpret_cast<const char*>(manifolds[i + kPrefetchAhead]);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE + 16);
        }
        const btPersistentManifold* m = manifolds[i];
        const int points = m->getNumContacts();
        int first = -1;
        for (int j = 0; j < points; ++j) {
            if (m->getContactPoint(j).getDistance() <= kTouchDistance) {
                first = j;
                break;
            }
        }
        if (first < 0) {
            continue;
        }
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        if (!ShouldMeet(o0, o1)) {
            continue;  // a stale manifold of a pair that no longer qualifies
        }
        const btManifoldPoint& p0 = m->getContactPoint(first);
        ColliderEntry* e0 = Resolve(o0, p0.m_index0);
        ColliderEntry* e1 = Resolve(o1, p0.m_index1);
        if (e0 == nullptr || e1 == nullptr || e0 == e1) {
            continue;
        }
        const bool swap = e1->id < e0->id;
        PairHit& hit = mHits.emplace_back();
        ColliderEntry* a = swap ? e1 : e0;
        ColliderEntry* b = swap ? e0 : e1;
        hit.pair.a = a->id;
        hit.pair.b = b->id;
        hit.pair.trigger = a->applied.trigger || b->applied.trigger;
        hit.pair.colliderA = a->ref;
        hit.pair.colliderB = b->ref;
        hit.velocityA = VelocityOf(swap ? o1 : o0);
        hit.velocityB = VelocityOf(swap ? o0 : o1);
        hit.firstPoint = static_cast<uint32_t>(mPoints.size());
        if (!hit.pair.trigger) {
            for (int j = 0; j < points && hit.pointCount < 4; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > kTouchDistance) {
                    continue;
                }
                ContactPoint& out = mPoints.emplace_back();
                ++hit.pointCount;
                out.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body1 towards body0; ours from b towards a.
                const Vector3 n = FromBt(p.m_normalWorldOnB);
                out.normal = swap ? -n : n;
                out.separation = p.getDistance();
            }
        }
        // A static collider that moved wakes the sleeping bodies it now touches.
        for (ColliderEntry* side : {a, b}) {
            ColliderEntry* other = side == a ? b : a;
            if (side->moved && side->body == nullptr && other->body != nullptr && !other->body->kinematic &&
                !other->body->body->isActive()) {
                other->body->body->activate(true);
            }
        }
    }
    mOrder.clear();
    for (size_t h = 0; h < mHits.size(); ++h) {
        const PairState& p = mHits[h].pair;
        mOrder.push_back({p.a, p.b, p.trigger, static_cast<uint32_t>(h)});
    }
    // By the pair's key alone, as PairState orders pairs.
    std::sort(mOrder.begin(), mOrder.end(), KeyBefore<HitKey, HitKey>);
    // One pair per collider pair: a body against a compound can bring several manifolds.
    mOrder.erase(std::unique(mOrder.begin(), mOrder.end(),
                             [](const HitKey& x, const HitKey& y) {
                                 return x.a == y.a && x.b == y.b && x.trigger == y.trigger;
                             }),
                 mOrder.end());

    // Compare with the last step: both lists are sorted.
    mEvents.clear();
    mExits.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < mPrevious.size() || j < mOrder.size()) {
        // By the keys in mOrder, which lie in order, rather than the hits they point at.
        if (j == mOrder.size() || (i < mPrevious.size() && KeyBefore(mPrevious[i], mOrder[j]))) {
            mExits.push_back(mPrevious[i++]);
            mEvents.push_back({kExit, mExits.size() - 1});
        } else if (i == mPrevious.size() || KeyBefore(mOrder[j], mPrevious[i])) {
            mEvents.push_back({kEnter, mOrder[j++].hit});
        } else {
            mEvents.push_back({kStay, mOrder[j++].hit});
            ++i;
        }
    }
    mPrevious.clear();
    for (const HitKey& k : mOrder) {
        mPrevious.push_back(mHits[k.hit].pair);
    }
}

void World3D::DeliverTrigger(int kind, Collider& receiver, Collider& other) {
    const char* hook =
        kind == kEnter ? "OnTriggerEnter" : (kind == kStay ? "OnTriggerStay" : "OnTriggerExit");
    ForEachReceiver(receiver.GetGameObject(), mLog, hook, HookBit(true, kind), [&](runtime::Component& c) {
        if (kind == kEnter) {
            c.OnTriggerEnter(other);
        } else if (kind == kStay) {
            c.OnTriggerStay(other);
        } else {
            c.OnTriggerExit(other);
        }
    });
}

void World3D::DeliverCollision(int kind, Collider& receiver, Collider& other, const PairHit* hit,
                               bool receiverIsA) {
    const uint32_t hookBit = HookBit(false, kind);
    if ((receiver.GetGameObject().ComponentHooks() & hookBit) == 0) {
        return;  // nobody to build the event for
    }
    Collision& col = mScratch;
    col.collider = &other;
    col.gameObject = &other.GetGameObject();
    col.rigidbody = other.GetAttachedRigidbody();
    col.contacts.clear();
    col.relativeVelocity = Vector3();
    if (hit != nullptr) {
        col.relativeVelocity =
            receiverIsA ? hit->velocityA - hit->velocityB : hit->velocityB - hit->velocityA;
        for (int k = 0; k < hit->pointCount; ++k) {
            ContactPoint p = mPoints[hit->firstPoint + static_cast<size_t>(k)];
            p.normal = receiverIsA ? p.normal : -p.normal;
            p.thisCollider = &receiver;
            p.otherCollider = &other;
            col.contacts.push_back(p);
        }
    }
    // Deliveries never nest (exits caused by hooks wait in mLeaveExits), so the scratch stays put.
    const Collision& event = col;
    const char* hook =
        kind == kEnter ? "OnCollisionEnter" : (kind == kStay ? "OnCollisionStay" : "OnCollisionExit");
    ForEachReceiver(receiver.GetGameObject(), mLog, hook, hookBit, [&](runtime::Component& c) {
        if (kind == kEnter) {
            c.OnCollisionEnter(event);
        } else if (kind == kStay) {
            c.OnCollisionStay(event);
        } else {
            c.OnCollisionExit(event);
        }
    });
}

void World3D::DeliverEvents() {
    // Hooks cannot step the world, so these lists stay as they are while hooks run; a hook that makes
    // a collider leave only edits mPrevious and queues its exits.
    ++mDelivering;
    const uint64_t pairsEnded = mPairsEnded;
    for (const Event& e : mEvents) {
        const PairState& pair = e.kind == kExit ? mExits[e.index] : mHits[e.index].pair;
        const PairHit* hit = e.kind == kExit ? nullptr : &mHits[e.index];
        {
            // Most pairs of a crowd have nobody listening on either side: passed over at once. No
            // hook runs for them, so nothing a hook does can differ.
            Collider* a = Live(pair.colliderA, pair.a);
            Collider* b = Live(pair.colliderB, pair.b);
            if (a == nullptr || b == nullptr) {
                continue;
            }
            const uint32_t heard = a->GetGameObject().ComponentHooks() | b->GetGameObject().ComponentHooks();
            if ((heard & HookBit(pair.trigger, e.kind)) == 0) {
                continue;
            }
        }
        for (int side = 0; side < 2; ++side) {
            // Checked before each side: the first side's hooks may have removed either collider.
            Collider* a = Live(pair.colliderA, pair.a);
            Collider* b = Live(pair.colliderB, pair.b);
            if (a == nullptr || b == nullptr) {
                break;
            }
            if (e.kind != kExit && mPairsEnded != pairsEnded &&
                !std::binary_search(mPrevious.begin(), mPrevious.end(), pair)) {
                break;  // the pair was ended by a hook (one side left and rejoined)
            }
            Collider& receiver = side == 0 ? *a : *b;
            Collider& other = side == 0 ? *b : *a;
            if (pair.trigger) {
                DeliverTrigger(e.kind, receiver, other);
            } else {
                DeliverCollision(e.kind, receiver, other, hit, side == 0);
            }
        }
        FlushLeaveExits();
    }
    --mDelivering;
}

void World3D::FlushLeaveExits() {
    while (!mLeaveExits.empty()) {
        const LeaveExit exit = mLeaveExits.front();
        mLeaveExits.erase(mLeaveExits.begin());
        DeliverLeaveExit(exit);
    }
}

void World3D::DeliverLeaveExit(const LeaveExit& exit) {
    Collider* gone = exit.leaving.Get();
    if (gone == nullptr) {
        return;
    }
    const PairState& p = exit.pair;
    const bool leavingIsA = p.a == exit.leavingId;
    Collider* partner = leavingIsA ? Live(p.colliderB, p.b) : Live(p.colliderA, p.a);
    if (partner == nullptr || partner->GetGameObject().IsMarkedForDestruction()) {
        return;
    }
    if (p.trigger) {
        DeliverTrigger(kExit, *partner, *gone);
    } else {
        DeliverCollision(kExit, *partner, *gone, nullptr, !leavingIsA);
    }
}

void World3D::DeliverLeave(ColliderEntry& leaving) {
    // Every pair the leaving collider was in ends now; its partners hear of it at once, while the
    // leaving collider still exists to be named.
    std::vector<PairState> ended;
    std::erase_if(mPrevious, [&](const PairState& p) {
        if (p.a == leaving.id || p.b == leaving.id) {
            ended.push_back(p);
            return true;
        }
        return false;
    });
    mPairsEnded += ended.size();
    for (const PairState& p : ended) {
        mLeaveExits.push_back({p, leaving.id, leaving.ref});
    }
    if (mDelivering == 0) {
        ++mDelivering;
        FlushLeaveExits();
        --mDelivering;
    }
}

}  // namespace sorvi::physics::detail
