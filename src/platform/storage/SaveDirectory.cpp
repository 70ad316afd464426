#include "platform/storage/SaveDirectory.h"

#include <cstdlib>

namespace sorvi::storage {

std::filesystem::path DefaultSaveDirectory() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "sorvi";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "sorvi";
    }
    return std::filesystem::path("sorvi-save");
}

}  // namespace sorvi::storage
