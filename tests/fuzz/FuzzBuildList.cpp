// content/build.json: the build list, with the bundled scenes and data files it may name; the start
// scene plays for a frame when the list is accepted.
#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sorvi::fuzz::FuzzEngine engine(sorvi::fuzz::Files{{"build.json", sorvi::fuzz::Text(data, size)}});
    engine.Play("build.json", 1);
    return 0;
}
