#include "zorvik/about_box_model.h"

#include "zorvik/program_info.h"

namespace about_box {

Link LinkAt(const LinkAreas& areas, Point p) {
    if (ContainsExclusive(areas.website, p.x, p.y)) return Link::Website;
    if (ContainsExclusive(areas.contact, p.x, p.y)) return Link::Contact;
    return Link::None;
}

std::string_view LinkText(Link link) {
    switch (link) {
        case Link::Website: return program_info::kWebsiteHost;
        case Link::Contact: return program_info::kContactMail;
        case Link::None: break;
    }
    return {};
}

std::string_view LinkTarget(Link link) {
    switch (link) {
        case Link::Website: return program_info::kWebsiteUrl;
        case Link::Contact: return program_info::kContactMailUrl;
        case Link::None: break;
    }
    return {};
}

std::string_view LegalWarningText() {
    return "Flerin Tavro is an independent assistant, not made, endorsed or supported by the maker "
           "of Vanta or by the game portal. Use it at your own risk.";
}

std::string_view TrademarkText() {
    return "Vanta and the name of the game portal are trademarks of their owners. Windows is a "
           "trademark of Microsoft Corporation. All other names and marks belong to their "
           "respective owners and are named here only to say what the program works with.";
}

ParagraphFont ParagraphFontAt(int32_t dpi) {
    if (dpi <= 0) dpi = 96;
    return {kParagraphFont.height * dpi / 96, kParagraphFont.width * dpi / 96, kParagraphFont.weight};
}

}  // namespace about_box
