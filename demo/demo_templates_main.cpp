// demo_templates: writes the template pictures cut from the demo game's renders, and screenshots
// of its screens for a person to look at.
//
//   demo_templates --templates resources/templates     writes <id>.bmp for every picture
//   demo_templates --screenshots build/screenshots/demo  writes one window picture per screen
//   --artwork 2                                         the second set of emblems and buttons
//
// Both may be given together. Exit status 0 on success, 1 on a write failure, 2 on bad usage.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "demo/template_cut.h"
#include "picture/bmp_file.h"

namespace {

using namespace vanta;

struct Shot {
    std::string name;
    Scene scene;
};

std::vector<Shot> Screenshots() {
    std::vector<Shot> shots = {
        {"kind01-title", ButtonScene(kTitleScreen)},   {"kind02-table", ButtonScene(kTableScreen)},
        {"kind04-bonus", ButtonScene(kBonusScreen)},   {"kind05-rules", ButtonScene(kRulesScreen)},
        {"kind06-ready", ButtonScene(kReadyScreen)},   {"kind09-level", ButtonScene(kLevelScreen)},
        {"kind10-go", ButtonScene(kGoScreen)},         {"kind10-go-183", ButtonScene(kGoScreen, 183)},
    };
    for (int b = 0; b < kBoardCount; ++b) {
        const Board board = static_cast<Board>(b);
        shots.push_back({"kind07-table-" + std::string(BoardInfo(board).name), PlayScene(board)});
    }
    Scene over = PlayScene(Board::A, 187);
    for (const int id : BoardInfo(Board::A).items) over.SetItem(id, ItemState::Absent);
    over.roundOver = true;
    over.tokens = 120;
    over.score = 4085;
    shots.push_back({"kind07-round-over", over});
    Scene going = PlayScene(Board::D);
    going.SetItem(18, ItemState::Going);
    shots.push_back({"kind07-table-D-item18-going", going});
    shots.push_back({"kind08-round-end", RoundEndScene(998, kRoundEndAnchorCentre, AgainBar::Dark, false, 37, 2960)});
    shots.push_back({"kind08-bonus-left-997", RoundEndScene(997, kRoundEndAnchorLeft, AgainBar::Black, true, 5, 51)});
    shots.push_back({"kind08-worn-bar-996", RoundEndScene(996, kRoundEndAnchorCentre, AgainBar::Worn, false, 9, 870)});
    return shots;
}

bool WriteTemplates(const std::string& folder, int artwork) {
    std::filesystem::create_directories(folder);
    const Renderer renderer(artwork);
    bool ok = true;
    for (const auto& [id, picture] : CutPictures(renderer)) {
        const std::string path = PictureFileName(folder, id);
        if (!WriteBmpFile(path, picture)) {
            std::fprintf(stderr, "demo_templates: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

bool WriteScreenshots(const std::string& folder, int artwork) {
    std::filesystem::create_directories(folder);
    const Renderer renderer(artwork);
    const GameOptions layout;
    bool ok = true;
    for (const Shot& shot : Screenshots()) {
        ImageBuffer window(1200, 900);
        renderer.DrawWindow(shot.scene, layout.gameOffset, window);
        const std::string path = folder + "/" + shot.name + ".bmp";
        if (!WriteBmpFile(path, window)) {
            std::fprintf(stderr, "demo_templates: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string templates, screenshots;
    int artwork = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--templates" && i + 1 < argc) {
            templates = argv[++i];
        } else if (arg == "--screenshots" && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (arg == "--artwork" && i + 1 < argc && (std::string(argv[i + 1]) == "1" || std::string(argv[i + 1]) == "2")) {
            artwork = std::stoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: demo_templates [--templates DIR] [--screenshots DIR] [--artwork 1|2]\n");
            return 2;
        }
    }
    if (templates.empty() && screenshots.empty()) {
        std::fprintf(stderr, "usage: demo_templates [--templates DIR] [--screenshots DIR] [--artwork 1|2]\n");
        return 2;
    }
    bool ok = true;
    if (!templates.empty()) ok = WriteTemplates(templates, artwork) && ok;
    if (!screenshots.empty()) ok = WriteScreenshots(screenshots, artwork) && ok;
    return ok ? 0 : 1;
}
