/*
 * Gives physics tests a fresh engine, short builders for common bodies and a record of contact
 * hooks. A test builds its objects with the helpers, attaches a ContactLog through Listen,
 * advances the world with Step and then reads one shared list, which holds the hooks of the
 * listening objects in the order they were called. Listen has to come before the steps whose
 * contacts matter, because earlier hooks leave no line.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorLines.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/TextForm.h"
#include "platform/runtime/Transform.h"

namespace sorvi::physics::testing {

using runtime::Vector2;
using runtime::Vector3;

// Records every contact hook of its object as "<object>.<Hook>:<other object>".
class ContactLog : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "ContactLog";
    explicit ContactLog(std::vector<std::string>& lines) : mLines(&lines) {}

    void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", c.GetGameObject()); }
    void OnTriggerStay(Collider& c) override { Add("TriggerStay", c.GetGameObject()); }
    void OnTriggerExit(Collider& c) override { Add("TriggerExit", c.GetGameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.gameObject);
        // The reference is handed in for this call, so the details are copied for later checks.
        // Stay and exit hooks leave the copy alone, so it describes the latest enter.
        lastCollision = c;
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.gameObject); }
    void OnTriggerEnter2D(Collider2D& c) override { Add("TriggerEnter2D", c.GetGameObject()); }
    void OnTriggerStay2D(Collider2D& c) override { Add("TriggerStay2D", c.GetGameObject()); }
    void OnTriggerExit2D(Collider2D& c) override { Add("TriggerExit2D", c.GetGameObject()); }

    Collision lastCollision;

private:
    // A Ball landing on Floor gives "Ball.CollisionEnter:Floor", the exact text that Count
    // compares with.
    void Add(const char* hook, const runtime::GameObject& other) {
        mLines->push_back(GetGameObject().GetName() + "." + hook + ":" + other.GetName());
    }
    // Not owned: it points to the fixture's list. Logs made by Listen share that list, which keeps
    // the order between objects.
    std::vector<std::string>* mLines;
};

// A fresh engine with helpers that build the usual bodies.
class PhysicsTest : public ::testing::Test {
protected:
    // Must stay ahead of errors and dt: members are built in declaration order, and both read from
    // the engine while being initialized.
    runtime::Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    std::vector<std::string> lines;
    // Read once when the fixture is built, so Step keeps this length even if the engine's fixed
    // step changes later.
    float dt = engine.GetTime().FixedDeltaTime();

    PhysicsWorld& World() { return engine.GetService<PhysicsWorld>(); }

    runtime::GameObject& Object(const std::string& name, Vector3 position) {
        runtime::GameObject& o = engine.CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // A static box whose top face is at y = 0.
    runtime::GameObject& Floor(Vector3 size = {40.0f, 1.0f, 40.0f}) {
        // The centre lies half a height below zero: a height of 1 puts it at y -0.5 and the top
        // face at 0.
        runtime::GameObject& o = Object("Floor", {0.0f, -size.y * 0.5f, 0.0f});
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    Rigidbody& Body(runtime::GameObject& o, float mass = 1.0f) {
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    runtime::GameObject& Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
        runtime::GameObject& o = Object(name, position);
        o.AddComponent<SphereCollider>().radius = radius;
        return o;
    }
    runtime::GameObject& TriggerBox(const std::string& name, Vector3 position, Vector3 size) {
        runtime::GameObject& o = Object(name, position);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }
    ContactLog& Listen(runtime::GameObject& o) { return o.AddComponent<ContactLog>(lines); }

    // How many recorded lines equal `line`.
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    // Runs one physics step directly (no frame around it).
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            World().Step(dt);
        }
    }
};

}  // namespace sorvi::physics::testing
