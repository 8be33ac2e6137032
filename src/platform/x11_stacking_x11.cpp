// The root window's stacking order: the window shown at a point and clients in stacking order.

#include "platform/x11_stacking_x11.h"

#include <algorithm>
#include <cstddef>
#include <deque>

// Clearing the vector before the request lets callers reuse one buffer across calls: a failed
// query leaves it empty, not holding the last window's children.
bool QueryTree(Display* display, Window w, std::vector<Window>& children, Window& parent) {
    Window root = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    children.clear();
    if (!XQueryTree(display, w, &root, &parent, &list, &count)) return false;
    // Xlib leaves the list null for a window without children, which still counts as success. The
    // array belongs to Xlib, so it is copied out and given back with XFree.
    if (list) {
        children.assign(list, list + count);
        XFree(list);
    }
    return true;
}

namespace {

// Asks for zero bytes of the property, so the reply tells whether it exists without carrying its
// value.
bool HasProperty(Display* display, Window w, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, w, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                         &after, &data) == Success;
    // Xlib can allocate a buffer even for a reply of zero length.
    if (data) XFree(data);
    // The request also succeeds for a property the window lacks; only the type, None in that case,
    // tells the two apart.
    return read && type != None;
}

// A frame holds its client a level or two down; deeper searches only cost round trips.
constexpr int kClientSearchDepth = 3;

}  // namespace

std::vector<Window> RootChildren(Display* display, Window root) {
    std::vector<Window> children;
    Window parent = 0;
    QueryTree(display, root, children, parent);
    return children;
}

Window ClientOfRootChild(Display* display, Window child, Atom wmState) {
    if (HasProperty(display, child, wmState)) return child;
    std::deque<std::pair<Window, int>> pending{{child, 0}};
    std::vector<Window> below;
    while (!pending.empty()) {
        const auto [w, depth] = pending.front();
        pending.pop_front();
        Window parent = 0;
        // The root child has depth 0, so windows at depths 1 to 3 are tested and those at depth 3
        // are not opened further. A window that vanished meanwhile is passed over and the search
        // goes on.
        if (depth >= kClientSearchDepth || !QueryTree(display, w, below, parent)) continue;
        for (Window c : below) {
            // Testing a window as it is found, not when it leaves the queue, saves querying the
            // rest of its level.
            if (HasProperty(display, c, wmState)) return c;
            pending.emplace_back(c, depth + 1);
        }
    }
    return child;
}

// Climbs parent by parent, one round trip a level, until the next parent is the root.
Window RootChildOf(Display* display, Window root, Window w) {
    std::vector<Window> children;
    while (w != 0 && w != root) {
        Window parent = 0;
        if (!QueryTree(display, w, children, parent)) return 0;
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

Window WindowShownAt(Display* display, Window root, int x, int y, Atom wmState) {
    const std::vector<Window> children = RootChildren(display, root);
    // The children come bottom to top, so walking backwards makes the first hit the topmost
    // window.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, *it, &a) || a.map_state != IsViewable) continue;
        // Root children sit in root coordinates; x and y name the corner inside the border.
        const int left = a.x, top = a.y;
        // The size leaves the border out, so it is added for both sides: x 100, width 200 and
        // border 2 give right = 304, and 303 is the last column inside.
        const int right = a.x + a.width + 2 * a.border_width, bottom = a.y + a.height + 2 * a.border_width;
        if (x >= left && x < right && y >= top && y < bottom) return ClientOfRootChild(display, *it, wmState);
    }
    return 0;
}

std::vector<Window> ShownAbove(Display* display, Window root, Window w, Atom wmState) {
    const Window own = RootChildOf(display, root, w);
    const std::vector<Window> children = RootChildren(display, root);
    std::vector<Window> above;
    for (auto it = children.rbegin(); it != children.rend() && *it != own; ++it) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, *it, &a) || a.map_state != IsViewable || a.c_class != InputOutput) continue;
        above.push_back(ClientOfRootChild(display, *it, wmState));
    }
    return above;
}

std::vector<Window> InStackingOrder(Display* display, Window root, const std::vector<Window>& clients) {
    const std::vector<Window> children = RootChildren(display, root);
    std::vector<std::pair<std::ptrdiff_t, Window>> placed;
    for (Window client : clients) {
        const Window top = RootChildOf(display, root, client);
        const auto at = std::find(children.begin(), children.end(), top);
        // Window 0, the answer for a client that is gone, matches no child and gets -1. With
        // children A, B, C and clients held by C, none and A, the keys are 2, -1, 0, and the
        // result is the gone client, A's, then C's.
        placed.emplace_back(at == children.end() ? -1 : at - children.begin(), client);
    }
    // Compares positions only; sorting whole pairs would order equal positions by window ID and
    // lose the list's order.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Window> sorted;
    for (const auto& p : placed) sorted.push_back(p.second);
    return sorted;
}

std::vector<Window> MappedTopLevels(Display* display, Window root, Atom wmState) {
    std::vector<Window> windows;
    for (Window child : RootChildren(display, root)) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(display, child, &a) || a.map_state == IsUnmapped || a.override_redirect) continue;
        windows.push_back(ClientOfRootChild(display, child, wmState));
    }
    return windows;
}
