/*
 * Registers the physics components with the reflection registry, so that their fields and some
 * methods can be reached by name. Constraint flags need a kind of their own, since their value may
 * be one name or a list. A single table of names serves reading, printing and error texts, which
 * keeps the three in step.
 */
#include "platform/physics/PhysicsReflection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Node.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/Registry.h"
#include "platform/reflect/Value.h"

namespace sorvi::physics {

namespace {

// One spelling and the flags it sets. A new row in the table below also needs a larger array size;
// a size larger than the number of rows would add rows with empty names.
struct FlagName {
    std::string_view name;
    RigidbodyConstraints value;
};

// Combined names first, so that printing a value picks the shortest spelling.
constexpr std::array<FlagName, 10> kConstraintNames{{
    {"None", RigidbodyConstraints::None},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
}};

// RigidbodyConstraints as a flag name or a list of flag names.
class ConstraintsKind final : public reflect::FieldKind {
public:
    ConstraintsKind() : FieldKind("RigidbodyConstraints") {}

    // Gathers the flags in a local result and stores it only when every name was good, so a failed
    // read leaves the field as it was. The value pointer must point to a RigidbodyConstraints, as
    // the cast cannot check it.
    void Read(const reflect::Node& node, void* value, reflect::ReadContext& ctx,
              const reflect::Locator&) const override {
        RigidbodyConstraints result = RigidbodyConstraints::None;
        bool ok = true;
        if (node.IsString()) {
            ok = ReadName(node, result, ctx);
        } else if (node.IsArray()) {
            // An empty list runs no step here and so reads as None.
            for (size_t i = 0; i < node.Size(); ++i) {
                // ReadName stands before ok so that it runs for each entry even after a failure;
                // the other way round, only the first bad name would get an error line.
                ok = ReadName(node.At(i), result, ctx) && ok;
            }
        } else {
            ctx.Error(node,
                      "expected a RigidbodyConstraints name or a list of names, found " + node.TypeName());
            return;
        }
        if (ok) {
            *static_cast<RigidbodyConstraints*>(value) = result;
        }
    }

    // One name when a single name covers the value, otherwise the list of names that make it up.
    reflect::Value Get(const void* value) const override {
        const RigidbodyConstraints v = *static_cast<const RigidbodyConstraints*>(value);
        // Looks for an exact match first, which is also how None gets printed, since the list
        // below leaves it out.
        for (const FlagName& row : kConstraintNames) {
            if (row.value == v) {
                return reflect::Value::String(std::string(row.name));
            }
        }
        std::vector<reflect::Value> names;
        RigidbodyConstraints left = v;
        for (const FlagName& row : kConstraintNames) {
            // None is skipped because it has no flags to add to a list.
            if (row.value != RigidbodyConstraints::None && HasAll(left, row.value)) {
                names.push_back(reflect::Value::String(std::string(row.name)));
                // Clears the flags just named so that they are not listed twice. For
                // FreezeRotation together with FreezePositionX, the row FreezeRotation comes first
                // and takes its three axes away, FreezePositionX follows, and the single rotation
                // rows no longer match. The result is the list FreezeRotation, FreezePositionX.
                left = static_cast<RigidbodyConstraints>(static_cast<uint32_t>(left) &
                                                         ~static_cast<uint32_t>(row.value));
            }
        }
        return reflect::Value::List(std::move(names));
    }
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const FlagName& row : kConstraintNames) {
            names.emplace_back(row.name);
        }
        return names;
    }

private:
    // Adds one name's flags to those already in the target, so neither order nor repeats in a list
    // matter. The match is exact, including case. On failure it writes an error at the node and
    // leaves the target alone.
    static bool ReadName(const reflect::Node& node, RigidbodyConstraints& into, reflect::ReadContext& ctx) {
        if (!node.IsString()) {
            ctx.Error(node, "expected a RigidbodyConstraints name (a string), found " + node.TypeName());
            return false;
        }
        for (const FlagName& row : kConstraintNames) {
            if (row.name == node.AsString()) {
                into = into | row.value;
                return true;
            }
        }
        // Built only after no row matched; the comma goes before each name except the first.
        std::string names;
        for (const FlagName& row : kConstraintNames) {
            names += (names.empty() ? "" : ", ") + std::string(row.name);
        }
        ctx.Error(node, "unknown RigidbodyConstraints '" + node.AsString() + "'; expected one of: " + names);
        return false;
    }
};

}  // namespace

// Adds the constraints kind ahead of Rigidbody, whose constraints field has that type. Each name
// given here is the member's own name, so renaming a member means deciding whether its registered
// name changes too.
void RegisterPhysics(reflect::Registry& registry) {
    registry.AddKind<RigidbodyConstraints>(std::make_unique<ConstraintsKind>());

    registry.Class<Rigidbody>()
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
    // The fields isTrigger and center are declared in Collider, which is not registered here, so
    // each 3D collider class lists them for itself. A field added to the base needs a line in all
    // three.
    registry.Class<BoxCollider>()
        .Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    registry.Class<SphereCollider>()
        .Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    registry.Class<CapsuleCollider>()
        .Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);

    registry.Class<Rigidbody2D>()
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale);
    // The 2D colliders likewise repeat isTrigger and offset from Collider2D.
    registry.Class<BoxCollider2D>()
        .Field("isTrigger", &BoxCollider2D::isTrigger)
        .Field("offset", &BoxCollider2D::offset)
        .Field("size", &BoxCollider2D::size);
    registry.Class<CircleCollider2D>()
        .Field("isTrigger", &CircleCollider2D::isTrigger)
        .Field("offset", &CircleCollider2D::offset)
        .Field("radius", &CircleCollider2D::radius);
}

}  // namespace sorvi::physics
