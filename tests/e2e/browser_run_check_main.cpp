// tavro_log_check: the checks of one browser run, read from the demo game's log and the summary
// line tavro printed at its end.
//
//   tavro_log_check --log GAME_LOG --tavro TAVRO_OUTPUT --rounds N --scale S [--round-log ROUNDS_CSV]
//                   [--own-window yes]
//
// With --round-log, tavro's record of play is checked against the game's log too. With
// --own-window yes the game must receive no key at all: that mode never touches the keyboard.
// Prints what the game saw (rounds, clicks, missed clicks, zoom keys and page zoom) and one line per failed
// check; exits 1 when a check failed, 2 on a bad command line or unreadable file.

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/e2e/e2e_report.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// "tavro: <reason>. Rounds 2, Tokens 30, HiScore 410, ..." (the last such line).
bool ReadAssistantCounts(const std::string& output, AssistantCounts& counts) {
    static const std::regex summary(R"(tavro: [^\n]*Rounds (\d+), Tokens (\d+), HiScore (\d+))");
    bool found = false;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), summary); it != std::sregex_iterator(); ++it) {
        counts.rounds = std::stoi((*it)[1]);
        counts.tokens = std::stoll((*it)[2]);
        counts.highScore = std::stoll((*it)[3]);
        found = true;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::string logPath, tavroPath, roundLogPath;
    int rounds = 2;
    double scale = 1.0;
    bool ownWindow = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--log") logPath = value;
        else if (arg == "--tavro") tavroPath = value;
        else if (arg == "--round-log") roundLogPath = value;
        else if (arg == "--rounds") rounds = std::atoi(value.c_str());
        else if (arg == "--scale") scale = std::atof(value.c_str());
        else if (arg == "--own-window") ownWindow = value == "yes";
        else {
            std::cerr << "tavro_log_check: unknown option " << arg << "\n";
            return 2;
        }
    }
    std::string logText, tavroText;
    if (!ReadFile(logPath, logText) || !ReadFile(tavroPath, tavroText)) {
        std::cerr << "tavro_log_check: cannot read " << logPath << " or " << tavroPath << "\n";
        return 2;
    }
    const GameLogSummary game = SummariseGameLog(logText);
    AssistantCounts assistant;
    std::vector<std::string> failures;
    if (!ReadAssistantCounts(tavroText, assistant)) failures.push_back("tavro printed no summary");
    RunExpectations expected;
    expected.rounds = rounds;
    expected.alwaysPlayAgain = true;
    // Ctrl+0, then the steps down to the zoom that undoes the browser's scale.
    expected.keys = ZoomKeyNames(static_cast<int32_t>(scale * 96 + 0.5));
    if (ownWindow) expected.keys.clear();
    for (const std::string& f : CheckRun(game, assistant, expected)) failures.push_back(f);
    if (!roundLogPath.empty()) {
        std::string roundLog;
        if (!ReadFile(roundLogPath, roundLog)) failures.push_back("no round log at " + roundLogPath);
        for (const std::string& f : CheckRoundLog(game, roundLog)) failures.push_back("round log: " + f);
    }

    std::string keys;
    for (const std::string& k : game.keys) keys += (keys.empty() ? "" : " ") + k;
    std::cout << "game log: rounds " << game.rounds << " (bonus " << game.bonusRounds << "), clicks " << game.clicks
              << ", missed " << game.missedClicks << ", zoom keys " << (keys.empty() ? "none" : keys)
              << ", page zoom " << game.zoomPercent << " % at scale " << game.scalePercent << " %; tavro counted "
              << assistant.rounds << " rounds\n";
    for (const std::string& f : failures) std::cout << "FAILED: " << f << "\n";
    return failures.empty() ? 0 : 1;
}
