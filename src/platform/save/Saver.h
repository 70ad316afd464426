#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/save/Fwd.h"
#include "platform/save/Record.h"

namespace sorvi::save {

// A component whose state the save manager keeps in the save slots. A game saver derives from this,
// declares `kClassName`, and implements SerializeSaveData and DeserializeAndLoadSaveData.
//
// Its full key is "<object name>_<class name>_<key>", taken when it registers; the manager files the
// saver's record under it, and refuses (error line) a second saver with a key already registered.
// Lifecycle:
//   Awake       registers with the engine's SaveManager.
//   restore     when `restoreOnStart` is on and a record is filed under the full key, the manager
//               calls DeserializeAndLoadSaveData with it, once: right after it has read slot 0 for a
//               newly loaded scene, or else at the saver's Start, whichever comes first. Savers run
//               early (kExecutionOrder) so they restore before other components start.
//   OnDestroy   with `saveOnDestroy`: stores itself and writes the slot data to storage; then it
//               unregisters.
//   quit        with `saveOnQuit`: stores itself and writes the slot data to storage.
// These hooks are final; a saver that needs them uses the OnSaver... hooks below.
class Saver : public runtime::Component {
public:
    static constexpr int kExecutionOrder = -1000;

    // Designer-set.
    std::string key;
    bool restoreOnStart = true;
    bool saveOnDestroy = false;
    bool saveOnQuit = false;
    int savePriority = 0;  // lower is stored first when a slot is saved

    Saver() = default;
    ~Saver() override;

    // "<object name>_<class name>_<key>" as it reads now.
    std::string FullKey() const;
    bool IsRegistered() const { return mManager != nullptr; }
    // The full key it registered under (empty when it is not registered).
    const std::string& RegisteredKey() const { return mRegisteredKey; }
    bool IsRestorePending() const { return mRestorePending; }

    // The saver's current state as saved text (see RecordCodec.h); called when it is stored.
    virtual std::string SerializeSaveData() = 0;
    // Restores from saved text; called by the manager with the record filed under the full key.
    virtual void DeserializeAndLoadSaveData(const std::string& record) = 0;

    void Awake() final;
    void Start() final;
    void OnDestroy() final;
    void OnApplicationQuit() final;
    // Run after the saver's own work in the hook of the same moment.
    virtual void OnSaverAwake() {}
    virtual void OnSaverStart() {}
    virtual void OnSaverDestroy() {}
    virtual void OnSaverApplicationQuit() {}
    // Run after a slot save that stored this saver reached storage; never when the write failed, so
    // that a saver reports a save only once it happened.
    virtual void OnSlotWritten() {}

protected:
    // Rebuilds saved text against `layout`. When it does not rebuild, writes one warning line naming
    // this saver and the reason, and gives no record: the caller then changes nothing.
    std::optional<Record> RebuildSaveData(const std::string& record, const RecordLayout& layout) const;

private:
    friend class SaveManager;
    SaveManager* mManager = nullptr;
    std::string mRegisteredKey;
    bool mRestorePending = false;
};

}  // namespace sorvi::save
