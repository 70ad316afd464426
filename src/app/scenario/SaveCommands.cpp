#include <optional>
#include <string>

#include "app/scenario/CommandHelpers.h"
#include "platform/save/SaveManager.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::app::commands {

namespace {

// The slot the game saves in and the save manager reads at every scene load.
const std::string& SlotGroup() {
    static const std::string group = save::SaveManager::SlotGroup(save::SaveManager::kStartSlot);
    return group;
}

// `record KEY TEXT`: files TEXT as the record under the full key KEY in slot 0 of storage, as an older
// or damaged save would have left it. The save manager reads it at the next scene load or restart.
std::unique_ptr<Command> ParseRecord(const CommandInput& in, std::string& problem) {
    if (in.args.size() < 2) {
        problem = "expected record KEY TEXT";
        return nullptr;
    }
    return Make([key = in.args[0].text, text = TextArgument(in, 1)](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        const std::shared_ptr<storage::Database>& db = session.Database();
        if (db == nullptr) {
            return Outcome::BadInput("record: there is no save database");
        }
        if (storage::Status s = db->WriteEntry(SlotGroup(), key, text); !s.Ok()) {
            return Outcome::BadInput("record: the save database refused the write (" + s.error + ")");
        }
        return Outcome::Ok();
    });
}

// `storage unavailable|available`: the running program loses its save database (as when the save folder
// can no longer be written: every save fails) or gets it back. A restart brings it back too.
// `storage read-only|full|writable`: the disk under the database fails from now on as a read-only folder
// or a full disk would (SQLite itself meets the failed writes), or is healed; a restart does not heal it.
std::unique_ptr<Command> ParseStorage(const CommandInput& in, std::string& problem) {
    if (!Count(in, 1, problem)) {
        return nullptr;
    }
    const std::string& word = in.args[0].text;
    if (word == "available" || word == "unavailable") {
        return Make([available = word == "available"](Session& session) {
            if (auto refused = NeedRunning(session)) {
                return *refused;
            }
            session.GetEngine().GetService<storage::StorageService>().Attach(available ? session.Database()
                                                                                       : nullptr);
            return Outcome::Ok();
        });
    }
    std::optional<storage::DiskFault> fault;
    if (word == "read-only") {
        fault = storage::DiskFault::ReadOnly;
    } else if (word == "full") {
        fault = storage::DiskFault::Full;
    } else if (word == "writable") {
        fault = storage::DiskFault::None;
    } else {
        problem = "expected available, unavailable, read-only, full or writable, found '" + word + "'";
        return nullptr;
    }
    return Make([fault = *fault, word](Session& session) {
        if (auto refused = NeedRunning(session)) {
            return *refused;
        }
        const std::shared_ptr<storage::Database>& db = session.Database();
        if (db == nullptr) {
            return Outcome::BadInput("storage " + word + ": the run has no save database");
        }
        db->SetDiskFault(fault);
        return Outcome::Ok();
    });
}

}  // namespace

// `expect record KEY contains "TEXT"` and `expect record KEY missing`: slot 0 as storage holds it.
std::unique_ptr<Command> ParseRecordExpectation(const CommandInput& in, std::string& problem) {
    const bool missing = in.args.size() == 3 && !in.args[2].quoted && in.args[2].text == "missing";
    if (!missing && (in.args.size() < 4 || in.args[2].quoted || in.args[2].text != "contains")) {
        problem = "expected record KEY contains \"TEXT\" or record KEY missing";
        return nullptr;
    }
    std::string text = missing ? std::string() : TextArgument(in, 3);
    return Make([key = in.args[1].text, text = std::move(text), missing](Session& session) {
        const std::shared_ptr<storage::Database>& db = session.Database();
        if (db == nullptr) {
            return Outcome::BadInput("record: there is no save database");
        }
        std::optional<std::string> stored;
        if (storage::Status s = db->ReadEntry(SlotGroup(), key, stored); !s.Ok()) {
            return Outcome::BadInput("record: the save database could not be read (" + s.error + ")");
        }
        if (missing) {
            return stored ? Outcome::Failed("record " + key + " missing, seen " + *stored) : Outcome::Ok();
        }
        if (!stored) {
            return Outcome::Failed("record " + key + " contains \"" + text + "\", seen no record");
        }
        if (stored->find(text) == std::string::npos) {
            return Outcome::Failed("record " + key + " contains \"" + text + "\", seen " + *stored);
        }
        return Outcome::Ok();
    });
}

void AddSaveCommands(CommandTable& table) {
    table.Add("record", "record KEY TEXT", ParseRecord);
    table.Add("storage", "storage available|unavailable|read-only|full|writable", ParseStorage);
}

}  // namespace sorvi::app::commands
