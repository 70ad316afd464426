#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::tween {

// Declares the Ease and LoopType kinds by their names ("OutQuad", "Yoyo"), so that components of any
// package can hold them as designer fields. The package has no components of its own.
void RegisterTween(reflect::Registry& registry);

}  // namespace sorvi::tween
