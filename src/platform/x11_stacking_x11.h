#pragma once
// The root window's stacking order as the X server keeps it, and what the program makes of it:
// the window shown at a point and the window manager's clients in stacking order, and the one
// wrapper of the tree query the port walks windows with.
//
// Every window on the screen is a child of the root or inside one: application windows (inside a
// frame of their own under a reparenting window manager, or directly under the root without one)
// and override-redirect windows the window manager never sees (context menus, tooltips, the
// address bar's suggestions, notification bubbles). The client a root child holds is the window
// that carries WM_STATE, which window managers set on the windows they manage; a root child
// without one (a pop-up, any window when no window manager runs) stands for itself. Only _x11.cpp
// files include this header.

#include <X11/Xlib.h>

#include <vector>

// The window's children bottom to top (XQueryTree's order) and its parent; false (children
// empty) when the window does not exist. Every walk of the window tree goes through it.
bool QueryTree(Display* display, Window w, std::vector<Window>& children, Window& parent);

// The root's children, bottom to top (XQueryTree's order); empty when the query fails.
std::vector<Window> RootChildren(Display* display, Window root);

// The client window inside a root child: the child itself when it carries WM_STATE, else the
// first window below it that does (breadth first), else the child itself.
Window ClientOfRootChild(Display* display, Window child, Atom wmState);

// The root's child that holds the window (the window itself when it is one); 0 when the window
// does not exist or is the root.
Window RootChildOf(Display* display, Window root, Window w);

// The client of the topmost mapped root child whose rectangle (border included) holds the root
// point, override-redirect windows and windows that only take input included: what a click there
// reaches. 0 when no window covers the point.
Window WindowShownAt(Display* display, Window root, int x, int y, Atom wmState);

// What is mapped and drawn above the window's root child, topmost first: each root child as the
// client it holds, pop-ups (override-redirect windows) included, windows that only take input left
// out (they show nothing).
std::vector<Window> ShownAbove(Display* display, Window root, Window w, Atom wmState);

// The clients sorted bottom to top by where their root children stand in the stacking order; a
// client no longer on the screen goes to the bottom, the list's order kept among equals.
std::vector<Window> InStackingOrder(Display* display, Window root, const std::vector<Window>& clients);

// The mapped root children that are not override-redirect, each as the client it holds, bottom to
// top: the top-level windows when no window manager lists them.
std::vector<Window> MappedTopLevels(Display* display, Window root, Atom wmState);
