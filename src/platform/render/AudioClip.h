#pragma once
#include <string>

namespace sorvi::render {

// A sound asset. Headless builds hold no samples: a clip is its name (what plays are recorded under)
// and its length.
struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

}  // namespace sorvi::render
