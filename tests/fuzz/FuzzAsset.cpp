// An asset file of any registered kind (animator, audio clip, material, gradient, curve, chimes), read as
// a scene's reference to it reads it.
#include "FuzzContent.h"
#include "platform/reflect/Problems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{{"assets/Fuzz.json", sorvi::fuzz::Text(data, size)}});
    sorvi::reflect::Problems problems;
    if (engine.Content().LoadAsset("assets/Fuzz.json", problems) == nullptr) {
        sorvi::fuzz::Report(problems);
    }
    return 0;
}
