/*
 * Handles quit requests and opens web addresses for the game. OpenUrl checks the address, records
 * it, then either logs it or starts an opener process whose id is kept until ReapOpeners collects
 * it. That happens without waiting before each new start, and with waiting in the destructor.
 */
#include "platform/runtime/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

extern char** environ;

namespace sorvi::runtime {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace

Application::~Application() {
    ReapOpeners(true);
}

void Application::Quit() {
    // With a handler set, the flag is left untouched here.
    if (mOnQuit) {
        mOnQuit();
    } else {
        mQuitRequested = true;
    }
}

bool Application::IsWebAddress(std::string_view url) {
    size_t scheme = 0;
    if (StartsWithNoCase(url, "https://")) {
        scheme = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        scheme = 7;
    } else {
        return false;
    }
    if (url.size() == scheme) {
        return false;
    }
    for (const char c : url) {
        // Unsigned, so bytes from 0x80 up are not negative and pass the control-character test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

bool Application::OpenUrl(std::string url) {
    if (!IsWebAddress(url)) {
        mLog.Error("Application: not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    // Recorded before the start, so an address whose opener fails is listed too.
    mOpenedUrls.push_back(url);
    if (!mSystemOpener) {
        mLog.Write("Application: open " + url + " (headless: not opened)");
        return true;
    }
    ReapOpeners(false);
    // The address is one argument of a process started directly: no shell ever reads it.
    char program[] = "xdg-open";
    char* argv[] = {program, url.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror on the result rather than
    // errno.
    const int failed = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        mLog.Error("Application: the browser opener could not start for " + url + " (" +
                   std::strerror(failed) + ")");
        return false;
    }
    mOpeners.push_back(pid);
    mLog.Write("Application: open " + url);
    return true;
}

void Application::ReapOpeners(bool wait) {
    std::vector<int> running;
    for (const int pid : mOpeners) {
        int status = 0;
        pid_t done = 0;
        do {
            // With WNOHANG, 0 means still running and the id is kept; a collected child or an
            // error other than EINTR drops it.
            done = waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {
            running.push_back(pid);
        }
    }
    mOpeners = std::move(running);
}

}  // namespace sorvi::runtime
