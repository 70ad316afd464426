#pragma once
// Raw Bullet stepping the same bodies as a game scene: a world of Bullet's own, filled with copies of
// every collision object of the scene's physics world as it stands (shapes, poses, velocities, mass,
// damping, sleep thresholds and states, friction), stepped on the same fixed-step schedule. Nothing
// moves them but Bullet: it is what the physics alone would cost. The shapes are copied too: the game
// destroys its own with their objects.
#include <memory>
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

    // The fixed steps one frame of `frameTime` takes, as the engine counts them.
    void Frame(float frameTime);
    int ObjectCount() const { return static_cast<int>(mObjects.size()); }

private:
    btCollisionShape* CopyShape(const btCollisionShape& shape);

    struct Parts;
    std::unique_ptr<Parts> mParts;
    std::vector<std::unique_ptr<btCollisionObject>> mObjects;
    float mFixedStep;
    double mAccumulator = 0.0;
};

}  // namespace sorvi::bench
