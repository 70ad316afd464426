// A saved record, as a slot read from storage hands it to its saver: every saver of Map1 restores from
// the bytes (through the guard the save manager uses), the game plays a frame, the slot is stored
// again; and the bytes rebuild against a layout holding every saved type.
#include "FuzzContent.h"
#include "platform/runtime/Guard.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/save/Saver.h"

namespace {

const sorvi::save::RecordLayout& EveryType() {
    using sorvi::save::FieldType;
    static const sorvi::save::RecordLayout kLayout = [] {
        auto entry = std::make_shared<sorvi::save::RecordLayout>("Entry");
        entry->Add("Index", FieldType::Int32).Add("Name", FieldType::String);
        sorvi::save::RecordLayout layout("Every");
        layout.Add("i", FieldType::Int32)
            .Add("u", FieldType::UInt32)
            .Add("f", FieldType::Float32)
            .Add("b", FieldType::Bool)
            .Add("s", FieldType::String)
            .Add("v", FieldType::Vector3)
            .AddList("l", entry);
        return layout;
    }();
    return kLayout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string record = sorvi::fuzz::Text(data, size);
    if (auto rebuilt = sorvi::save::RebuildRecord(record, EveryType()); rebuilt.record) {
        (void)sorvi::save::SerializeRecord(*rebuilt.record);
    }
    sorvi::fuzz::FuzzEngine engine(
        sorvi::fuzz::Files{{"build.json", R"({"scenes": ["scenes/Map1.json"], "start": 0,
                                                       "items": "items.json"})"}});
    if (!engine.Play("build.json", 1)) {
        return 0;
    }
    auto& game = engine.Engine();
    for (sorvi::save::Saver* saver : game.FindObjectsOfType<sorvi::save::Saver>(true)) {
        sorvi::runtime::Guarded(game.GetLog(), *saver, "DeserializeAndLoadSaveData",
                                [&] { saver->DeserializeAndLoadSaveData(record); });
    }
    game.RunFrames(2);
    game.GetService<sorvi::save::SaveManager>().SaveSlot(0);  // no database: refused with a line
    return 0;
}
