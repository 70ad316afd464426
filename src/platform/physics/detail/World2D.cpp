/*
 * Mirrors game objects into a Box2D world and reports trigger contacts back to their components.
 * Colliders and a Rigidbody2D join into one record per object, and Rebuild turns that record into
 * one b2Body, static unless a Rigidbody2D is present, with a fixture per collider. Step pushes
 * changed shapes, settings and poses into Box2D, advances it once, writes the moved bodies back to
 * their transforms, then compares the touching sensor pairs with those of the step before to raise
 * enter, stay and exit. Fixtures point back at collider records, so a record must outlive its
 * fixture.
 */
#include "platform/physics/detail/World2D.h"

// Sections: records; joining and leaving; building bodies; the step; trigger contacts.

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::physics::detail {

using runtime::Quaternion;
using runtime::Vector2;
using runtime::Vector3;

namespace {

enum : int { kEnter = 0, kStay = 1, kExit = 2 };
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kMinimumSize = 1e-4f;

// The object's turn about world z, in radians.
float AngleOf(const runtime::Transform& t) {
    return t.GetRotation().EulerAngles().z * kDegToRad;
}

// Resolves a pair's side only while that same joining still stands. A collider that left has no
// entry, and one that left and joined again has a new id, so an event recorded for id 4 never
// reaches the same component rejoined as id 9.
Collider2D* Live(const runtime::Ref<Collider2D>& ref, uint64_t id) {
    Collider2D* c = ref.Get();
    if (c == nullptr) {
        return nullptr;
    }
    const Collider2DEntry* e = c->WorldEntry();
    return (e != nullptr && e->id == id) ? c : nullptr;
}

Collider2DEntry* EntryOf(b2Fixture& f) {
    return reinterpret_cast<Collider2DEntry*>(f.GetUserData().pointer);
}

}  // namespace

// ---- records -------------------------------------------------------------------------------------------

World2D::World2D(runtime::Engine& e)
    : engine(e), mLog(e.GetLog()), mWorld(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
}

// Components may outlive the world, so the links of those still alive are cleared. The ref is
// tested before the raw pointer is followed, because a component that is gone leaves that pointer
// dangling.
World2D::~World2D() {
    for (auto& o : mObjects) {
        for (auto& c : o->colliders) {
            if (c->ref) {
                c->collider->mLink.Set(nullptr);
            }
        }
        if (o->rigidbodyRef) {
            o->rigidbody->mLink.Set(nullptr);
        }
    }
    mObjects.clear();
    mWorld.reset();  // frees every body
}

Vector2 World2D::GetGravity() const {
    const b2Vec2 g = mWorld->GetGravity();
    return {g.x, g.y};
}

void World2D::SetGravity(Vector2 g) {
    mWorld->SetGravity(b2Vec2(g.x, g.y));
    // Box2D does not apply gravity to sleeping bodies: a body resting on a floor would stay put
    // under the new gravity until something else woke it.
    for (b2Body* b = mWorld->GetBodyList(); b != nullptr; b = b->GetNext()) {
        b->SetAwake(true);
    }
}

size_t World2D::BodyCount() const {
    return static_cast<size_t>(mWorld->GetBodyCount());
}

// Finds or makes the object's record. Records sit behind unique_ptr, so the reference returned
// here, and the owner pointers taken from it, survive growth of mObjects.
Object2DEntry& World2D::EntryFor(runtime::GameObject& object) {
    if (auto it = mByObject.find(&object); it != mByObject.end()) {
        return *it->second;
    }
    auto entry = std::make_unique<Object2DEntry>();
    entry->object = &object;
    Object2DEntry& ref = *entry;
    mObjects.push_back(std::move(entry));
    mByObject.emplace(&object, &ref);
    return ref;
}

// Frees the record once it has neither a Rigidbody2D nor colliders; the caller's reference is dead
// after that. The map entry goes first because its key is read from the record that the next line
// destroys.
void World2D::DropIfEmpty(Object2DEntry& entry) {
    if (entry.rigidbody != nullptr || !entry.colliders.empty()) {
        return;
    }
    Unbuild(entry);
    mByObject.erase(entry.object);
    std::erase_if(mObjects, [&](const std::unique_ptr<Object2DEntry>& o) { return o.get() == &entry; });
}

// ---- joining and leaving -------------------------------------------------------------------------------

void World2D::JoinCollider(Collider2D& collider) {
    if (collider.mLink.Get() != nullptr) {
        return;
    }
    Object2DEntry& owner = EntryFor(collider.GetGameObject());
    auto c = std::make_unique<Collider2DEntry>();
    c->collider = &collider;
    c->ref = collider;
    // Ids rise and are not reused, so they give pairs a stable order and tell a rejoined collider
    // from its earlier self.
    c->id = mNextId++;
    c->owner = &owner;
    collider.mLink.Set(c.get());
    owner.colliders.push_back(std::move(c));
    Rebuild(owner);
}

void World2D::LeaveCollider(Collider2D& collider) {
    Collider2DEntry* c = collider.mLink.Get();
    if (c == nullptr) {
        return;
    }
    Object2DEntry& owner = *c->owner;
    Unbuild(owner);
    collider.mLink.Set(nullptr);
    // Keeps the record alive after it has left the object's list: Rebuild must no longer see it,
    // yet DeliverLeave still reads its id and ref.
    std::unique_ptr<Collider2DEntry> held;
    for (auto& p : owner.colliders) {
        if (p.get() == c) {
            held = std::move(p);
        }
    }
    std::erase(owner.colliders, nullptr);
    Rebuild(owner);
    DeliverLeave(*held);
    DropIfEmpty(owner);
}

void World2D::JoinBody(Rigidbody2D& rb) {
    if (rb.mLink.Get() != nullptr) {
        return;
    }
    Object2DEntry& owner = EntryFor(rb.GetGameObject());
    if (owner.rigidbody != nullptr) {
        mLog.Error(rb.Describe() +
                   ": the object already has a Rigidbody2D in the world; this one is ignored");
        return;
    }
    // The static body of the object's colliders goes first: taking it down with the Rigidbody2D
    // already set would store its zero velocity as the body's own.
    Unbuild(owner);
    owner.rigidbody = &rb;
    owner.rigidbodyRef = rb;
    rb.mLink.Set(&owner);
    Rebuild(owner);
}

void World2D::LeaveBody(Rigidbody2D& rb) {
    Object2DEntry* owner = rb.mLink.Get();
    if (owner == nullptr) {
        return;
    }
    // Comes before the links are cleared, since Unbuild stores the body's velocity in the
    // Rigidbody2D through them. The colliders then come back on a static body.
    Unbuild(*owner);
    rb.mLink.Set(nullptr);
    owner->rigidbody = nullptr;
    owner->rigidbodyRef = nullptr;
    Rebuild(*owner);
    DropIfEmpty(*owner);
}

// ---- building bodies -----------------------------------------------------------------------------------

void World2D::Unbuild(Object2DEntry& entry) {
    if (entry.body == nullptr) {
        return;
    }
    // The velocity is saved in the component, from where Rebuild gives it to the next body, so
    // changing a collider's size in flight does not stop the object. The ref guards against
    // writing to a component that no longer exists.
    if (entry.rigidbody != nullptr && entry.rigidbodyRef) {
        const b2Vec2 v = entry.body->GetLinearVelocity();
        entry.rigidbody->mVelocity = {v.x, v.y};
    }
    mWorld->DestroyBody(entry.body);  // with its fixtures and contacts
    entry.body = nullptr;
    for (auto& c : entry.colliders) {
        c->fixture = nullptr;
    }
}

// Replaces the body with one made from the current transform and collider fields. What was used is
// recorded in the entry, and Step compares against it to notice later changes. Touching pairs are
// remembered by collider id, not by fixture, so a pair still touching after a rebuild goes on as a
// stay.
void World2D::Rebuild(Object2DEntry& entry) {
    Unbuild(entry);
    if (entry.rigidbody == nullptr && entry.colliders.empty()) {
        return;
    }
    const runtime::Transform& t = entry.object->GetTransform();
    const Vector3 p = t.GetPosition();
    entry.position = {p.x, p.y};
    entry.angle = AngleOf(t);
    b2BodyDef def;
    def.type = entry.rigidbody != nullptr ? b2_dynamicBody : b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = entry.angle;
    entry.body = mWorld->CreateBody(&def);
    const Vector3 scale = t.GetLossyScale();
    const float sx = std::fabs(scale.x);
    const float sy = std::fabs(scale.y);
    for (auto& c : entry.colliders) {
        const ShapeDesc d = c->collider->DescribeShape();
        c->applied = d;
        c->appliedScale = scale;
        // The center takes the signed scale and so mirrors with the object, while sizes take its
        // absolute value: center x 1 under scale x -2 lands at -2, and an edge of 3 becomes 6, a
        // half width of 3.
        const b2Vec2 center(d.center.x * scale.x, d.center.y * scale.y);
        b2FixtureDef fd;
        fd.isSensor = d.trigger;
        fd.density = 1.0f;
        fd.friction = 0.4f;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(c.get());
        if (d.kind == ShapeKind::Circle2D) {
            // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 under
            // scale (2, 3) gives 1.5. CreateFixture clones the shape, which is why a local one is
            // enough.
            b2CircleShape circle;
            circle.m_p = center;
            circle.m_radius = std::max(std::fabs(d.radius) * std::max(sx, sy), kMinimumSize);
            fd.shape = &circle;
            c->fixture = entry.body->CreateFixture(&fd);
        } else {
            b2PolygonShape box;
            box.SetAsBox(std::max(std::fabs(d.size.x) * sx * 0.5f, kMinimumSize),
                         std::max(std::fabs(d.size.y) * sy * 0.5f, kMinimumSize), center, 0.0f);
            fd.shape = &box;
            c->fixture = entry.body->CreateFixture(&fd);
        }
    }
    if (entry.rigidbody != nullptr) {
        // A negative mass marks the body as not yet given one, so SyncBody must call ApplyMass
        // even if the component's mass has not changed since the last build.
        entry.mass = -1.0f;
        SyncBody(entry);
        const Vector2 v = entry.rigidbody->mVelocity;
        entry.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    }
    WakeAround(*entry.body);
}

// Gives the body the component's mass and scales its inertia to match. Written as !(mass > 0), the
// test also catches NaN. A bad value leaves an earlier good mass in force; a body without one,
// still marked -1, gets 1.
void World2D::ApplyMass(Object2DEntry& entry) {
    Rigidbody2D& rb = *entry.rigidbody;
    const bool bad = !(rb.mass > 0.0f) || !std::isfinite(rb.mass);
    if (bad) {
        // Only the latest bad value is remembered, by its bits (NaN too).
        const std::string key = std::to_string(std::bit_cast<uint32_t>(rb.mass));
        if (!entry.reported.Has(key)) {
            entry.reported.Clear();
            entry.reported.Report(mLog, key,
                                  rb.Describe() + ": mass " + runtime::FloatText(rb.mass) +
                                      " must be a number above 0; the body keeps its mass");
        }
    }
    if (bad && entry.mass > 0.0f) {
        return;
    }
    const float mass = bad ? 1.0f : rb.mass;
    entry.mass = mass;
    entry.body->ResetMassData();  // the shapes' own mass and inertia at density 1
    b2MassData data;
    entry.body->GetMassData(&data);
    const float shapeMass = entry.body->GetMass();
    // Inertia grows in proportion to mass for a fixed shape: shapes weighing 2 at density 1 with a
    // wanted mass of 6 have their inertia tripled. With no shape mass there is nothing to scale,
    // and 0 also avoids the division.
    data.I = shapeMass > 0.0f ? data.I * (mass / shapeMass) : 0.0f;
    data.mass = mass;
    entry.body->SetMassData(&data);
}

void World2D::SyncBody(Object2DEntry& entry) {
    if (entry.rigidbody == nullptr || entry.body == nullptr) {
        return;
    }
    Rigidbody2D& rb = *entry.rigidbody;
    if (entry.mass < 0.0f || rb.mass != entry.mass) {
        ApplyMass(entry);
    }
    // The body's own value is checked as well as the remembered one, because a rebuilt body starts
    // at Box2D's default of 1 while the entry may still hold, say, 2 from the body before it.
    if (rb.gravityScale != entry.gravityScale || entry.body->GetGravityScale() != rb.gravityScale) {
        entry.gravityScale = rb.gravityScale;
        entry.body->SetGravityScale(rb.gravityScale);
        entry.body->SetAwake(true);
    }
}

void World2D::WakeAround(b2Body& body) {
    // Box2D only updates contacts of awake bodies: whatever this body touches now or did touch must
    // look again, or a moved sensor misses its begin or end.
    for (b2ContactEdge* e = body.GetContactList(); e != nullptr; e = e->next) {
        e->other->SetAwake(true);
    }
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            f->GetBody()->SetAwake(true);
            // Returning true lets the query go on to the next fixture; false would end it after
            // the first one found.
            return true;
        }
    } waker;
    for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), i);
            mWorld->QueryAABB(&waker, box);
        }
    }
}

// ---- the step ------------------------------------------------------------------------------------------

void World2D::Step(float seconds) {
    // The negated test refuses NaN as well as zero and negative lengths.
    if (!(seconds > 0.0f)) {
        return;
    }
    if (mStepping) {
        mLog.Error("PhysicsWorld2D.Step: called from a contact hook; the world steps once per fixed step");
        return;
    }
    mStepping = true;
    for (size_t i = 0; i < mObjects.size(); ++i) {
        Object2DEntry& o = *mObjects[i];
        const runtime::Transform& t = o.object->GetTransform();
        bool rebuild = false;
        // Collider fields and scale are polled here, as nothing announces their change. Rebuild
        // runs before the pose check below and records the pose it used, so a rebuilt object is
        // not then placed a second time.
        for (auto& c : o.colliders) {
            rebuild = rebuild || !(c->collider->DescribeShape() == c->applied) ||
                      !(t.GetLossyScale() == c->appliedScale);
        }
        if (rebuild) {
            Rebuild(o);
        }
        if (o.body == nullptr) {
            continue;
        }
        SyncBody(o);
        const Vector3 p = t.GetPosition();
        const float angle = AngleOf(t);
        // The stored pose is the one last exchanged with the transform, so a difference means that
        // something outside the step moved the object. The body is then teleported and keeps its
        // velocity.
        if (p.x != o.position.x || p.y != o.position.y || angle != o.angle) {
            o.body->SetTransform(b2Vec2(p.x, p.y), angle);
            o.position = {p.x, p.y};
            o.angle = angle;
            o.body->SetAwake(true);
            WakeAround(*o.body);
        }
    }
    // 8 velocity and 3 position iterations of Box2D's solver.
    mWorld->Step(seconds, 8, 3);
    for (auto& o : mObjects) {
        if (o->body == nullptr || o->rigidbody == nullptr || !o->body->IsAwake()) {
            continue;
        }
        runtime::Transform& t = o->object->GetTransform();
        const b2Vec2 bp = o->body->GetPosition();
        const Vector3 p = t.GetPosition();
        // Box2D knows only x, y and the turn about z, so the transform's own z position and its x
        // and y angles are passed through.
        t.SetPosition({bp.x, bp.y, p.z});
        const Vector3 e = t.GetEulerAngles();
        t.SetRotation(Quaternion::Euler(e.x, e.y, o->body->GetAngle() * kRadToDeg));
        // The pose is read back rather than copied from the body, because the trip through the
        // transform may round it or express the angle differently. Remembering the body's own
        // numbers could make the next step take that difference for a move.
        const Vector3 written = t.GetPosition();
        o->position = {written.x, written.y};
        o->angle = AngleOf(t);
    }
    GatherAndDeliver();
    mStepping = false;
}

// ---- trigger contacts ----------------------------------------------------------------------------------

void World2D::GatherAndDeliver() {
    std::vector<Pair2D> current;
    for (b2Contact* c = mWorld->GetContactList(); c != nullptr; c = c->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes overlap; IsTouching narrows that to
        // shapes that really meet.
        if (!c->IsTouching() || !(c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())) {
            continue;
        }
        Collider2DEntry* x = EntryOf(*c->GetFixtureA());
        Collider2DEntry* y = EntryOf(*c->GetFixtureB());
        // The lower id goes first, so that a pair has the same key whichever fixture Box2D names
        // as A.
        if (y->id < x->id) {
            std::swap(x, y);
        }
        current.push_back({x->id, y->id, x->ref, y->ref});
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair2D& p, const Pair2D& q) { return p.SameKey(q); }),
                  current.end());
    struct Event {
        int kind;
        Pair2D pair;
    };
    std::vector<Event> events;
    size_t i = 0;
    size_t j = 0;
    // Merges two sorted lists. With previous 1-2, 1-4 and current 1-4, 2-3, the pair 1-2 is only
    // in the old list and exits, 1-4 is in both and stays, and 2-3 is only in the new one and
    // enters.
    while (i < mPrevious.size() || j < current.size()) {
        if (j == current.size() || (i < mPrevious.size() && mPrevious[i] < current[j])) {
            events.push_back({kExit, mPrevious[i++]});
        } else if (i == mPrevious.size() || current[j] < mPrevious[i]) {
            events.push_back({kEnter, current[j++]});
        } else {
            events.push_back({kStay, current[j++]});
            ++i;
        }
    }
    mPrevious = std::move(current);
    ++mDelivering;
    for (const Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Looked up again for each side, since the first side's hook may have made either
            // collider leave.
            Collider2D* a = Live(e.pair.colliderA, e.pair.a);
            Collider2D* b = Live(e.pair.colliderB, e.pair.b);
            if (a == nullptr || b == nullptr) {
                break;
            }
            // DeliverLeave takes a leaver's pairs out of mPrevious, so an enter or stay whose pair
            // is gone is dropped. Removal keeps the order, which the binary search relies on.
            // Exits are absent from that list by nature and skip the test.
            if (e.kind != kExit && !std::binary_search(mPrevious.begin(), mPrevious.end(), e.pair)) {
                break;
            }
            Deliver(e.kind, side == 0 ? *a : *b, side == 0 ? *b : *a);
        }
        while (!mLeaveExits.empty()) {
            // Copied out and erased before delivery, because a hook can cause another leave, which
            // appends to this vector and may move its elements.
            const LeaveExit exit = mLeaveExits.front();
            mLeaveExits.erase(mLeaveExits.begin());
            DeliverLeaveExit(exit);
        }
    }
    --mDelivering;
}

void World2D::DeliverLeaveExit(const LeaveExit& exit) {
    Collider2D* gone = exit.leaving.Get();
    if (gone == nullptr) {
        return;
    }
    const Pair2D& p = exit.pair;
    // Only the side that stayed is told; the collider that left gets no exit of its own.
    Collider2D* partner = p.a == exit.leavingId ? Live(p.colliderB, p.b) : Live(p.colliderA, p.a);
    if (partner != nullptr && !partner->GetGameObject().IsMarkedForDestruction()) {
        Deliver(kExit, *partner, *gone);
    }
}

void World2D::Deliver(int kind, Collider2D& receiver, Collider2D& other) {
    const char* hook =
        kind == kEnter ? "OnTriggerEnter2D" : (kind == kStay ? "OnTriggerStay2D" : "OnTriggerExit2D");
    const auto& components = receiver.GetGameObject().Components();
    // The size and each component's active state are read on every pass, so an earlier hook that
    // adds a component or disables a later one takes effect within the same delivery.
    for (size_t i = 0; i < components.size(); ++i) {
        runtime::Component& c = *components[i];
        if (!c.IsActiveAndEnabled() || !c.GetGameObject().IsActiveInHierarchy()) {
            continue;
        }
        runtime::Guarded(mLog, c, hook, [&] {
            if (kind == kEnter) {
                c.OnTriggerEnter2D(other);
            } else if (kind == kStay) {
                c.OnTriggerStay2D(other);
            } else {
                c.OnTriggerExit2D(other);
            }
        });
    }
}

void World2D::DeliverLeave(Collider2DEntry& leaving) {
    std::vector<Pair2D> ended;
    std::erase_if(mPrevious, [&](const Pair2D& p) {
        if (p.a == leaving.id || p.b == leaving.id) {
            ended.push_back(p);
            return true;
        }
        return false;
    });
    for (const Pair2D& p : ended) {
        mLeaveExits.push_back({p, leaving.id, leaving.ref});
    }
    // Outside any delivery the exits go out at once. The counter is raised meanwhile, so a leave
    // caused by one of these hooks only queues its exits and this same loop picks them up instead
    // of nesting.
    if (mDelivering == 0) {
        ++mDelivering;
        while (!mLeaveExits.empty()) {
            const LeaveExit exit = mLeaveExits.front();
            mLeaveExits.erase(mLeaveExits.begin());
            DeliverLeaveExit(exit);
        }
        --mDelivering;
    }
}

}  // namespace sorvi::physics::detail
