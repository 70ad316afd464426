#pragma once
// Raw Bullet stepping the same bodies as a game scene: a world of Bullet's own, filled with copies of
// every collision object of the scene's physics world as it stands (shapes, poses, velocities, mass,
// damping, sleep thresholds and states, friction, the pairs the scene lets meet), stepped on the same
// fixed-step schedule. Bullet moves the dynamic bodies; the colliders the game moves itself (static
// colliders and kinematic bodies carried by their transforms) are given the game's poses before each
// frame, as any engine would give them, so their broadphase work is Bullet's too. It is what the physics
// alone would cost. The shapes are copied: the game destroys its own with their objects.
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace sorvi::runtime {
class Engine;
}

namespace sorvi::bench {

class BulletMirror {
public:
    // Copies the engine's 3D world as it stands.
    explicit BulletMirror(runtime::Engine& engine);
    ~BulletMirror();
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    // Gives every copy of a collider the game moves the pose and sleep state its source has now. An
    // object made after the copy has none; the copy of a destroyed one stays where it was.
    void Follow();
    // The fixed steps one frame of `frameTime` takes, as the engine counts them.
    void Frame(float frameTime);
    int ObjectCount() const { return static_cast<int>(mObjects.size()); }

private:
    btCollisionShape* CopyShape(const btCollisionShape& shape);

    struct Parts;
    std::unique_ptr<Parts> mParts;
    std::vector<std::unique_ptr<btCollisionObject>> mObjects;
    btDiscreteDynamicsWorld* mSource;
    // The copies Follow moves, by their source (and the source's shape, so that an object made later
    // at a freed address is not taken for the one copied).
    struct Followed {
        btCollisionObject* copy;
        const btCollisionShape* shape;
    };
    std::unordered_map<const btCollisionObject*, Followed> mFollowed;
    float mFixedStep;
    double mAccumulator = 0.0;
};

}  // namespace sorvi::bench
