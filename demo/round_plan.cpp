#include "demo/round_plan.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vanta {
namespace {

constexpr std::array<int, 7> kButtonKinds{kTitleScreen, kTableScreen, kBonusScreen, kRulesScreen,
                                          kReadyScreen, kLevelScreen, kGoScreen};

template <typename T, std::size_t N>
void Shuffle(std::array<T, N>& items, SeededRandom& random) {
    for (std::size_t i = N; i > 1; --i) std::swap(items[i - 1], items[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
}

}  // namespace

uint64_t SeededRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RoundPlan::PictureFor(int kind) const {
    switch (kind) {
        case kReadyScreen: return readyPicture;
        case kLevelScreen: return levelPicture;
        case kGoScreen: return goPicture;
        default: return 0;
    }
}

RoundPlan PlanRound(uint64_t seed, int round) {
    RoundPlan plan;
    plan.round = round;

    // The board order is one shuffle per game; each run of ten rounds shows every board once.
    SeededRandom gameRandom(seed);
    std::array<Board, kBoardCount> boards{};
    for (int i = 0; i < kBoardCount; ++i) boards[static_cast<std::size_t>(i)] = static_cast<Board>(i);
    Shuffle(boards, gameRandom);
    const int turn = static_cast<int>(gameRandom.Next() % 12);  // where the picture rotations start
    plan.board = boards[static_cast<std::size_t>((round - 1) % kBoardCount)];

    SeededRandom random(seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(round)));
    if (round == 1) {
        plan.intro.assign(kButtonKinds.begin(), kButtonKinds.end());
    } else {
        std::array<int, 7> kinds = kButtonKinds;
        Shuffle(kinds, random);
        plan.intro.assign(kinds.begin(), kinds.begin() + 1 + random.Below(3));
    }

    const int r = round + turn;
    plan.readyPicture = r % 2 == 0 ? 177 : 178;
    plan.levelPicture = r % 2 == 0 ? 172 : 175;
    plan.goPicture = std::array{173, 174, 183, 184}[static_cast<std::size_t>(r % 4)];
    plan.endOnScreen = r % 2 == 0;
    plan.tableEndPicture = (r / 2) % 2 == 0 ? 186 : 187;
    plan.capPicture = std::array{998, 997, 996}[static_cast<std::size_t>((r / 2) % 3)];
    plan.bonusRound = plan.endOnScreen && random.Below(4) == 0;
    plan.bar = random.Below(3) == 0 ? AgainBar::Black : AgainBar::Dark;
    plan.orangeAbove = random.Below(2) == 0;
    plan.tokens = 5 + random.Below(496);
    plan.score = 50 * static_cast<int32_t>(BoardInfo(plan.board).items.size()) + random.Below(10000);
    return plan;
}

}  // namespace vanta
