// tavro_log_check: the checks of one browser run, read from the demo game's log and the summary
// line tavro printed at its end.
//
//   tavro_log_check --log GAME_LOG --tavro TAVRO_OUTPUT --rounds N --scale S
//
// Prints what the game saw (rounds, clicks, missed clicks, zoom keys) and one line per failed
// check; exits 1 when a check failed, 2 on a bad command line or unreadable file.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "demo/game_log.h"
#include "engine/zoom_rule.h"
#include "platform/desktop.h"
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

// "tavro: <reason>. Rounds 2, tokens 30, high score 410, ..." (the last such line).
bool ReadAssistantCounts(const std::string& output, AssistantCounts& counts) {
    static const std::regex summary(R"(tavro: [^\n]*Rounds (\d+), tokens (\d+), high score (\d+))");
    bool found = false;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), summary); it != std::sregex_iterator(); ++it) {
        counts.rounds = std::stoi((*it)[1]);
        counts.tokens = std::stoll((*it)[2]);
        counts.highScore = std::stoll((*it)[3]);
        found = true;
    }
    return found;
}

int CountLines(const std::string& text, const std::string& exact) {
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) n += line == exact;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::string logPath, tavroPath;
    int rounds = 2;
    double scale = 1.0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--log") logPath = value;
        else if (arg == "--tavro") tavroPath = value;
        else if (arg == "--rounds") rounds = std::atoi(value.c_str());
        else if (arg == "--scale") scale = std::atof(value.c_str());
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
    for (const std::string& f : CheckRun(game, assistant, expected)) failures.push_back(f);
    // The zoom keys that were sent: Ctrl+0 once (checked above), then Ctrl+minus once per step
    // down to the zoom that undoes the scale.
    const ZoomPlan plan = PlanPageZoom(static_cast<int32_t>(scale * kDefaultDpi + 0.5));
    const KeyChord zoomOut{virtual_keys::kControl, virtual_keys::kOemMinus};
    const auto zoomPresses = std::count(plan.chords.begin(), plan.chords.end(), zoomOut);
    const int minus =
        CountLines(logText, "key chord=" + vanta::ChordName(true, false, false, virtual_keys::kOemMinus));
    if (minus != zoomPresses)
        failures.push_back("Ctrl+minus arrived " + std::to_string(minus) + " times, wanted " +
                           std::to_string(zoomPresses));

    std::cout << "game log: rounds " << game.rounds << " (bonus " << game.bonusRounds << "), clicks " << game.clicks
              << ", missed " << game.missedClicks << ", Ctrl+0 " << game.zoomResets << ", Ctrl+minus " << minus
              << "; tavro counted " << assistant.rounds << " rounds\n";
    for (const std::string& f : failures) std::cout << "FAILED: " << f << "\n";
    return failures.empty() ? 0 : 1;
}
