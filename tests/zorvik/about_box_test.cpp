// The about box without its window: which link a point hits, and what each link shows and opens.

#include <gtest/gtest.h>

#include <string>

#include "zorvik/about_box_model.h"

namespace {

using about_box::Link;

TEST(AboutBox, LinkUnderAPoint) {
    // The areas as the template places them at 96 DPI (web 141,61 89 x 11; mail 7,61 110 x 11).
    const about_box::LinkAreas areas{{212, 99, 346, 117}, {11, 99, 176, 117}};
    const struct {
        Point at;
        Link link;
    } cases[] = {
        {{212, 99}, Link::Website},  {{345, 116}, Link::Website}, {{346, 110}, Link::None},  // right edge outside
        {{300, 117}, Link::None},                                                            // bottom edge outside
        {{11, 99}, Link::Contact},   {{175, 116}, Link::Contact}, {{10, 105}, Link::None},
        {{190, 105}, Link::None},                                                            // between the two
        {{100, 98}, Link::None},     {{-1, -1}, Link::None},
    };
    for (const auto& c : cases) EXPECT_EQ(about_box::LinkAt(areas, c.at), c.link) << c.at.x << "," << c.at.y;
    EXPECT_EQ(about_box::LinkAt({}, {0, 0}), Link::None) << "empty areas hit nothing";
}

TEST(AboutBox, EachLinkOpensWhatItShows) {
    const std::string host(about_box::LinkText(Link::Website));
    const std::string web(about_box::LinkTarget(Link::Website));
    EXPECT_EQ(web, "https://" + host + "/") << "the web link shows the host of the page it opens";

    const std::string mail(about_box::LinkText(Link::Contact));
    const std::string contact(about_box::LinkTarget(Link::Contact));
    EXPECT_NE(mail.find('@'), std::string::npos);
    EXPECT_EQ(contact, "mailto:" + mail) << "the contact link writes to the address it shows";

    EXPECT_TRUE(about_box::LinkText(Link::None).empty());
    EXPECT_TRUE(about_box::LinkTarget(Link::None).empty());
}

TEST(AboutBox, ParagraphsFitTheirFrames) {
    // The paragraph font is 5 units wide: a frame of 223 dialog units (about 335 pixels at 96 DPI)
    // holds some 60 characters a line; the warning frame has room for 3 lines of 11 units, the
    // trademark frame for 5. Texts longer than that would be cut off.
    const auto lines = [](std::string_view text) { return (text.size() + 59) / 60; };
    EXPECT_LE(lines(about_box::LegalWarningText()), 3u);
    EXPECT_LE(lines(about_box::TrademarkText()), 5u);
    EXPECT_FALSE(about_box::LegalWarningText().empty());
    EXPECT_FALSE(about_box::TrademarkText().empty());
}

}  // namespace

TEST(AboutBox, ParagraphFontGrowsWithTheScaleNeverPastIt) {
    struct Case {
        int32_t dpi, height, width;
    };
    for (const Case& c : {Case{96, 11, 5}, {0, 11, 5}, {120, 13, 6}, {144, 16, 7}, {192, 22, 10}, {288, 33, 15}}) {
        const about_box::ParagraphFont f = about_box::ParagraphFontAt(c.dpi);
        EXPECT_EQ(f.height, c.height) << c.dpi;
        EXPECT_EQ(f.width, c.width) << c.dpi;
        EXPECT_EQ(f.weight, about_box::kParagraphFont.weight) << c.dpi;
    }
}
