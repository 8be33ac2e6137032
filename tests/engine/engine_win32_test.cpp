// The engine unchanged on the real Windows desktop: the built-in template pictures are the
// program's bitmap resources, and the engine finds VantaDemo.exe's window by itself, locates the
// game in it and clicks its way through the first screens with SendInput.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "demo/demo_process_win32.h"
#include "demo/game_log.h"
#include "engine/control_values.h"
#include "engine/engine.h"
#include "engine/game_screen.h"
#include "engine/template_library.h"
#include "platform/win32_desktop_port.h"
#include "picture/bmp_file.h"
#include "test_paths.h"

namespace {

using namespace demo_test;

TEST(EngineWin32Test, BuiltInTemplatesAreTheProgramsBitmapResources) {
    const std::unique_ptr<TemplateSource> builtIn = MakeBuiltInTemplates("");
    for (int id : {157, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189, 994,
                   995, 996, 997, 998}) {
        const std::optional<ImageBuffer> loaded = builtIn->Load(id);
        ASSERT_TRUE(loaded.has_value()) << id;
        const BmpReadResult file =
            ReadBmpFile(WindowsPath(test_paths::SourceDir() + "/resources/templates/" + std::to_string(id) + ".bmp"));
        ASSERT_TRUE(file.image.has_value()) << file.error;
        EXPECT_EQ(*loaded, *file.image) << id;
    }
    EXPECT_FALSE(builtIn->Load(12345).has_value());
    EXPECT_FALSE(builtIn->Load(0).has_value());
    EXPECT_FALSE(builtIn->Load(70000).has_value());
}

TEST(EngineWin32Test, PlaysTheFirstScreensOfTheDemoGameInARealWindow) {
    DemoProcess demo("--seed 5 --x 30 --y 20 --width 1150 --height 860 --game-x 90 --game-y 105", "engine_demo");
    ASSERT_TRUE(demo.Started());
    ASSERT_TRUE(WaitFor([&] { return demo.Window() != nullptr && !demo.Events("screen").empty(); }));
    const HWND window = demo.Window();
    SetForegroundWindow(window);

    const std::unique_ptr<DesktopPort> desktop = MakeWin32DesktopPort();
    EngineState state;
    ControlValues controls;
    controls.autoPlay = true;
    TemplateLibrary templates = MakeProgramTemplateLibrary("");
    GameScreen screen(*desktop, state, templates, controls);
    Engine engine(state, controls);
    const Point cursorBefore = desktop->CursorPos();

    // Round 1 opens with every button screen; play through the first three of them.
    for (int step = 0; step < 60 && demo.Events("screen").size() < 4; ++step) {
        if (desktop->ForegroundWindow() != reinterpret_cast<WindowHandle>(window)) SetForegroundWindow(window);
        const HintList hints = engine.GetHintList(screen.ReadStateText());
        screen.PlayHintList(hints);
        desktop->Sleep(150);  // let the game repaint
    }
    EXPECT_EQ(screen.GameWindow(), reinterpret_cast<WindowHandle>(window));
    const auto screens = demo.Events("screen");
    ASSERT_GE(screens.size(), 4u);
    const auto clicks = demo.Events("click");
    ASSERT_GE(clicks.size(), 3u);
    for (const vanta::LogEvent& click : clicks) EXPECT_EQ(click.Text("hit"), "button");
    EXPECT_EQ(screens[1].Number("kind"), 2);
    // The cursor went back to where it was before the clicks.
    EXPECT_EQ(desktop->CursorPos(), cursorBefore);
}

}  // namespace
