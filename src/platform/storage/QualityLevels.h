#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"
#include "platform/runtime/Service.h"
#include "platform/storage/Fwd.h"

namespace sorvi::storage {

// The engine's graphics quality levels: a named list and the current one, which is stored in the
// attached database (by name, so a reordered list keeps the player's choice) and so survives a
// restart. `engine.GetService<QualityLevels>()`. Until the program sets its own list the levels are
// "Low", "Medium", "High", with "Medium" current.
class QualityLevels final : public runtime::Service {
public:
    explicit QualityLevels(runtime::Engine& engine);

    // Replaces the list; the stored choice is applied when it names one of the new levels, otherwise
    // `defaultIndex` is current. A list that is empty, has an empty or repeated name, or a default
    // outside it is refused with an error line (the old list stays). True when taken.
    bool SetLevels(std::vector<std::string> names, int defaultIndex);
    const std::vector<std::string>& Names() const { return mNames; }
    int Count() const { return static_cast<int>(mNames.size()); }

    // The current level, 0 .. Count()-1.
    int GetLevel();
    const std::string& GetLevelName();
    // Makes `index` current and stores it. An index outside the list writes an error line and changes
    // nothing. True when the level is current (a storage failure is logged but the level still applies).
    bool SetLevel(int index);

private:
    void ApplyStored();

    runtime::Engine& mEngine;
    std::vector<std::string> mNames;
    int mCurrent = 1;
    std::shared_ptr<Database> mReadFrom;  // the database the stored choice was last read from
};

}  // namespace sorvi::storage
