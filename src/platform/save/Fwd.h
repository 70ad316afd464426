#pragma once
// Forward declarations of the save package.

namespace sorvi::save {
class Record;
class RecordLayout;
class SaveManager;
class Saver;
struct RebuildResult;
}  // namespace sorvi::save
