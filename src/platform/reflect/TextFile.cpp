#include "platform/reflect/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace sorvi::reflect {

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;  // missing, or a folder (which opens, then reads as nothing)
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace sorvi::reflect
