#pragma once
#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// Makes an Engine the current one of this thread while it lives (Engine::Current): its class-wide
// fields are the ones game code sees, and new components come from its pools. Every Engine call that
// runs game code or makes components opens one; scopes nest.
class EngineScope {
public:
    explicit EngineScope(Engine& engine);
    ~EngineScope();
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

private:
    friend class Engine;
    Engine* mEngine;  // null once that Engine is destroyed
    EngineScope* mOuter;
};

}  // namespace sorvi::runtime
