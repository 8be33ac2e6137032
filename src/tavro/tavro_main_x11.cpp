// tavro: the assistant for Linux (X11), in a terminal. See tavro_options.h for the command line.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/x11_desktop_port.h"
#include "record/round_log.h"
#include "tavro/desktop_session.h"
#include "tavro/stats_report.h"
#include "tavro/tavro_options.h"
#include "tavro/tavro_program.h"
#include "tavro/tavro_teach.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseTavroOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "tavro: " << error << "\n" << TavroUsage();
        return tavro_exit::kUsage;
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
        if (options->teach) return RunTavroTeaching(*options);
        TavroProgram program(*options, std::cout, isatty(STDOUT_FILENO) ? TerminalKind::Live : TerminalKind::Log);
        return program.Run();
    } catch (const NoXDisplayError&) {
        std::cerr << NoXDisplayMessage(DesktopSession::FromEnvironment(), options->display);
        return tavro_exit::kNoXDisplay;
    } catch (const std::exception& e) {
        std::cerr << "tavro: " << e.what() << "\n";
        return tavro_exit::kTrouble;
    }
}
