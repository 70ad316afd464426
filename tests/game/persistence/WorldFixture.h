#pragma once
#include <memory>
#include <string>

#include "PersistenceFixture.h"
#include "game/ads/SorviDevAdsManager.h"
#include "game/environment/LightingManager.h"
#include "game/environment/LightingPreset.h"
#include "game/interface/KumpulanSuara.h"
#include "game/interface/UI_Control.h"
#include "game/persistence/SorviDevSaveSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorDefinition.h"
#include "platform/render/AudioClip.h"
#include "platform/render/AudioSource.h"
#include "platform/runtime/SceneManager.h"
#include "platform/save/RecordCodec.h"

namespace sorvi::game::testing {

// The world saver's scenes: "Map1" (the overworld), "DungeonRevaz" and "loading" each hold the player,
// the hub, the savers (stats and world), a clock running 30 s an hour from 8.0, the transition canvas
// and the sound player; the advert manager comes with the first scene and stays. The program starts in
// "Map1".
class WorldSaverTest : public PersistenceTest {
protected:
    void Begin() override {
        std::vector<runtime::BuildEntry> list;
        for (const char* name : {"Map1", "DungeonRevaz", "loading"}) {
            list.push_back({name, [this](runtime::Scene&) { MakeScene(); }});
        }
        GetEngine().GetScenes().SetBuildList(std::move(list));
        Load("Map1");
    }

    // Loads the scene by name: it replaces the current one at the start of the frame run here.
    void Load(const std::string& scene) {
        GetEngine().GetScenes().LoadScene(scene);
        GetEngine().StepFrame();
    }

    void AddSavers() override {
        world = &savers->AddComponent<SorviDevSaveSystem>();
        world->key = "world";
        world->KarakterUtama = runtime::Ref<runtime::GameObject>(player);
    }

    void MakeScene() {
        MakeWorld();
        runtime::Engine& e = GetEngine();
        clock = &e.CreateObject("Lighting").AddComponent<LightingManager>();
        clock->Preset = std::make_shared<LightingPreset>();
        clock->TimeOfDay = 8.0f;

        runtime::GameObject& sounds = e.CreateObject("KumpulanSuara");
        auto& player = sounds.AddComponent<KumpulanSuara>();
        player.source = runtime::Ref<render::AudioSource>(&sounds.AddComponent<render::AudioSource>());
        player.clips = {std::make_shared<render::AudioClip>(render::AudioClip{"Klik", 0.1f})};

        auto definition = std::make_shared<render::AnimatorDefinition>();
        definition->name = "Transisi";
        definition->states = {{"idle", "idle", 1.0f, true, "", {}}, {"end", "end", 1.0f, false, "", {}}};
        runtime::GameObject& canvas = e.CreateObject("Transisi");
        canvas.AddComponent<render::Animator>(definition);
        transition = &canvas.AddComponent<UI_Control>();
        world->UI_Transisi = runtime::Ref<UI_Control>(transition);

        if (!SorviDevAdsManager::instance.Value()) {
            e.CreateObject("Ads").AddComponent<SorviDevAdsManager>();
        }
    }

    std::string StoredWorld() { return StoredRecord("Savers_SorviDevSaveSystem_world"); }
    std::string WorldRecord(runtime::Vector3 pos, runtime::Vector3 rot, float time) {
        SorviDevSaveSystem::SavedData data;
        data.SavePos = pos;
        data.SaveRot = rot;
        data.SaveWaktuSaatIni = time;
        return save::SerializeRecord(data.ToRecord());
    }
    // The lines written since `from`, in order.
    std::vector<std::string> LinesSince(size_t from) {
        std::vector<std::string> out;
        const auto& lines = GetEngine().GetLog().Lines();
        for (size_t i = from; i < lines.size(); ++i) {
            out.push_back(lines[i].text);
        }
        return out;
    }
    size_t LineCount() { return GetEngine().GetLog().Lines().size(); }

    SorviDevSaveSystem* world = nullptr;
    LightingManager* clock = nullptr;
    UI_Control* transition = nullptr;
};

}  // namespace sorvi::game::testing
