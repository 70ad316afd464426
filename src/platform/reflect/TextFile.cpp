#include "platform/reflect/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace sorvi::reflect {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, size_t limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;  // missing, or a folder (which opens, then reads as nothing)
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    // Unbuffered: each read goes straight into the text, with no stream or buffer to set up (start-up
    // reads many files, most of them small or only their first bytes).
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    size_t chunk = size_t{16} * 1024;  // doubled while the file goes on
    std::string text;
    while (text.size() < limit) {
        const size_t at = text.size();
        const size_t want = std::min(chunk, limit - at);
        chunk *= 2;
        text.resize(at + want);
        const size_t got = std::fread(text.data() + at, 1, want, file.get());
        text.resize(at + got);
        if (got < want) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace sorvi::reflect
