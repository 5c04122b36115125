// orvik: the command-line host of the engine (see docs/host-and-cli.md).
#include <iostream>
#include <string>
#include <vector>

#include "apps/orvik/Commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::unique_ptr<orvik::cli::EngineDriver> driver = orvik::cli::MakeEngineDriver();
    return orvik::cli::RunCommandLine(args, *driver, std::cout, std::cerr);
}
