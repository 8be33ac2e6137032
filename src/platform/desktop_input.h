#pragma once
// The program's hands and a few window-geometry routines, on top of the desktop port: absolute
// mouse moves, randomised clicks, the primary-button test, the message-pumping wait.

#include <cstdint>
#include <random>
#include <string>

#include "platform/desktop.h"
#include "picture/geometry.h"

// Why Click sent no button input.
enum class ClickRefusal {
    None,         // the click was made
    NoWindow,     // the window no longer exists, or the rectangle is empty
    OffScreen,    // the point lies beyond every monitor
    CursorMoved,  // the cursor did not arrive (input blocked, or the user moving the mouse)
    Covered,      // another window shows at the point
    NotInFront,   // the window's top-level window is not the foreground window
};

// Why SendChord sent no key.
enum class ChordRefusal {
    None,          // the chord went out
    ModifierHeld,  // the player holds a modifier key, which would change the chord
    ButtonHeld,    // the player holds a mouse button
    MenuOpen,      // the window in front has a menu open (or takes the pointer): keys would go there
    NotInFront,    // the window's top-level window is not the foreground window
    NotSent,       // the system took none of it (input blocked, or no such key)
};

// A seed for the click points and hold times that differs from one start of the program to the
// next, so no two runs click the same sequence.
uint32_t FreshClickSeed();

class DesktopInput {
public:
    // seed fixes the click points and hold times; tests pass a constant to be repeatable.
    explicit DesktopInput(DesktopPort& desktop, uint32_t seed = FreshClickSeed());

    DesktopPort& Desktop() { return desktop_; }

    // A window-relative point (relative to the outer rectangle's top-left corner) in screen terms.
    // A window that does not exist leaves the point as it is.
    void WindowToScreen(WindowHandle window, Point& point);
    Point WindowPointToScreen(WindowHandle window, int32_t x, int32_t y);

    // Moves the cursor to a screen point with one absolute input mapped over the whole virtual
    // desktop, so a point on a second monitor is reached where it is. Returns the number of inputs
    // the system inserted.
    uint32_t MoveMouseTo(int32_t x, int32_t y);

    // Clicks at a random point of the window-relative rectangle (right and bottom exclusive) with a
    // random hold of 8 to 15 ms. Button 0 primary, 1 secondary, 2 middle (other values act as 1),
    // the logical buttons even when the system swaps them. With restore set, the cursor goes back
    // after delayAfter ms. Returns false, sending no button input, when the window no longer
    // exists, when the rectangle is empty, when the point lies beyond every monitor, or when, right
    // before the button would go down, the cursor is not at the target (input blocked, or the user
    // moving the mouse at that moment), another top-level window shows there, or the window is no
    // longer in front: a click never lands anywhere but where it was aimed. LastRefusal says why.
    bool Click(WindowHandle window, const Rect& r, int button, bool restore, uint32_t delayAfter,
               uint32_t delayBefore);

    // Sends one key chord (modifier down, key down, key up, modifier up) into the window as one
    // act. Returns false, sending nothing, while the player holds a modifier key or a mouse
    // button (the chord would become another one, Ctrl+Alt+0 types a character on AltGr
    // keyboards) or when, checked right before it goes, the window is not in front: keys go
    // only where they are meant to. LastChordRefusal says why.
    bool SendChord(WindowHandle window, int modifier, int key);
    ChordRefusal LastChordRefusal() const { return lastChordRefusal_; }

    // True while the physical button that carries the primary one is held down.
    bool IsMouseButtonDown();

    void PumpMessages() { desktop_.PumpMessages(); }
    // Pumps messages until ms milliseconds have passed; timers and handlers run meanwhile.
    void WaitPumping(uint32_t ms);

    // True when 0 <= x <= width and 0 <= y <= height of the window's outer rectangle.
    bool IsPointInWindow(WindowHandle window, int32_t x, int32_t y);
    // The top-level window a window belongs to (its root: an owned pop-up is its own); kNoWindow
    // for kNoWindow.
    WindowHandle TopLevelWindow(WindowHandle window);
    // Debugging aid: writes "x , y" into the window's title.
    void ShowPointInTitle(WindowHandle window, int32_t x, int32_t y);

    // The last click's chosen point and hold, for tests and the debug title.
    Point LastClickPoint() const { return lastClickPoint_; }
    // Why the last Click sent no button; None after a click that was made.
    ClickRefusal LastRefusal() const { return lastRefusal_; }
    // The clicks made so far (refused ones not counted), for the record of play.
    uint32_t ClicksMade() const { return clicksMade_; }

private:
    int32_t Random() { return static_cast<int32_t>(random_() % 32768u); }
    // What stops the press at the target (screen point) right now; None when nothing does.
    ClickRefusal PressBlocker(WindowHandle window, Point target);
    bool Refuse(ClickRefusal why) {
        lastRefusal_ = why;
        return false;
    }

    DesktopPort& desktop_;
    std::minstd_rand random_;
    Point lastClickPoint_ = kNoPoint;
    ClickRefusal lastRefusal_ = ClickRefusal::None;
    ChordRefusal lastChordRefusal_ = ChordRefusal::None;
    uint32_t clicksMade_ = 0;
};

// "x , y": the text ShowPointInTitle writes.
std::string PointTitle(int32_t x, int32_t y);
