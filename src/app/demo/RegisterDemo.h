#pragma once

namespace sorvi::reflect {
class Registry;
}

namespace sorvi::app::demo {

// Declares the demonstration's classes, enumeration, record and asset kind.
void RegisterDemo(reflect::Registry& registry);

}  // namespace sorvi::app::demo
