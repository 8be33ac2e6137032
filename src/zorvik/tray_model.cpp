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
