#pragma once
#include "platform/runtime/Fwd.h"

namespace sorvi::app {

// A small scene built in code: a lantern keeper that counts frames, a routine that rings a bell every
// second, and a copied template whose Start and OnDestroy show the lifecycle.
void BuildDemoScene(runtime::Scene& scene);

}  // namespace sorvi::app
