// A template file: loaded as a scene names it, and copied into the running scene when accepted.
#include "FuzzContent.h"
#include "platform/reflect/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{
        {"build.json", R"({"scenes": ["scenes/Empty.json"], "start": 0})"},
        {"scenes/Empty.json", R"({"scene": "Empty", "objects": []})"},
        {"templates/Fuzz.json", sorvi::fuzz::Text(data, size)},
    });
    if (!engine.Play("build.json", 1)) {
        return 0;
    }
    sorvi::reflect::Problems problems;
    if (sorvi::runtime::GameObject* original =
            engine.Content().LoadTemplate("templates/Fuzz.json", problems)) {
        engine.Engine().Instantiate(*original);
        engine.Engine().RunFrames(3);
    } else {
        sorvi::fuzz::Report(problems);
    }
    return 0;
}
