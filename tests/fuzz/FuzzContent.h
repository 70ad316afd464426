#pragma once
// What every content fuzz target shares: the bundled content read once into memory, and an Engine with
// every class the program registers, whose content library reads that copy with one file replaced by
// the fuzzer's bytes. Loading goes through the same ContentLibrary calls as `sorvi run` and
// `sorvi validate`.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/ContentLibrary.h"
#include "platform/runtime/Engine.h"

namespace sorvi::fuzz {

// Every file under the bundled content folder, by its name relative to it ("scenes/Map1.json").
const std::map<std::string, std::string>& BundledContent();

// Content files by name ("scenes/Fuzz.json").
using Files = std::map<std::string, std::string>;

class FuzzEngine {
public:
    // `files` replace or add content files by name; every other file is the bundled one.
    explicit FuzzEngine(Files files);
    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;

    runtime::Engine& Engine() { return *mEngine; }
    reflect::ContentLibrary& Content();
    // As the program starts: loads and installs `buildList`, loads its start scene and plays `frames`
    // frames. False (nothing run) when the content was refused.
    bool Play(const std::string& buildList, int frames);

private:
    Files mFiles;
    std::unique_ptr<runtime::Engine> mEngine;
};

// With SORVI_FUZZ_VERBOSE set, writes each problem to stderr (to see what a corpus input exercises).
void Report(const reflect::Problems& problems);

// The bytes as text, the way a file reader hands a file over.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace sorvi::fuzz
