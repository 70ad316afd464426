#pragma once
// Forward declarations of the runtime core, to keep headers cheap to include.

namespace sorvi::runtime {
class Application;
class Component;
class Engine;
class GameObject;
class Input;
class Log;
class Object;
class Random;
class Routine;
class Scene;
class SceneManager;
class Time;
class Transform;
struct ComponentType;
struct EngineSettings;
template <class T>
class Ref;
}  // namespace sorvi::runtime

// Contact hooks of components name the physics package's types; only pointers and references cross here.
namespace sorvi::physics {
class Collider;
class Collider2D;
struct Collision;
}  // namespace sorvi::physics
