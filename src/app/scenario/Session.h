#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace sorvi::reflect {
class Registry;
}
namespace sorvi::storage {
class Database;
}

namespace sorvi::app {
class Story;
}

namespace sorvi::app {

struct SessionOptions {
    std::string contentDir = "content";
    // The build list inside the content folder: the game's, or another (the examples').
    std::string buildList = "build.json";
    uint64_t seed = 0;
    // Where storage lives, kept across restarts and after the session. Unset: a fresh temporary
    // folder, removed when the session ends, so every run starts from the same (empty) saves. An
    // empty name is a storage problem.
    std::optional<std::string> saveDir;
    // A storage problem (no usable database) is reported and the session goes on without saves;
    // otherwise it stops the start.
    bool allowNoSaves = false;
    float frameTime = 1.0f / 60.0f;
    bool quiet = false;      // log lines are not printed (expectation failures and prints still are)
    bool printHash = false;  // the state hash is printed once the last line has run (see docs/hash.md)
    // `expect hash` lines hold whatever they see, and note it, for the runner to write back.
    bool updateHashes = false;
    bool addHashes = false;  // with updateHashes: a scenario without an `expect hash` line gets one
    // The output is the story (Story.h) instead of every log line as it is written.
    bool story = false;
};

// A headless run of the program: the Engine with the content loaded, the log as printed so far
// (kept across restarts), and what the scenario commands share.
class Session {
public:
    using Registration = std::function<void(reflect::Registry&)>;
    Session(SessionOptions options, std::FILE* out, Registration registration);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Makes the Engine, opens storage, declares the classes, loads and checks the content, then loads
    // the start scene and runs one frame. False with `problems` when the content has problems, or
    // storage cannot be used and allowNoSaves is off (nothing runs then).
    bool Start(std::vector<std::string>& problems);
    // A simulated program restart: the Engine is destroyed (objects gone), a new one with the same
    // settings starts (class-wide fields back to their program-start values), storage stays.
    bool Restart(std::vector<std::string>& problems);

    // The program ends (its destroy hooks still log); only the transcript and the counts stay.
    void End();

    runtime::Engine& GetEngine() { return *mEngine; }
    reflect::Registry& GetRegistry();
    const SessionOptions& Options() const { return mOptions; }

    // Quit hooks have run; frames cannot run until a restart.
    bool HasQuit() const { return mQuit; }
    void Quit();

    // Every log line written since the session started, across restarts.
    const std::vector<std::string>& Transcript() const { return mTranscript; }
    // Where the next `expect log` starts searching.
    size_t LogCursor() const { return mLogCursor; }
    // A long session (the soak) forgets what was logged so far, which it would otherwise keep for
    // `expect log`: the transcript, the Engine's kept lines, and the cursor with them.
    void ForgetLog();
    void SetLogCursor(size_t cursor) { mLogCursor = cursor; }

    // What the last `expect played` on an object counted, so the next one counts the plays since. A
    // restart forgets them (a new program has played nothing).
    struct PlayMark {
        runtime::Ref<runtime::Component> effect;  // the particle effect counted (another counts from 0)
        int64_t effectPlays = 0;
        size_t sounds = 0;
    };
    PlayMark& MarkFor(const std::string& path) { return mPlayMarks[path]; }
    // Where the next `expect sound` starts searching the sounds played; a restart starts it again (a
    // new program has played nothing).
    size_t SoundCursor() const { return mSoundCursor; }
    void SetSoundCursor(size_t cursor) { mSoundCursor = cursor; }

    // The folder of the open database (a temporary one unless saveDir was given); empty without one.
    std::filesystem::path SaveFolder() const;
    // The session's database (null without one), attached to every Engine it makes.
    const std::shared_ptr<storage::Database>& Database() const { return mDatabase; }
    // Storage problems the session went on without saves for (allowNoSaves), each once.
    const std::vector<std::string>& StorageProblems() const { return mStorageProblems; }

    // The state hash of the running program (app/StateHash.h) with this session's saves.
    uint64_t StateHash();
    // What the last `expect hash` saw, taken once by the runner (for --update-hashes).
    void NoteHash(uint64_t hash) { mNotedHash = hash; }
    std::optional<uint64_t> TakeNotedHash() { return std::exchange(mNotedHash, std::nullopt); }

    // Frames run and game seconds passed since the session started, across restarts.
    int64_t FramesRun() const;
    double GameSeconds() const;

    // Writes one line of the run's output.
    void Print(const std::string& text);
    // A `step` of the scenario: "== Map1, 1.62 s: TEXT", after a blank line in the story.
    void Narrate(const std::string& text);
    // After each command: the story's player line, when it changed (nothing without the story).
    void AfterCommand();
    // Before the summary: the story's last lines (nothing without the story).
    void EndStory();

    // An object by path from the root of the loaded scene, then of the kept-alive objects.
    runtime::GameObject* FindObject(const std::string& path);
    // The first component of that class name on the object.
    static runtime::Component* FindComponent(runtime::GameObject& object, const std::string& className);

private:
    bool MakeEngine(std::vector<std::string>& problems);
    // Opens the database once per session; false with the problem when none can be used.
    bool OpenStorage(std::string& problem);
    // `text` with the session's temporary save folder written "<save-dir>", so that a log line naming
    // a file in it reads the same in every run.
    std::string WithStableFolder(const std::string& text) const;

    SessionOptions mOptions;
    std::FILE* mOut;
    Registration mRegistration;
    std::shared_ptr<storage::Database> mDatabase;  // opened once, attached to every Engine of the run
    bool mStorageTried = false;
    std::vector<std::string> mStorageProblems;
    std::filesystem::path mTemporarySaveDir;  // made for this session and removed with it, when set
    int64_t mFramesBefore = 0;                // of the Engines a restart ended
    double mSecondsBefore = 0.0;
    std::unique_ptr<runtime::Engine> mEngine;
    std::vector<std::string> mTranscript;
    size_t mLogCursor = 0;
    std::map<std::string, PlayMark> mPlayMarks;
    size_t mSoundCursor = 0;
    bool mQuit = false;
    std::optional<uint64_t> mNotedHash;
    std::unique_ptr<Story> mStory;  // set with the story option
};

}  // namespace sorvi::app
