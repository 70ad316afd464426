// The `sorvi` command-line program: `sorvi validate` checks the content, `sorvi run` plays a scenario.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return sorvi::app::RunCommandLine(args, stdout, stderr);
}
