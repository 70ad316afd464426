// A scene file: loaded through the build list, played for a few frames when it is accepted.
#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{
        {"build.json", R"({"scenes": ["scenes/Fuzz.json"], "start": 0, "items": "items.json"})"},
        {"scenes/Fuzz.json", sorvi::fuzz::Text(data, size)},
    });
    engine.Play("build.json", 3);
    return 0;
}
