// A scenario file, parsed against the program's command table and registry as `sorvi run` parses it.
#include <memory>
#include <vector>

#include "app/Registration.h"
#include "app/scenario/Script.h"
#include "platform/reflect/Registry.h"
#include "platform/runtime/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Parsing only reads the tables, so one set serves every input.
    static const auto kEngine = [] {
        auto engine = std::make_unique<sorvi::runtime::Engine>();
        sorvi::app::RegisterClasses(engine->GetService<sorvi::reflect::Registry>());
        return engine;
    }();
    static const auto kTable = [] {
        auto table = std::make_unique<sorvi::app::CommandTable>();
        sorvi::app::AddBuiltinCommands(*table);
        return table;
    }();
    std::vector<std::string> problems;
    sorvi::app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", *kTable,
                            kEngine->GetService<sorvi::reflect::Registry>(), problems);
    return 0;
}
