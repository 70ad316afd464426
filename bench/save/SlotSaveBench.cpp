// A slot save with 50 savers to a real database file: the time of one SaveSlot (serialize every
// saver, then one durable transaction) and the bytes it writes to the disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/save/RecordCodec.h"
#include "platform/save/SaveManager.h"
#include "platform/save/Saver.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace {

using namespace sorvi;

// A saver shaped like the game's: a pose, a clock and a few counters.
class PoseSaver final : public save::Saver {
public:
    static constexpr std::string_view kClassName = "PoseSaver";
    explicit PoseSaver(int n) : mN(n) { key = "bench"; }

    std::string SerializeSaveData() override {
        save::Record r;
        r.SetVector3("SavePos", runtime::Vector3(10.5f + static_cast<float>(mN), 0.25f, -3.75f))
            .SetVector3("SaveRot", runtime::Vector3(0.0f, 90.0f, 0.0f))
            .SetFloat("SaveWaktuSaatIni", 6.5f)
            .SetInt32("IDLevel", mN)
            .SetInt32("EXPNOW", 120 + mN)
            .SetString("NamaScene", std::nullopt);
        return save::SerializeRecord(r);
    }
    void DeserializeAndLoadSaveData(const std::string&) override {}

private:
    int mN;
};

// Bytes written by this process so far (the kernel's count of what it sent to storage).
uint64_t WrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "write_bytes:") {
            return value;
        }
    }
    return 0;
}

void BM_SlotSave50Savers(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        runtime::Engine engine;
        auto db = storage::Database::OpenInDirectory(dir, engine.GetLog());
        if (db == nullptr) {
            state.SkipWithError("no database");
            return;
        }
        engine.GetService<storage::StorageService>().Attach(db);
        for (int i = 0; i < 50; ++i) {
            engine.CreateObject("Saver" + std::to_string(i)).AddComponent<PoseSaver>(i);
        }
        auto& manager = engine.GetService<save::SaveManager>();
        manager.SaveSlot(0);  // the first write creates the pages; measure the steady state

        uint64_t recordBytes = 0;
        for (const auto& [k, v] : manager.SlotData()) {
            recordBytes += k.size() + v.size();
        }
        const uint64_t before = WrittenBytes();
        int64_t saves = 0;
        for (auto _ : state) {
            if (!manager.SaveSlot(0)) {
                state.SkipWithError("the save failed");
                break;
            }
            ++saves;
        }
        const uint64_t written = WrittenBytes() - before;
        state.counters["record_bytes"] = static_cast<double>(recordBytes);
        state.counters["disk_bytes_per_save"] =
            saves > 0 ? static_cast<double>(written) / static_cast<double>(saves) : 0;
        state.counters["db_file_bytes"] = static_cast<double>(db->FileBytes());
        engine.GetLog().Clear();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

BENCHMARK(BM_SlotSave50Savers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
