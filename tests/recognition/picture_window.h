#pragma once
// A picture shown in a window at the top-left corner of a simulated desktop with a black
// background, and a capturer whose window snapshot holds it: what recognition tests read from.
// Beyond the picture the snapshot is black, as a cut beyond a picture's edge is.

#include "picture/image_buffer.h"
#include "platform/sim_desktop.h"
#include "recognition/capture.h"

struct PictureWindow {
    explicit PictureWindow(ImageBuffer shown = ImageBuffer(1, 1)) : picture(std::move(shown)) {
        desktop.SetBackground(0x000000);
        window = desktop.AddWindow({"Picture", "PictureClass", {0, 0, picture.Width(), picture.Height()}});
        desktop.SetRenderer(window, [this](ImageBuffer& pixels) { pixels.Blit(picture, 0, 0); });
        Snap();
    }

    // Takes the snapshot again, after the picture changed.
    void Snap() { capturer.TakeWindowSnapshot(window); }

    ImageBuffer picture;
    SimDesktop desktop;
    WindowHandle window = kNoWindow;
    Capturer capturer{desktop};
};
