#include "app/scenario/Session.h"

#include <filesystem>

#include "platform/inventory/ItemDatabaseLoader.h"
#include "platform/inventory/ItemDatabaseService.h"
#include "platform/reflect/ContentLibrary.h"
#include "platform/reflect/Registry.h"
#include "platform/storage/Database.h"
#include "platform/storage/StorageService.h"

namespace sorvi::app {

Session::Session(SessionOptions options, std::FILE* out, Registration registration)
    : mOptions(std::move(options)), mOut(out), mRegistration(std::move(registration)) {
}

Session::~Session() {
    // The program ends while the session is whole: destroy hooks still write to the transcript.
    mEngine.reset();
}

reflect::Registry& Session::GetRegistry() {
    return mEngine->GetService<reflect::Registry>();
}

bool Session::MakeEngine(std::vector<std::string>& problems) {
    runtime::EngineSettings settings;
    settings.seed = mOptions.seed;
    settings.frameTime = mOptions.frameTime;
    mEngine.reset();  // the old program ends before the new one starts
    mEngine = std::make_unique<runtime::Engine>(settings);
    mQuit = false;
    mEngine->GetLog().AddSink([this](const runtime::LogLine& line) {
        mTranscript.push_back(line.text);
        if (!mOptions.quiet) {
            const char* kind = line.kind == runtime::LogKind::Error     ? "error: "
                               : line.kind == runtime::LogKind::Warning ? "warning: "
                                                                        : "";
            char time[32];
            std::snprintf(time, sizeof time, "[%8.3f] ", line.time);
            Print(std::string(time) + kind + line.text);
        }
    });
    if (!mOptions.saveDir.empty()) {
        // The database outlives each Engine: a restart finds what the previous program stored.
        if (!mDatabase) {
            mDatabase = storage::Database::OpenInDirectory(mOptions.saveDir, mEngine->GetLog());
        }
        mEngine->GetService<storage::StorageService>().Attach(mDatabase);
    }
    mRegistration(GetRegistry());
    auto& content = mEngine->GetService<reflect::ContentLibrary>();
    content.SetDirectory(mOptions.contentDir);
    reflect::Problems found;
    if (!content.LoadBuildList("build.json", found) || !content.InstallBuildList()) {
        for (const std::string& line : found.Lines()) {
            problems.push_back(line);
        }
        return false;
    }
    const std::string items = mOptions.contentDir + "/" + std::string(kItemFile);
    if (std::filesystem::exists(items)) {
        inventory::ItemDatabaseLoad load = inventory::LoadItemDatabaseFile(items);
        if (!load.Ok()) {
            problems.insert(problems.end(), load.errors.begin(), load.errors.end());
            return false;
        }
        mEngine->GetService<inventory::ItemDatabaseService>().SetDatabase(std::move(load.database));
    }
    mEngine->GetScenes().LoadScene(content.StartIndex());
    mEngine->StepFrame();
    return true;
}

bool Session::Start(std::vector<std::string>& problems) {
    return MakeEngine(problems);
}

bool Session::Restart(std::vector<std::string>& problems) {
    mPlayMarks.clear();
    return MakeEngine(problems);
}

void Session::Quit() {
    mEngine->GetApplication().Quit();
    mQuit = true;
}

void Session::Print(const std::string& text) {
    std::fputs(text.c_str(), mOut);
    std::fputc('\n', mOut);
    std::fflush(mOut);
}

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
