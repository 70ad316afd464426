/*
 * Reads and writes typed settings through whatever database the engine's StorageService holds at
 * the moment of the call. The typed getters go through Get and then check which type the variant
 * holds. Nothing is cached here, so attaching another database takes effect at once. A failed
 * database call is logged here and comes back as no value or false, so callers have no Status to
 * handle.
 */
#include "platform/storage/StoredSettings.h"

#include "platform/runtime/Engine.h"
#include "platform/storage/StorageService.h"

namespace sorvi::storage {

std::optional<StoredValue> StoredSettings::Get(std::string_view key) {
    Database* db = mEngine.GetService<StorageService>().GetDatabase();
    // A missing database looks like a missing key to the caller and is not logged, unlike in Set.
    if (db == nullptr) {
        return std::nullopt;
    }
    std::optional<StoredValue> value;
    if (Status s = db->ReadSetting(key, value); !s.Ok()) {
        mEngine.GetLog().Error("Stored settings: " + s.error);
        return std::nullopt;
    }
    return value;
}

std::optional<float> StoredSettings::GetFloat(std::string_view key) {
    const auto value = Get(key);
    // No conversion is done: a key holding the integer 3 gives nothing here, not 3.0.
    if (value && std::holds_alternative<float>(*value)) {
        return std::get<float>(*value);
    }
    return std::nullopt;
}

std::optional<int32_t> StoredSettings::GetInt(std::string_view key) {
    const auto value = Get(key);
    if (value && std::holds_alternative<int32_t>(*value)) {
        return std::get<int32_t>(*value);
    }
    return std::nullopt;
}

std::optional<std::string> StoredSettings::GetString(std::string_view key) {
    auto value = Get(key);
    if (value && std::holds_alternative<std::string>(*value)) {
        return std::get<std::string>(std::move(*value));
    }
    return std::nullopt;
}

bool StoredSettings::Set(std::string_view key, const StoredValue& value) {
    Database* db = mEngine.GetService<StorageService>().GetDatabase();
    if (db == nullptr) {
        mEngine.GetLog().Error("Stored settings: '" + std::string(key) +
                               "' was not stored: no save database is open");
        return false;
    }
    if (Status s = db->WriteSetting(key, value); !s.Ok()) {
        mEngine.GetLog().Error("Stored settings: " + s.error);
        return false;
    }
    return true;
}

bool StoredSettings::DeleteKey(std::string_view key) {
    Database* db = mEngine.GetService<StorageService>().GetDatabase();
    // Unlike Set, this writes no error line; false is the only sign.
    if (db == nullptr) {
        return false;
    }
    if (Status s = db->DeleteSetting(key); !s.Ok()) {
        mEngine.GetLog().Error("Stored settings: " + s.error);
        return false;
    }
    return true;
}

}  // namespace sorvi::storage
