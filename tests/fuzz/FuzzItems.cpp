// The item database, named by the build list and installed into its service.
#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{
        {"build.json", R"({"scenes": ["scenes/Empty.json"], "start": 0, "items": "items.json"})"},
        {"scenes/Empty.json", R"({"scene": "Empty", "objects": []})"},
        {"items.json", sorvi::fuzz::Text(data, size)},
    });
    engine.Play("build.json", 1);
    return 0;
}
