#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sorvi::runtime {

// The running program as the game sees it: its platform, quitting, and opening web pages.
class Application {
public:
    explicit Application(bool actAsAndroid) : mAndroid(actAsAndroid) {}

    // "Android" when the engine acts as the phone build, otherwise "Linux".
    std::string Platform() const { return mAndroid ? "Android" : "Linux"; }
    bool IsAndroid() const { return mAndroid; }
    void SetActAsAndroid(bool android) { mAndroid = android; }

    // Asks the program to quit: OnApplicationQuit runs on every active and enabled component (at the
    // end of the current frame, or at once between frames) and the main loop stops.
    void Quit();
    bool QuitRequested() const { return mQuitRequested; }

    // Headless builds have no browser: the address is recorded instead.
    void OpenUrl(std::string url) { mOpenedUrls.push_back(std::move(url)); }
    const std::vector<std::string>& OpenedUrls() const { return mOpenedUrls; }

private:
    friend class Engine;
    std::function<void()> mOnQuit;
    bool mAndroid;
    bool mQuitRequested = false;
    std::vector<std::string> mOpenedUrls;
};

}  // namespace sorvi::runtime
