#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::game {

// Declares the advert manager in the reflection tables. Once per engine.
void RegisterAds(reflect::Registry& registry);

}  // namespace sorvi::game
