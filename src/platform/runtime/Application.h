#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Fwd.h"

namespace sorvi::runtime {

// The running program as the game sees it: its platform, quitting, and opening web pages.
class Application {
public:
    Application(bool actAsAndroid, bool openUrlsWithSystem, Log& log)
        : mAndroid(actAsAndroid), mSystemOpener(openUrlsWithSystem), mLog(log) {}
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // "Android" when the engine acts as the phone build, otherwise "Linux".
    std::string Platform() const { return mAndroid ? "Android" : "Linux"; }
    bool IsAndroid() const { return mAndroid; }
    void SetActAsAndroid(bool android) { mAndroid = android; }

    // Asks the program to quit: OnApplicationQuit runs on every active and enabled component (at the
    // end of the current frame, or at once between frames) and the main loop stops.
    void Quit();
    bool QuitRequested() const { return mQuitRequested; }

    // Opens a web address in the system's browser. Only http and https addresses without spaces or
    // control characters are opened; anything else is one error line and false. Headless (the
    // default) the address is recorded and logged, never opened; with the system opener the address
    // goes to `xdg-open` as one argument of a process started directly, never through a shell.
    bool OpenUrl(std::string url);
    const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }
    // "http://" or "https://" (either case) and at least one more character, none of them a space or
    // a control character.
    static bool IsWebAddress(std::string_view url);

private:
    friend class Engine;
    // Collects finished opener processes; `wait` blocks for the rest (at teardown).
    void ReapOpeners(bool wait);

    std::function<void()> mOnQuit;
    bool mAndroid;
    bool mSystemOpener;
    Log& mLog;
    bool mQuitRequested = false;
    std::vector<std::string> mOpenedUrls;
    std::vector<int> mOpeners;  // process ids of opener processes not yet collected
};

}  // namespace sorvi::runtime
