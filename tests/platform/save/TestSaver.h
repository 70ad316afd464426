/*
 * Supplies the components that the save tests observe. TestSaver turns its fields into a record
 * through Encode and reads them back through Layout, noting each call in a journal owned by the
 * test. OtherSaver adds a second class name, and StartNoter writes to the same kind of journal, so
 * the start of an ordinary component can be ordered against a saver's restore and start. The
 * journals are held by address and must outlive the calls that write to them.
 */
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/Saver.h"

namespace sorvi::testing {

// What the test savers did, in order: "serialize:<object>", "restore:<object>", "start:<object>".
using Journal = std::vector<std::string>;

// An aggregate, so a test can name just the switch it cares about: {.savePriority = 3} keeps
// restoreOnStart true and both save switches false.
struct SaverSwitches {
    bool restoreOnStart = true;
    bool saveOnDestroy = false;
    bool saveOnQuit = false;
    int savePriority = 0;
};

// A saver with one field of every saved type.
class TestSaver : public save::Saver {
public:
    static constexpr std::string_view kClassName = "TestSaver";

    TestSaver(Journal& journal, std::string saverKey, SaverSwitches switches = {}) : mJournal(&journal) {
        key = std::move(saverKey);
        restoreOnStart = switches.restoreOnStart;
        saveOnDestroy = switches.saveOnDestroy;
        saveOnQuit = switches.saveOnQuit;
        savePriority = switches.savePriority;
    }

    int32_t level = 0;
    uint32_t id = 0;
    float hp = 0.0f;
    bool alive = false;
    std::optional<std::string> name;
    runtime::Vector3 pos;
    std::vector<int32_t> slots;  // saved as a list of {"Index": int32} records
    // When set, SerializeSaveData throws after it has written its journal entry, so the attempt is
    // still visible.
    bool throwOnSerialize = false;
    // Counts restore attempts, including those whose record was refused.
    int restores = 0;
    int written = 0;  // slot saves that reached storage with this saver's record

    // Built once, on first use, and shared by all callers. The names and types must agree with
    // what Encode writes and DeserializeAndLoadSaveData reads: a field whose stored type differs
    // from the layout, such as a string for level, makes the whole record refused. A new saved
    // field therefore has to be added in all three places.
    static const save::RecordLayout& Layout() {
        static const save::RecordLayout kLayout = [] {
            auto entry = std::make_shared<save::RecordLayout>("Slot");
            entry->Add("Index", save::FieldType::Int32);
            save::RecordLayout layout("TestData");
            layout.Add("level", save::FieldType::Int32)
                .Add("id", save::FieldType::UInt32)
                .Add("hp", save::FieldType::Float32)
                .Add("alive", save::FieldType::Bool)
                .Add("name", save::FieldType::String)
                .Add("pos", save::FieldType::Vector3)
                .AddList("slots", entry);
            return layout;
        }();
        return kLayout;
    }

    std::string SerializeSaveData() override {
        mJournal->push_back("serialize:" + GetGameObject().GetName());
        if (throwOnSerialize) {
            throw std::runtime_error("serializer broke");
        }
        return Encode(level, id, hp, alive, name, pos, slots);
    }

    // The record a saver with these values writes.
    static std::string Encode(int32_t level, uint32_t id = 0, float hp = 0.0f, bool alive = false,
                              const std::optional<std::string>& name = std::nullopt,
                              runtime::Vector3 pos = {}, const std::vector<int32_t>& slots = {}) {
        // List entries are records themselves, so each number is wrapped in one: {0, 3} becomes
        // two records with Index 0 and Index 3. An empty vector still writes an empty list.
        save::RecordList list;
        for (int32_t s : slots) {
            save::Record entry;
            entry.SetInt32("Index", s);
            list.push_back(std::move(entry));
        }
        save::Record record;
        record.SetInt32("level", level)
            .SetUInt32("id", id)
            .SetFloat("hp", hp)
            .SetBool("alive", alive)
            .SetString("name", name)
            .SetVector3("pos", pos)
            .SetList("slots", std::move(list));
        return save::SerializeRecord(record);
    }

    void OnSlotWritten() override { ++written; }

    // The journal entry and the count come before the record is checked, so tests can tell a
    // refused restore from one that never ran.
    void DeserializeAndLoadSaveData(const std::string& text) override {
        mJournal->push_back("restore:" + GetGameObject().GetName());
        ++restores;
        // The whole record is checked against the layout before any member is assigned. A refused
        // record returns early and leaves the saver exactly as it was, never half restored.
        const std::optional<save::Record> record = RebuildSaveData(text, Layout());
        if (!record) {
            return;
        }
        level = record->GetInt32("level");
        id = record->GetUInt32("id");
        hp = record->GetFloat("hp");
        alive = record->GetBool("alive");
        name = record->GetString("name");
        pos = record->GetVector3("pos");
        // Without this, the restored entries would be appended to those the saver already holds.
        slots.clear();
        for (const save::Record& entry : record->GetList("slots")) {
            slots.push_back(entry.GetInt32("Index"));
        }
    }

    void OnSaverStart() override { mJournal->push_back("start:" + GetGameObject().GetName()); }

private:
    Journal* mJournal;
};

// A second saver class, so that the class name in full keys can be told apart.
class OtherSaver : public save::Saver {
public:
    static constexpr std::string_view kClassName = "OtherSaver";
    explicit OtherSaver(std::string saverKey) { key = std::move(saverKey); }
    // A record without fields is enough here, since this class serves tests of keys, registration
    // and declared fields, not of saved content.
    std::string SerializeSaveData() override { return "{}"; }
    void DeserializeAndLoadSaveData(const std::string&) override {}
};

// An ordinary component that notes when it starts.
class StartNoter : public runtime::Component {
public:
    explicit StartNoter(Journal& journal) : mJournal(&journal) {}
    // Uses the same "start:" prefix as TestSaver, so one journal can show both kinds of start in
    // sequence.
    void Start() override { mJournal->push_back("start:" + GetGameObject().GetName()); }

private:
    Journal* mJournal;
};

}  // namespace sorvi::testing
