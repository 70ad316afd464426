// A quest file, named by the build list and installed into the quest system.
#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{
        {"build.json", R"({"scenes": ["scenes/Empty.json"], "start": 0, "quests": ["quests/Fuzz.json"]})"},
        {"scenes/Empty.json", R"({"scene": "Empty", "objects": []})"},
        {"quests/Fuzz.json", sorvi::fuzz::Text(data, size)},
    });
    engine.Play("build.json", 1);
    return 0;
}
