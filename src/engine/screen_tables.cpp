#include "engine/screen_tables.h"

#include <algorithm>

namespace {

constexpr ItemTest kItems[] = {
    {10, kItemGrey, 70, {-14, 69}, false},   {11, 0x21B5EE, 5, {256, 342}, false},
    {12, kItemGrey, 70, {443, 43}, false},   {13, kItemGrey, 70, {454, 124}, false},
    {14, kItemGrey, 70, {197, 72}, false},   {15, 0xEEC30D, 100, {359, 444}, false},
    {16, 0xEEC30D, 100, {147, 340}, true},   {17, 0xEEC30D, 100, {125, 391}, true},
    {18, 0x67D0E7, 100, {125, 391}, true},   {19, kItemGrey, 70, {124, 94}, false},
    {20, 0x67D0E7, 100, {137, 273}, false},  {21, kItemGrey, 70, {188, 49}, false},
    {22, 0x8CD8E1, 100, {608, 501}, false},  {23, kItemGrey, 70, {-24, 78}, false},
    {24, 0x8CD8E1, 100, {241, 264}, false},  {25, 0x5B7EA7, 50, {608, 154}, false},
    {26, kItemGrey, 70, {213, 142}, false},  {27, kItemGrey, 70, {106, 106}, false},
    {28, 0xE4BB0D, 250, {433, 270}, false},
};

}  // namespace

const ButtonTest* FindButtonTest(int32_t kind) {
    for (const ButtonTest& test : kButtonTests)
        if (test.kind == kind) return &test;
    return nullptr;
}

const ItemTest* FindItemTest(int32_t item) {
    for (const ItemTest& test : kItems)
        if (test.item == item) return &test;
    return nullptr;
}

std::vector<int32_t> GameTemplateIds() {
    std::vector<int32_t> ids(kRoundEndTemplates.begin(), kRoundEndTemplates.end());
    const auto add = [&ids](const std::array<int32_t, 4>& templates) {
        for (const int32_t id : templates) {
            if (id != 0) ids.push_back(id);
        }
    };
    for (const AnchorKind& kind : kAnchorKinds) add(kind.templates);
    for (const ButtonTest& test : kButtonTests) add(test.templates);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
