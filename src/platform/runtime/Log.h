#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvi::runtime {

enum class LogKind { Info, Warning, Error };

struct LogLine {
    double time = 0.0;  // game seconds when written
    LogKind kind = LogKind::Info;
    std::string text;
};

// The debug log: a sink of plain lines. Everything written is kept so tests can read it; sinks (the
// command-line runner's printer) see each line as it is written.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    explicit Log(const double* clock = nullptr) : mClock(clock) {}

    void Write(std::string text) { Append(LogKind::Info, std::move(text)); }
    void Warning(std::string text) { Append(LogKind::Warning, std::move(text)); }
    void Error(std::string text) { Append(LogKind::Error, std::move(text)); }

    const std::vector<LogLine>& Lines() const { return mLines; }
    // True when some line's text equals `text` exactly.
    bool Contains(std::string_view text) const;
    // How many lines equal `text` exactly.
    size_t Count(std::string_view text) const;
    std::vector<std::string> Texts() const;
    void Clear() { mLines.clear(); }

    void AddSink(Sink sink) { mSinks.push_back(std::move(sink)); }

private:
    void Append(LogKind kind, std::string text);

    const double* mClock;
    std::vector<LogLine> mLines;
    std::vector<Sink> mSinks;
};

}  // namespace sorvi::runtime
