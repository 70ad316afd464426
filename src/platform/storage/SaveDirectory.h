#pragma once
#include <filesystem>

namespace sorvi::storage {

// The per-user data folder the program saves to when no `--save-dir` is given:
// $XDG_DATA_HOME/sorvi when XDG_DATA_HOME is set to an absolute path, otherwise
// $HOME/.local/share/sorvi, otherwise "sorvi-save" under the working directory.
std::filesystem::path DefaultSaveDirectory();

}  // namespace sorvi::storage
