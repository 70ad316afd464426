#include "game/interface/SorviDevSaveVolumeSuara.h"

#include "platform/render/AudioSource.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/StoredSettings.h"

namespace sorvi::game {

std::string SorviDevSaveVolumeSuara::Key(size_t index) {
    return "musik" + std::to_string(index);
}

void SorviDevSaveVolumeSuara::OnEnable() {
    auto& settings = GetEngine().GetService<storage::StoredSettings>();
    for (size_t i = 0; i < Source.size(); ++i) {
        const std::optional<float> stored = settings.GetFloat(Key(i));
        if (!stored) {
            continue;  // first run: the source keeps its scene volume
        }
        if (render::AudioSource* source = Source[i].Get()) {
            source->SetVolume(*stored);
        } else {
            GetEngine().GetLog().Error(Describe() + ": applying the stored volumes: Source[" +
                                       std::to_string(i) + "] is not set; " + Key(i) + " is not applied");
        }
    }
}

void SorviDevSaveVolumeSuara::SaveDataMusik() {
    auto& settings = GetEngine().GetService<storage::StoredSettings>();
    for (size_t i = 0; i < Source.size(); ++i) {
        // An entry that is gone keeps what is stored, quietly: a sound player kept alive from an earlier
        // scene removes the later scene's copy, whose source the list may name.
        if (render::AudioSource* source = Source[i].Get()) {
            settings.SetFloat(Key(i), source->GetVolume());
        }
    }
}

void SorviDevSaveVolumeSuara::OnDestroy() {
    SaveDataMusik();
}

void SorviDevSaveVolumeSuara::OnApplicationQuit() {
    SaveDataMusik();
}

}  // namespace sorvi::game
