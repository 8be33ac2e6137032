#pragma once
// The "Game pictures" window: a modeless window beside the main window where a player teaches the
// program the game's pictures. It lists the pictures (where each comes from, whether the game
// shows it right now), magnifies the screen around the pointer with the chosen picture's cut
// rectangle, and cuts with a hotkey held while the window is open, or with Freeze and Cut. Each
// cut is checked at once; one that fails is kept only when the player says so. The work is done
// by GamePictureTeacher; this file is its face.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/game_picture_teacher.h"
#include "platform/desktop.h"
#include "window_kit/dialog_window_win32.h"

class GamePicturesWindow : public DialogWindow {
public:
    struct Context {
        DesktopPort& desktop;
        TemplateLibrary& library;
        std::function<WindowHandle()> gameWindow;  // the game's browser window, kNoWindow when none
        PictureFolders folders;
    };
    // How a failed check is put to the player: true keeps the cut. A message box by default.
    using Confirm = std::function<bool(HWND owner, const std::string& question)>;

    explicit GamePicturesWindow(Context context, HINSTANCE module = nullptr);
    ~GamePicturesWindow() override;

    // Creates the window beside the main window and shows it without taking the focus from the
    // game; false when it cannot be made.
    bool Open(HWND mainWindow);
    bool IsOpen() const { return Handle() && IsWindow(Handle()); }

    void SetConfirm(Confirm confirm) { confirm_ = std::move(confirm); }
    // Chooses the picture the next cut is for (as a click on its row does).
    bool Select(int32_t id);
    int32_t SelectedId() const;
    // Cuts the chosen picture centred at a screen point (what the hotkey and Cut do).
    void CutAt(Point screen);
    bool HotKeyRegistered() const { return hotKey_; }
    std::string StatusText() const;
    GamePictureTeacher& Teacher() { return teacher_; }

protected:
    BOOL OnInitDialog() override;
    MessageResult HandleMessage(UINT message, WPARAM w, LPARAM l) override;

private:
    MessageResult OnTimer(WPARAM w, LPARAM l);
    MessageResult OnHotKey(WPARAM w, LPARAM l);
    MessageResult OnPaint(WPARAM w, LPARAM l);
    MessageResult OnDestroy(WPARAM w, LPARAM l);
    void OnFreeze();
    void OnCut();
    void OnUndo();

    void FillColumns();
    void FitColumns();
    void WidenToFit(HWND list, int column, const std::string& text);
    void RefreshList();
    void RefreshMagnifier();
    void PaintMagnifier(HDC dc);
    RECT MagnifierArea() const;
    void SetStatus(const std::string& text);
    void PlaceBesideMain(HWND mainWindow);
    void KeepOffTheGame();

    static const MessageEntry<GamePicturesWindow> kMessages[7];

    Context context_;
    HWND mainWindow_ = nullptr;
    GamePictureStore store_;
    GamePictureTeacher teacher_;
    Confirm confirm_;
    bool hotKey_ = false;
    bool frozen_ = false;
    Point pointer_;           // the screen point the magnifier shows (the frozen one when frozen)
    ImageBuffer magnified_;   // the screen around it
    bool columnsFitted_ = false;
};
