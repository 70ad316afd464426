#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::physics {

// Declares the physics components (3D and 2D bodies and colliders) and the RigidbodyConstraints kind.
// Constraints are written as one flag name ("FreezeRotation") or a list of names OR-ed together
// (["FreezePositionY", "FreezeRotation"]); [] and "None" clear them.
void RegisterPhysics(reflect::Registry& registry);

}  // namespace sorvi::physics
