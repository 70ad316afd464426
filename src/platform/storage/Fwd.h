#pragma once
// Forward declarations of the storage package.

namespace sorvi::storage {
class Database;
class QualityLevels;
class StorageService;
class StoredSettings;
struct Status;
}  // namespace sorvi::storage
