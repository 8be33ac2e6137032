#include "demo/template_cut.h"

#include "demo/template_art.h"

namespace vanta {
namespace {

Rect PictureRect(int id, Point topLeft) {
    int32_t w = 0, h = 0;
    PictureSize(id, w, h);
    return {topLeft.x, topLeft.y, topLeft.x + w - 1, topLeft.y + h - 1};
}

PictureSource Emblem(int id, const Scene& scene) {
    return {id, scene, PictureRect(id, PictureTopLeftForCentre(id, scene.anchor))};
}

PictureSource Icon(int id, const Scene& scene) {
    return {id, scene, PictureRect(id, At(scene.anchor, ScreenLayout(scene.kind).icon))};
}

}  // namespace

std::vector<PictureSource> PictureSources() {
    std::vector<PictureSource> sources;
    Scene tableOver = PlayScene(Board::A, 186);
    tableOver.roundOver = true;
    for (const int id : PictureIds()) {
        switch (id) {
            case 157: sources.push_back(Emblem(id, PlayScene(Board::A))); break;
            case 171: sources.push_back(Emblem(id, ButtonScene(kLevelScreen))); break;
            case 172: case 175: sources.push_back(Icon(id, ButtonScene(kLevelScreen, id))); break;
            case 173: case 174: case 183: case 184: sources.push_back(Emblem(id, ButtonScene(kGoScreen, id))); break;
            case 176: sources.push_back(Emblem(id, ButtonScene(kReadyScreen))); break;
            case 177: case 178: sources.push_back(Icon(id, ButtonScene(kReadyScreen, id))); break;
            case 179: sources.push_back(Emblem(id, ButtonScene(kRulesScreen))); break;
            case 180: sources.push_back(Icon(id, ButtonScene(kRulesScreen))); break;
            case 181: sources.push_back(Emblem(id, ButtonScene(kBonusScreen))); break;
            case 182: sources.push_back(Icon(id, ButtonScene(kBonusScreen))); break;
            case 186: case 187: {
                Scene s = tableOver;
                s.buttonPicture = id;
                sources.push_back({id, s, PictureRect(id, At(s.anchor, kPlayEndIcon))});
                break;
            }
            case 188: sources.push_back(Emblem(id, ButtonScene(kTableScreen))); break;
            case 189: sources.push_back(Icon(id, ButtonScene(kTableScreen))); break;
            case 994: sources.push_back(Emblem(id, ButtonScene(kTitleScreen))); break;
            case 995: sources.push_back(Icon(id, ButtonScene(kTitleScreen))); break;
            case 996: case 997: case 998:
                sources.push_back(Emblem(id, RoundEndScene(id, kRoundEndAnchorCentre, AgainBar::Dark, false, 0, 0)));
                break;
            default: break;
        }
    }
    return sources;
}

std::map<int, ImageBuffer> CutPictures(const Renderer& renderer) {
    std::map<int, ImageBuffer> pictures;
    for (const PictureSource& source : PictureSources()) {
        ImageBuffer game(kGameWidth, kGameHeight);
        renderer.DrawGame(source.scene, game);
        pictures[source.id] = game.Cut(source.rect);
    }
    return pictures;
}

std::string PictureFileName(const std::string& folder, int id) { return folder + "/" + std::to_string(id) + ".bmp"; }

}  // namespace vanta
