#pragma once
// A scene of the game's own monsters, made for measuring: Map1 with its monsters and spawners taken out
// and `count` copies of every monster template it uses, in turn, put in either of two places.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/Session.h"

namespace sorvi::bench {

enum class Crowd {
    Idle,     // spread out on a grid far from the player, out of every kind's sight
    Engaged,  // packed around the player, inside every kind's sight: they chase and swing
};

const char* CrowdName(Crowd crowd);

class CrowdScene {
public:
    // Writes the scene into a folder of its own (the rest of the content linked in), starts a session
    // on it and runs the settling second. Throws with the problems when the content is refused.
    CrowdScene(Crowd crowd, int count);
    ~CrowdScene();
    CrowdScene(const CrowdScene&) = delete;
    CrowdScene& operator=(const CrowdScene&) = delete;

    runtime::Engine& Engine() { return mSession->GetEngine(); }
    void Frame();
    int Count() const { return mCount; }
    // The monster templates used, in the order they are placed.
    const std::vector<std::string>& Kinds() const { return mKinds; }
    // Error lines written since the start (a sound scene writes none), and the first of them.
    size_t ErrorCount() const { return mErrors; }
    const std::string& FirstError() const { return mFirstError; }

private:
    void KeepPlayerAlive();

    int mCount;
    std::filesystem::path mFolder;
    std::vector<std::string> mKinds;
    std::unique_ptr<app::Session> mSession;
    size_t mErrors = 0;
    std::string mFirstError;
    int mFrames = 0;
};

}  // namespace sorvi::bench
