#include "zorvik/tray_model.h"

namespace tray {

Action ActionFor(uintptr_t iconId, intptr_t mouseMessage) {
    if (iconId != kIconId) return Action::None;
    switch (mouseMessage) {
        case kMouseRightUp:
        case kContextMenu: return Action::ShowMenu;
        case kMouseLeftDoubleClick: return Action::RestoreToFront;
        default: return Action::None;
    }
}

}  // namespace tray

std::string tray::TrayTipText(const std::string& totals, const std::string& why) {
    std::string tip = totals.substr(0, kTipCapacity);
    if (why.empty() || tip.size() + 2 >= kTipCapacity) return tip;
    const std::string first = why.substr(0, why.find('\n'));
    const std::size_t room = kTipCapacity - tip.size() - 1;
    if (first.size() <= room) return tip + "\n" + first;
    std::size_t cut = first.rfind(' ', room - 3);
    if (cut == std::string::npos || cut == 0) cut = room - 3;
    return tip + "\n" + first.substr(0, cut) + "...";
}
