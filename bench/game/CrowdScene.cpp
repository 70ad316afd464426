#include "game/CrowdScene.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/Registration.h"
#include "platform/controller/PlayerMotor.h"
#include "platform/runtime/GameObject.h"

namespace sorvi::bench {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path kContent = SORVI_CONTENT_DIR;
constexpr const char* kSourceScene = "scenes/Map1.json";

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return json::parse(in);
}

bool IsMonsterTemplate(const std::string& file) {
    const json t = ReadJson(kContent / file);
    return t.value("tag", "") == "Enemy";
}

// The monster templates an object or its children are copies of, in order of appearance.
void CollectMonsters(const json& object, std::vector<std::string>& kinds, std::set<std::string>& seen) {
    if (object.contains("template")) {
        const std::string file = object["template"];
        if (!seen.count(file) && IsMonsterTemplate(file)) {
            seen.insert(file);
            kinds.push_back(file);
        }
    }
    for (const json& child : object.value("children", json::array())) {
        CollectMonsters(child, kinds, seen);
    }
}

bool HoldsMonster(const json& object, const std::set<std::string>& monsters) {
    if (object.contains("template") && monsters.count(object["template"].get<std::string>())) {
        return true;
    }
    for (const json& c : object.value("components", json::array())) {
        if (c.value("class", "") == "SpawnerMusuh") {
            return true;  // it would bring monsters of its own
        }
    }
    for (const json& child : object.value("children", json::array())) {
        if (HoldsMonster(child, monsters)) {
            return true;
        }
    }
    return false;
}

// Where monster i of n stands; the player stands at the origin.
std::array<float, 3> Place(Crowd crowd, int i, int count) {
    if (crowd == Crowd::Idle) {
        // 8 m apart, beginning 60 m out: every kind's sight and sensor range is 10 m or less.
        constexpr int kColumns = 32;
        return {60.0f + static_cast<float>(i % kColumns) * 8.0f, 0.0f,
                static_cast<float>(i / kColumns) * 8.0f - 128.0f};
    }
    // A sunflower spiral from 1.5 m to 5 m: inside every kind's sight (5 m at the least).
    constexpr float kGoldenAngle = 2.39996323f;
    const float r = 1.5f + 3.5f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    const float a = kGoldenAngle * static_cast<float>(i);
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

}  // namespace

const char* CrowdName(Crowd crowd) {
    return crowd == Crowd::Idle ? "idle" : "engaged";
}

CrowdScene::CrowdScene(Crowd crowd, int count) : mCount(count) {
    json scene = ReadJson(kContent / kSourceScene);
    std::set<std::string> seen;
    for (const json& o : scene["objects"]) {
        CollectMonsters(o, mKinds, seen);
    }
    if (mKinds.empty()) {
        throw std::runtime_error(std::string(kSourceScene) + " holds no monster");
    }
    json objects = json::array();
    for (json& o : scene["objects"]) {
        if (HoldsMonster(o, seen)) {
            continue;
        }
        objects.push_back(std::move(o));
    }
    for (int i = 0; i < count; ++i) {
        const auto p = Place(crowd, i, count);
        objects.push_back({{"name", "Monster" + std::to_string(i)},
                           {"template", mKinds[static_cast<size_t>(i) % mKinds.size()]},
                           {"transform", {{"position", {p[0], p[1], p[2]}}}}});
    }
    scene["scene"] = "Crowd";
    scene["objects"] = std::move(objects);

    // A content folder of its own: the generated scene and build list, everything else linked in.
    std::string pattern = (fs::temp_directory_path() / "sorvi-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary folder");
    }
    mFolder = pattern;
    for (const auto& entry : fs::directory_iterator(kContent)) {
        const std::string name = entry.path().filename().string();
        if (name != "scenes" && name != "build.json") {
            fs::create_directory_symlink(entry.path(), mFolder / name);
        }
    }
    fs::create_directory(mFolder / "scenes");
    std::ofstream(mFolder / "scenes" / "Crowd.json") << scene.dump();
    json build = ReadJson(kContent / "build.json");
    build["scenes"] = {"scenes/Crowd.json"};
    build["start"] = 0;
    std::ofstream(mFolder / "build.json") << build.dump();

    app::SessionOptions options;
    options.contentDir = mFolder.string();
    options.quiet = true;
    mSession = std::make_unique<app::Session>(options, stdout, app::RegisterClasses);
    std::vector<std::string> problems;
    if (!mSession->Start(problems)) {
        std::string text = "the crowd scene was refused:";
        for (const std::string& p : problems) {
            text += "\n  " + p;
        }
        throw std::runtime_error(text);
    }
    Engine().GetLog().AddSink([this](const runtime::LogLine& line) {
        if (line.kind == runtime::LogKind::Error && mErrors++ == 0) {
            mFirstError = line.text;
        }
    });
    for (int i = 0; i < 60; ++i) {  // the settling second
        Frame();
        if (i == 0) {
            KeepPlayerAlive();  // after its stats set its health at Start
        }
    }
}

// The player must outlast a thousand blows (its defeat would leave for another scene): a health no
// crowd takes away.
void CrowdScene::KeepPlayerAlive() {
    runtime::GameObject* player = Engine().FindWithTag("Player");
    controller::PlayerMotor* motor =
        player != nullptr ? player->GetComponent<controller::PlayerMotor>() : nullptr;
    if (motor == nullptr) {
        throw std::runtime_error("the crowd scene has no player with a PlayerMotor");
    }
    constexpr int32_t kHealth = 1000000000;
    motor->SetMaxHealth(kHealth);
    motor->ChangeHealth(static_cast<float>(kHealth));
}

CrowdScene::~CrowdScene() {
    mSession.reset();
    std::error_code ec;
    fs::remove_all(mFolder, ec);
}

void CrowdScene::Frame() {
    Engine().StepFrame();
    if (++mFrames % 600 == 0) {
        mSession->ForgetLog();  // the transcript would grow over a long run
    }
}

}  // namespace sorvi::bench
