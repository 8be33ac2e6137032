// tavro: the assistant for Linux (X11), in a terminal. See tavro_options.h for the command line.

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "record/round_log.h"
#include "tavro/stats_report.h"
#include "tavro/tavro_options.h"
#include "tavro/tavro_program.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseTavroOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tavro: " << error << "\n" << TavroUsage();
        return 2;
    }
    if (options->help) {
        std::cout << TavroUsage();
        return 0;
    }
    if (options->version) {
        std::cout << TavroVersionLine();
        return 0;
    }
    if (options->stats) return PrintPlayStats({RoundLogPath(), SystemWallTime(), options->days}, std::cout, std::cerr);
    try {
        TavroProgram program(*options, std::cout);
        return program.Run();
    } catch (const std::exception& e) {
        std::cerr << "tavro: " << e.what() << "\n";
        return 1;
    }
}
