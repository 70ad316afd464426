#pragma once

namespace sorvi::runtime {

// Per-engine state of a package (a physics world, the running tweens), made on first use with
// `Engine::GetService<T>()`, which passes the Engine to T's constructor. Services are destroyed after
// every scene, in the reverse order of their making: a service that another one made in its
// constructor (and so may use until its destructor) outlives it.
class Service {
public:
    virtual ~Service() = default;
};

}  // namespace sorvi::runtime
