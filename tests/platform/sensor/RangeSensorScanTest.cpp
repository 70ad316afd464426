// The range sensor against a plain scan of every object on a scene that keeps changing at random: each
// frame its detections, their order and its events must be what a scan of the scenes gives.
#include "common/ErrorLines.h"
#include "platform/sensor/RangeSensor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/sensor/SensorProbe.h"

namespace {

using sorvi::runtime::Engine;
using sorvi::runtime::GameObject;
using sorvi::runtime::Ref;
using sorvi::runtime::Scene;
using sorvi::runtime::Vector3;
using sorvi::sensor::RangeSensor;
using sorvi::testing::Names;
using Strings = std::vector<std::string>;

// What a range sensor should detect: every object of the loaded then the kept-alive scene in order,
// filtered, then ordered by distance with ties in that order.
std::vector<GameObject*> ScanAll(Engine& engine, const RangeSensor& sensor) {
    const Vector3 centre = sensor.GetTransform().GetPosition();
    std::vector<std::pair<float, GameObject*>> found;
    for (Scene* scene : {&engine.GetLoadedScene(), &engine.GetKeptAliveScene()}) {
        for (const auto& object : scene->Objects()) {
            GameObject& o = *object;
            if (!o.IsActiveInHierarchy() || o.IsMarkedForDestruction() ||
                o.GetTransform().IsChildOf(sensor.GetTransform()) || !sensor.PassesFilter(o)) {
                continue;
            }
            const float d2 = (o.GetTransform().GetPosition() - centre).SqrMagnitude();
            if (sensor.range >= 0.0f && d2 <= sensor.range * sensor.range) {
                found.emplace_back(d2, &o);
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (const auto& f : found) {
        out.push_back(f.second);
    }
    return out;
}

// The events between two detection lists: lost ones in the old order, then new ones in the new order.
Strings EventsBetween(const std::vector<Ref<GameObject>>& before, const std::vector<GameObject*>& now) {
    Strings lines;
    for (const Ref<GameObject>& o : before) {
        if (o.Get() == nullptr) {
            lines.push_back("-destroyed");
        } else if (std::find(now.begin(), now.end(), o.Get()) == now.end()) {
            lines.push_back("-" + o->GetName());
        }
    }
    for (GameObject* o : now) {
        if (std::find_if(before.begin(), before.end(), [&](const auto& r) { return r.Get() == o; }) ==
            before.end()) {
            lines.push_back("+" + o->GetName());
        }
    }
    return lines;
}

TEST(RangeSensorScanTest, MatchesAPlainScanOfEveryObjectOverManyPulses) {
    Engine engine;
    sorvi::testing::ErrorLines errors{engine.GetLog()};
    GameObject& player = engine.CreateObject("Player");
    player.SetTag("Enemy");  // its own tree is never detected, whatever the tags
    engine.CreateObject("PlayerChild", &player.GetTransform()).SetTag("Enemy");
    RangeSensor& sensor = player.AddComponent<RangeSensor>();
    sorvi::testing::SensorEvents events;
    events.Attach(sensor);

    std::mt19937 random(23);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto spot = [&] {
        std::uniform_real_distribution<float> d(-8.0f, 8.0f);
        // On a coarse grid, so that equal distances (ties) happen often.
        return Vector3{std::round(d(random)), 0.0f, std::round(d(random))};
    };
    const Strings tags = {"Enemy", "Ally", "Prop", "Untagged"};
    const std::vector<Strings> filters = {
        {}, {"Enemy"}, {"Enemy", "Ally"}, {"Ally", "Enemy", "Ally"}, {"Nothing"}, {"Prop", "Untagged"}};
    std::vector<Ref<GameObject>> pool;
    int made = 0;
    auto make = [&] {
        GameObject& o = engine.CreateObject("O" + std::to_string(made++));
        o.SetTag(tags[pick(4)]);
        o.SetLayer(pick(3));
        o.GetTransform().SetPosition(spot());
        pool.emplace_back(&o);
    };
    for (int i = 0; i < 60; ++i) {
        make();
    }
    sensor.detectTags = {"Enemy"};

    std::vector<Ref<GameObject>> before;
    for (int frame = 0; frame < 400; ++frame) {
        std::erase_if(pool, [](const Ref<GameObject>& r) { return r.Get() == nullptr; });
        if (pool.empty()) {
            make();
        }
        for (int changes = 1 + pick(4); changes > 0; --changes) {
            GameObject& o = *pool[pick(static_cast<int>(pool.size()))];
            switch (pick(11)) {
                case 0:
                case 1:
                    o.GetTransform().SetPosition(spot());
                    break;
                case 2:
                    o.SetTag(tags[pick(4)]);
                    break;
                case 3:
                    o.SetActive(!o.IsActiveSelf());
                    break;
                case 4:
                    engine.Destroy(o);
                    break;
                case 5:
                    make();
                    break;
                case 6: {
                    GameObject& to = *pool[pick(static_cast<int>(pool.size()))];
                    if (!to.GetTransform().IsChildOf(o.GetTransform())) {
                        o.GetTransform().SetParent(pick(3) == 0 ? nullptr : &to.GetTransform());
                    }
                    break;
                }
                case 7:
                    if (o.GetTransform().GetParent() == nullptr) {
                        engine.DontDestroyOnLoad(o);  // joins the kept-alive scene at its end
                    }
                    break;
                case 8:
                    sensor.detectTags = filters[static_cast<size_t>(pick(6))];
                    break;
                case 9:
                    sensor.detectLayers = pick(2) == 0 ? 0xFFFFFFFFu : 1u << pick(3);
                    break;
                default:
                    player.GetTransform().SetPosition(spot() * 0.5f);
                    sensor.range = 2.0f + pick(7);
                    break;
            }
        }
        // Nothing else runs before the sensor's Update: the scene as it stands is what the pulse sees.
        // Objects destroyed above are still there to name; they go at the frame's end.
        const std::vector<GameObject*> expected = ScanAll(engine, sensor);
        const Strings expectedNames = Names(expected);
        const Strings expectedEvents = EventsBetween(before, expected);
        before.assign(expected.begin(), expected.end());
        engine.StepFrame();
        ASSERT_EQ(Names(sensor.GetDetectedByDistance()), expectedNames) << "frame " << frame;
        ASSERT_EQ(events.Take(), expectedEvents) << "frame " << frame;
    }
}

}  // namespace
