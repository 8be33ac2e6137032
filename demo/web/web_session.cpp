#include "demo/web/web_session.h"

#include <sstream>

#include "demo/demo_layout.h"
#include "demo/template_cut.h"

namespace vanta {

namespace {

uint32_t SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::vector<uint8_t> ToRgba(const ImageBuffer& picture) {
    std::vector<uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height() * 4);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x) {
            rgba.push_back(row[3 * x + 2]);
            rgba.push_back(row[3 * x + 1]);
            rgba.push_back(row[3 * x]);
            rgba.push_back(255);
        }
    }
    return rgba;
}

WebGameSession::WebGameSession(uint64_t seed, int32_t dpi, DemoGame::LogSink sink, int artwork, bool pictureTour)
    : sink_(sink),
      pictureTour_(pictureTour),
      game_(GameOptions{.seed = seed, .gameOffset = {0, 0}, .artwork = artwork, .dpi = dpi, .drawsPageZoom = false},
            SteadyMilliseconds, std::move(sink)) {
    notifiedVersion_ = game_.Version();
}

WebFrame WebGameSession::WaitFrame(uint64_t after, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return stopped_ || game_.Version() != after; });
    ImageBuffer picture(kGameWidth, kGameHeight);
    game_.Render(picture);
    return {game_.Version(), picture.Width(), picture.Height(), ToRgba(picture)};
}

std::string WebGameSession::ApplyInput(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string word;
    in >> word;
    std::lock_guard lock(mutex_);
    if (word == "click") {
        int x = 0, y = 0, button = 0, down = 0;
        if (!(in >> x >> y >> button >> down) || button < 0 || button > 2 || (down != 0 && down != 1))
            return "a click needs x, y, button 0..2 and down 0 or 1";
        // The page sends only clicks on its canvas, which is the game area.
        if (x < 0 || y < 0 || x >= kGameWidth || y >= kGameHeight)
            return "a click must lie on the game's canvas, 0..." + std::to_string(kGameWidth - 1) + " by 0..." +
                   std::to_string(kGameHeight - 1);
        game_.OnClick({x, y}, button, down == 1);
    } else if (word == "key") {
        int key = 0, up = 0;
        if (!(in >> key >> up) || key <= 0 || key > 255 || (up != 0 && up != 1))
            return "a key needs a virtual key 1..255 and up 0 or 1";
        game_.OnKey(key, up == 1);
    } else if (word == "show" && pictureTour_) {
        int id = 0;
        if (!(in >> id)) return "show needs a picture id";
        if (std::string problem = ShowPicture(id); !problem.empty()) return problem;
    } else {
        return "unknown input '" + word + "'";
    }
    NotifyIfChanged();
    return {};
}

void WebGameSession::Tick() {
    std::lock_guard lock(mutex_);
    game_.Tick();
    NotifyIfChanged();
}

void WebGameSession::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

std::string WebGameSession::ShowPicture(int id) {
    for (const PictureSource& source : PictureSources()) {
        if (source.id != id) continue;
        game_.ShowScene(source.scene);
        const Point centre{source.rect.left + InclusiveWidth(source.rect) / 2,
                           source.rect.top + InclusiveHeight(source.rect) / 2};
        if (sink_)
            sink_("shown picture=" + std::to_string(id) + " centre=" + std::to_string(centre.x) + "," +
                  std::to_string(centre.y));
        return {};
    }
    return "no picture " + std::to_string(id);
}

void WebGameSession::NotifyIfChanged() {
    if (game_.Version() == notifiedVersion_) return;
    notifiedVersion_ = game_.Version();
    changed_.notify_all();
}

}  // namespace vanta
