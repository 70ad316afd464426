#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace sorvi::testing {

// A shared list of "who did what" lines that test components append to, so a test can compare the
// exact order of hooks across objects.
struct Recorder {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

// Records the lifecycle hooks (not the per-frame ones) as "<name>.<Hook>".
class Probe : public runtime::Component {
public:
    static constexpr std::string_view kClassName = "Probe";

    Probe(Recorder& recorder, std::string name) : mRecorder(&recorder), mName(std::move(name)) {}

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    void OnApplicationQuit() override { Add("OnApplicationQuit"); }

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

protected:
    void Add(const char* hook) { mRecorder->Add(mName + "." + hook); }

private:
    Recorder* mRecorder;
    std::string mName;
};

// A probe that also records the per-frame hooks.
class FrameProbe : public Probe {
public:
    static constexpr std::string_view kClassName = "FrameProbe";
    using Probe::Probe;

    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
};

}  // namespace sorvi::testing
