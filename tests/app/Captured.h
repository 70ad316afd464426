#pragma once
#include <cstdio>
#include <string>

namespace sorvi::app {

// What a run of the program printed, and its exit status.
struct Played {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads back a temporary file from its start, and closes it.
inline std::string Slurp(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
    }
    std::fclose(f);
    return text;
}

// Calls `run(out, err)` with two temporary files and returns its status and what it wrote to each.
template <class Run>
Played Capture(Run run) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Played played;
    played.status = run(out, err);
    played.out = Slurp(out);
    played.err = Slurp(err);
    return played;
}

}  // namespace sorvi::app
