/*
 * Keeps the list of level names and the current index, and brings that index into line with the
 * choice stored in the attached database only when it is needed. Reading or setting the level
 * first goes through ApplyStored, which reads a database once and remembers it, so attaching
 * another database takes effect at the next call. SetLevels clears that memory to force a fresh
 * match against the new names. The choice is stored as a name and turned back into an index on
 * reading.
 */
#include "platform/storage/QualityLevels.h"

#include <algorithm>
#include <set>

#include "platform/runtime/Engine.h"
#include "platform/storage/StorageService.h"

namespace sorvi::storage {

namespace {
constexpr std::string_view kGroup = "engine";
constexpr std::string_view kKey = "qualityLevel";
}  // namespace

QualityLevels::QualityLevels(runtime::Engine& engine) : mEngine(engine), mNames{"Low", "Medium", "High"} {
}

void QualityLevels::ApplyStored() {
    const std::shared_ptr<Database>& db = mEngine.GetService<StorageService>().SharedDatabase();
    // mReadFrom shares ownership of the last database read, so a new one cannot reuse its address
    // and pass for already read.
    if (db == mReadFrom) {
        return;
    }
    // Recorded before the read, so a failing database is logged once and not tried again at every
    // GetLevel.
    mReadFrom = db;
    if (db == nullptr) {
        return;
    }
    std::optional<std::string> stored;
    if (Status s = db->ReadEntry(kGroup, kKey, stored); !s.Ok()) {
        mEngine.GetLog().Error("Quality levels: " + s.error + "; level '" + mNames[mCurrent] + "' is used");
        return;
    }
    if (!stored) {
        return;
    }
    const auto it = std::find(mNames.begin(), mNames.end(), *stored);
    if (it == mNames.end()) {
        mEngine.GetLog().Warning("Quality levels: the stored level '" + *stored +
                                 "' is not one of this program's levels; level '" + mNames[mCurrent] +
                                 "' is used");
        return;
    }
    // With Low, Medium, High and a stored "High" the distance is 2.
    mCurrent = static_cast<int>(it - mNames.begin());
}

bool QualityLevels::SetLevels(std::vector<std::string> names, int defaultIndex) {
    std::string problem;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        if (name.empty()) {
            problem = "a level has an empty name";
        } else if (!seen.insert(name).second) {
            problem = "the name '" + name + "' appears twice";
        }
    }
    if (names.empty()) {
        problem = "the list is empty";
    } else if (problem.empty() && (defaultIndex < 0 || defaultIndex >= static_cast<int>(names.size()))) {
        problem = "the default level " + std::to_string(defaultIndex) + " is outside the list of " +
                  std::to_string(names.size());
    }
    if (!problem.empty()) {
        mEngine.GetLog().Error("Quality levels: the new list was refused: " + problem);
        return false;
    }
    mNames = std::move(names);
    mCurrent = defaultIndex;
    mReadFrom = nullptr;
    ApplyStored();
    return true;
}

int QualityLevels::GetLevel() {
    ApplyStored();
    return mCurrent;
}

const std::string& QualityLevels::GetLevelName() {
    return mNames[static_cast<size_t>(GetLevel())];
}

bool QualityLevels::SetLevel(int index) {
    // Without this, a failed write below would let the next GetLevel read the older stored choice
    // over the new one.
    ApplyStored();
    if (index < 0 || index >= Count()) {
        mEngine.GetLog().Error("Quality levels: there is no level " + std::to_string(index) +
                               " (levels 0 to " + std::to_string(Count() - 1) + "); the level stays '" +
                               mNames[mCurrent] + "'");
        return false;
    }
    mCurrent = index;
    if (Database* db = mEngine.GetService<StorageService>().GetDatabase()) {
        if (Status s = db->WriteEntry(kGroup, kKey, mNames[index]); !s.Ok()) {
            mEngine.GetLog().Error("Quality levels: level '" + mNames[index] +
                                   "' applies but was not stored: " + s.error);
        }
    }
    return true;
}

}  // namespace sorvi::storage
