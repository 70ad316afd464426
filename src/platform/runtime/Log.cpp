#include "platform/runtime/Log.h"

#include <algorithm>

namespace sorvi::runtime {

void Log::Append(LogKind kind, std::string text) {
    mLines.push_back({mClock != nullptr ? *mClock : 0.0, kind, std::move(text)});
    // A sink may write to the log itself, which can move mLines: hand it a copy.
    const LogLine line = mLines.back();
    for (size_t i = 0; i < mSinks.size(); ++i) {
        mSinks[i](line);
    }
}

bool Log::Contains(std::string_view text) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.text == text; });
}

size_t Log::Count(std::string_view text) const {
    return static_cast<size_t>(
        std::count_if(mLines.begin(), mLines.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::vector<std::string> Log::Texts() const {
    std::vector<std::string> out;
    out.reserve(mLines.size());
    for (const LogLine& l : mLines) {
        out.push_back(l.text);
    }
    return out;
}

}  // namespace sorvi::runtime
