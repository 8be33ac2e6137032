#include "demo/scene.h"

namespace vanta {

int DefaultAnchorPicture(int kind) {
    switch (kind) {
        case kTitleScreen: return 994;
        case kTableScreen: return 188;
        case kBonusScreen: return 181;
        case kRulesScreen: return 179;
        case kReadyScreen: return 176;
        case kPlayScene: return 157;
        case kRoundEndScreen: return 998;
        case kLevelScreen: return 171;
        case kGoScreen: return 173;
        default: return 0;
    }
}

int DefaultButtonPicture(int kind) {
    switch (kind) {
        case kTitleScreen: return 995;
        case kTableScreen: return 189;
        case kBonusScreen: return 182;
        case kRulesScreen: return 180;
        case kReadyScreen: return 177;
        case kPlayScene: return 186;
        case kRoundEndScreen: return 998;
        case kLevelScreen: return 172;
        case kGoScreen: return 173;
        default: return 0;
    }
}

Scene ButtonScene(int kind, int picture) {
    Scene s;
    s.kind = kind;
    s.anchor = ScreenLayout(kind).anchor;
    s.anchorPicture = DefaultAnchorPicture(kind);
    s.buttonPicture = DefaultButtonPicture(kind);
    if (picture != 0) {
        s.buttonPicture = picture;
        if (kind == kGoScreen) s.anchorPicture = picture;  // the emblem is the button's icon
    }
    return s;
}

Scene PlayScene(Board board, int endPicture) {
    Scene s;
    s.kind = kPlayScene;
    s.anchor = kPlayAnchor;
    s.anchorPicture = DefaultAnchorPicture(kPlayScene);
    s.buttonPicture = endPicture;
    s.board = board;
    for (const int id : BoardInfo(board).items) s.SetItem(id, ItemState::Present);
    return s;
}

Scene RoundEndScene(int capPicture, Point anchor, AgainBar bar, bool orangeAbove, int32_t tokens, int32_t score) {
    Scene s;
    s.kind = kRoundEndScreen;
    s.anchor = anchor;
    s.anchorPicture = capPicture;
    s.buttonPicture = capPicture;
    s.bar = bar;
    s.orangeAbove = orangeAbove;
    s.tokens = tokens;
    s.score = score;
    return s;
}

}  // namespace vanta
