/*
 * Runs the program without a window on one Engine at a time, while the transcript, the database
 * and the frame and time totals carry over from one Engine to the next. Start and Restart both go
 * through MakeEngine, which ends the old Engine, adds a log sink, attaches storage, registers the
 * classes, loads the content and steps one frame. Each log line passes through that sink into the
 * transcript, then to the Story or to Print. Methods that use mEngine without testing it need a
 * successful start first and no End since.
 */
#include "app/scenario/Session.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/StateHash.h"
#include "app/scenario/Story.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::app {

Session::Session(SessionOptions options, std::FILE* out, Registration registration)
    : mOptions(std::move(options)), mOut(out), mRegistration(std::move(registration)) {
    if (mOptions.story) {
        mStory = std::make_unique<Story>(mOut);
    }
}

Session::~Session() {
    // The program ends while the session is whole: destroy hooks still write to the transcript.
    mEngine.reset();
    mDatabase.reset();  // closed before its folder goes
    // Set only for a folder OpenStorage made itself, so a folder given as saveDir is left in
    // place. The error code form keeps a failed removal from throwing out of the destructor.
    if (!mTemporarySaveDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(mTemporarySaveDir, ec);
    }
}

// Replaces every occurrence and resumes after each match. With the folder /tmp/sorvi-run-Ab12Cd,
// "open /tmp/sorvi-run-Ab12Cd/a" becomes "open <save-dir>/a".
std::string Session::WithStableFolder(const std::string& text) const {
    if (mTemporarySaveDir.empty()) {
        return text;
    }
    const std::string folder = mTemporarySaveDir.string();
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, from)) {
        out.append(text, from, at - from).append("<save-dir>");
        from = at + folder.size();
    }
    return out.append(text, from);
}

void Session::End() {
    if (mEngine) {
        // Added before the reset, because destroy hooks may log and the sink then asks FramesRun.
        // By that time mEngine is already null, so the frames must be found in mFramesBefore.
        mFramesBefore += mEngine->GetTime().FrameCount();
        mSecondsBefore += mEngine->GetTime().NowPrecise();
        mEngine.reset();
    }
}

// The cursor is an index into the transcript, so it has to go back to 0 when the transcript is
// emptied. Clearing alone would keep the vector's capacity, hence the shrink.
void Session::ForgetLog() {
    mTranscript.clear();
    mTranscript.shrink_to_fit();
    mLogCursor = 0;
    if (mEngine) {
        mEngine->GetLog().Clear();
    }
}

std::filesystem::path Session::SaveFolder() const {
    return mDatabase ? mDatabase->Path().parent_path() : std::filesystem::path();
}

// Needs a running Engine; the database pointer is null when the session plays on without saves.
uint64_t Session::StateHash() {
    return HashState(*mEngine, mDatabase.get());
}

int64_t Session::FramesRun() const {
    return mFramesBefore + (mEngine ? mEngine->GetTime().FrameCount() : 0);
}

double Session::GameSeconds() const {
    return mSecondsBefore + (mEngine ? mEngine->GetTime().NowPrecise() : 0.0);
}

// Needs mEngine with its sink already added: the database logs there, and the failure text below
// is picked out of the transcript. Each problem ends with advice that depends on allowNoSaves.
bool Session::OpenStorage(std::string& problem) {
    const std::string fix = mOptions.allowNoSaves ? "; playing on without saves (--allow-no-saves)"
                                                  : "; give --save-dir a folder that can be written, or "
                                                    "--allow-no-saves to run without saves";
    std::filesystem::path folder;
    if (!mOptions.saveDir) {
        // A fresh folder of its own, so that a run never sees what an earlier one stored.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "sorvi-run-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds
        // the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            problem = "Storage: no temporary save folder could be made from " + pattern + " (" +
                      std::strerror(errno) + ")" + fix;
            return false;
        }
        // Stored before the database is opened, so that lines logged while opening already have
        // the folder replaced, and the folder is removed at the end even if opening fails.
        mTemporarySaveDir = pattern;
        folder = mTemporarySaveDir;
    } else if (mOptions.saveDir->empty()) {
        problem = "Storage: --save-dir names no folder (an empty name)" + fix;
        return false;
    } else {
        folder = *mOptions.saveDir;
    }
    // Remembers the length so that only a line added by the open call is taken as the cause, not
    // an older, unrelated one.
    const size_t before = mTranscript.size();
    mDatabase = storage::Database::OpenInDirectory(folder, mEngine->GetLog());
    if (!mDatabase) {
        // Open wrote one error line naming the path and the cause.
        problem = (mTranscript.size() > before ? mTranscript.back()
                                               : "Storage: " + folder.string() + " cannot be used") +
                  fix;
        return false;
    }
    return true;
}

reflect::Registry& Session::GetRegistry() {
    return mEngine->GetService<reflect::Registry>();
}

bool Session::MakeEngine(std::vector<std::string>& problems) {
    runtime::EngineSettings settings;
    settings.seed = mOptions.seed;
    settings.frameTime = mOptions.frameTime;
    End();  // the old program ends before the new one starts
    mEngine = std::make_unique<runtime::Engine>(settings);
    mQuit = false;
    // The text is stored first, with the folder replaced, and that stored text is what gets shown.
    // Quiet drops only the printing; the transcript still grows, so log expectations work the
    // same. The lambda keeps `this`, which the deleted copy operations help keep valid.
    mEngine->GetLog().AddSink([this](const runtime::LogLine& line) {
        mTranscript.push_back(WithStableFolder(line.text));
        if (mStory) {
            mStory->Line(line, mTranscript.back(), FramesRun());
        } else if (!mOptions.quiet) {
            const char* kind = line.kind == runtime::LogKind::Error     ? "error: "
                               : line.kind == runtime::LogKind::Warning ? "warning: "
                                                                        : "";
            char time[32];
            // A line logged at 12.5 seconds starts with "[  12.500] ".
            std::snprintf(time, sizeof time, "[%8.3f] ", line.time);
            Print(std::string(time) + kind + mTranscript.back());
        }
    });
    // The database outlives each Engine: a restart finds what the previous program stored.
    if (!mStorageTried) {
        // Set before the attempt, so with allowNoSaves a failure is recorded once and later
        // Engines run without a database instead of trying again.
        mStorageTried = true;
        std::string problem;
        if (!OpenStorage(problem)) {
            if (!mOptions.allowNoSaves) {
                problems.push_back(problem);
                return false;
            }
            mStorageProblems.push_back(problem);
        }
    }
    if (mDatabase) {
        mEngine->GetService<storage::StorageService>().Attach(mDatabase);
    }
    mRegistration(GetRegistry());
    auto& content = mEngine->GetService<reflect::ContentLibrary>();
    content.SetDirectory(mOptions.contentDir);
    reflect::Problems found;
    // The build list names every data file (scenes, the item database, quests); installing it puts
    // each into its service. Scenes other than the start one are parsed when first loaded.
    if (!content.LoadBuildList(mOptions.buildList, found, reflect::SceneParsing::WhenFirstLoaded) ||
        !content.InstallBuildList()) {
        for (const std::string& line : found.Lines()) {
            problems.push_back(line);
        }
        return false;
    }
    mEngine->GetScenes().LoadScene(content.StartIndex());
    mEngine->StepFrame();
    return true;
}

bool Session::Start(std::vector<std::string>& problems) {
    return MakeEngine(problems);
}

// Play marks and the sound cursor count against the Engine that is about to go, so they are
// dropped. The log cursor stays, because the transcript continues across the restart.
bool Session::Restart(std::vector<std::string>& problems) {
    mPlayMarks.clear();
    mSoundCursor = 0;
    return MakeEngine(problems);
}

// The Engine stays in place after this, so its state can still be read; MakeEngine clears the
// flag.
void Session::Quit() {
    mEngine->GetApplication().Quit();
    mQuit = true;
}

// The story may be holding back its latest line, which has to come out first to keep the output in
// order. The sink calls this only without a story.
void Session::Print(const std::string& text) {
    if (mStory) {
        mStory->Flush();
    }
    std::fputs(text.c_str(), mOut);
    std::fputc('\n', mOut);
    std::fflush(mOut);
}

void Session::Narrate(const std::string& text) {
    if (mStory) {
        mStory->Step(*mEngine, text);
    } else {
        Print(Story::StepLine(*mEngine, text));
    }
}

void Session::AfterCommand() {
    if (mStory && mEngine) {
        mStory->AfterCommand(*mEngine);
    }
}

void Session::EndStory() {
    if (mStory) {
        mStory->Finish();
    }
}

// The loaded scene wins when both scenes have an object at the path; null when neither has.
runtime::GameObject* Session::FindObject(const std::string& path) {
    if (runtime::GameObject* o = mEngine->GetLoadedScene().FindPath(path)) {
        return o;
    }
    return mEngine->GetKeptAliveScene().FindPath(path);
}

runtime::Component* Session::FindComponent(runtime::GameObject& object, const std::string& className) {
    for (const auto& c : object.Components()) {
        if (c->ClassName() == className) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace sorvi::app
