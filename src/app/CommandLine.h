#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace sorvi::app {

// The `sorvi` program: `args` are the words after the program's name. Help and the version go to
// `out`; a word it does not know, or a value it refuses, is named on `err` (with the valid ones)
// and gives exit status 2. Otherwise the status of `validate` or `run` (see Runner.h).
int RunCommandLine(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace sorvi::app
