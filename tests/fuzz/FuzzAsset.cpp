// An asset file of any registered kind (animator, audio clip, material, gradient, curve, chimes), read as
// a scene's reference to it reads it; when it is accepted, scenes whose components take an animator, a
// clip or a material play with it for half a second (a reference of another kind is refused).
#include "FuzzContent.h"
#include "platform/reflect/Problems.h"

namespace {

constexpr const char* kUses[] = {
    R"({"name": "A", "components": [{"class": "Animator", "definition": {"asset": "assets/Fuzz.json"}}]})",
    R"({"name": "A", "components": [{"class": "AudioSource", "clip": {"asset": "assets/Fuzz.json"}}]})",
    R"({"name": "A", "components": [{"class": "Renderer", "sharedMaterials": [{"asset": "assets/Fuzz.json"}]}]})",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string asset = sorvi::fuzz::Text(data, size);
    {
        sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{{"assets/Fuzz.json", asset}});
        sorvi::reflect::Problems problems;
        if (engine.Content().LoadAsset("assets/Fuzz.json", problems) == nullptr) {
            sorvi::fuzz::Report(problems);
            return 0;
        }
    }
    for (const char* use : kUses) {
        sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{
            {"build.json", R"({"scenes": ["scenes/Fuzz.json"], "start": 0})"},
            {"scenes/Fuzz.json", std::string(R"({"scene": "Fuzz", "objects": [)") + use + "]}"},
            {"assets/Fuzz.json", asset},
        });
        engine.Play("build.json", 30);
    }
    return 0;
}
