#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"
#include "platform/storage/StoredValue.h"

namespace sorvi::storage {

// The game's stored settings ("musik0" and the like): float, integer and string values by key, kept
// in the attached database, so they survive a restart of the program. Every write goes to the disk
// at once. `engine.GetService<StoredSettings>()`.
//
// A key holds one value of one type; writing it again replaces both. Reading a key that is missing,
// or that holds another type, gives no value (the caller keeps its own). A storage failure writes
// one error line and reads as no value / changes nothing.
class StoredSettings final : public runtime::Service {
public:
    explicit StoredSettings(runtime::Engine& engine) : mEngine(engine) {}

    std::optional<float> GetFloat(std::string_view key);
    std::optional<int32_t> GetInt(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    // Whatever the key holds, of any type.
    std::optional<StoredValue> Get(std::string_view key);
    bool HasKey(std::string_view key) { return Get(key).has_value(); }

    // True when the value is on the disk.
    bool SetFloat(std::string_view key, float value) { return Set(key, StoredValue(value)); }
    bool SetInt(std::string_view key, int32_t value) { return Set(key, StoredValue(value)); }
    bool SetString(std::string_view key, std::string value) {
        return Set(key, StoredValue(std::move(value)));
    }
    bool Set(std::string_view key, const StoredValue& value);
    bool DeleteKey(std::string_view key);

private:
    runtime::Engine& mEngine;
};

}  // namespace sorvi::storage
