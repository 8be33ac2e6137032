// X11DesktopPort: screen capture, through a shared-memory image when the server offers one.

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

#include "platform/x11_desktop_port.h"
#include "platform/x11_display_x11.h"

namespace {

// The position of a channel in a pixel value, from its mask (0x00FF0000 -> 16).
int MaskShift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

bool IsBgrx(const XImage& image) {
    return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
           image.green_mask == 0x00FF00 && image.blue_mask == 0x0000FF;
}

// The usual 32-bit little-endian true-colour image is already B, G, R, x per pixel; anything else
// is read pixel by pixel through its masks.
ImageBuffer ToPicture(XImage& image, int width, int height) {
    if (IsBgrx(image))
        return ImageBuffer::FromTopDown32(reinterpret_cast<const uint8_t*>(image.data), width, height,
                                          image.bytes_per_line);
    ImageBuffer picture(width, height);
    const int rs = MaskShift(image.red_mask), gs = MaskShift(image.green_mask), bs = MaskShift(image.blue_mask);
    const unsigned long rmax = image.red_mask >> rs, gmax = image.green_mask >> gs, bmax = image.blue_mask >> bs;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long v = XGetPixel(&image, x, y);
            auto channel = [](unsigned long value, unsigned long max) {
                return static_cast<uint8_t>(max ? value * 255 / max : 0);
            };
            picture.SetPixel(x, y, MakeColor(channel((v >> rs) & rmax, rmax), channel((v >> gs) & gmax, gmax),
                                             channel((v >> bs) & bmax, bmax)));
        }
    return picture;
}

}  // namespace

ShmImage::~ShmImage() { Release(); }

void ShmImage::Release() {
    if (!image_) return;
    XShmDetach(display_, &segment_);
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
    image_ = nullptr;
    segment_ = {};
}

XImage* ShmImage::Ensure(Display* display, int width, int height) {
    if (image_ && image_->width >= width && image_->height >= height) return image_;
    Release();
    display_ = display;
    const int screen = DefaultScreen(display);
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, &segment_, width, height);
    if (!image) return nullptr;
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    // Marked for removal at once: the segment goes when the last user detaches, even after a crash.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    segment_.readOnly = False;
    if (segment_.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(display, &segment_)) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        segment_ = {};
        return nullptr;
    }
    XSync(display, False);
    image_ = image;
    return image_;
}

// The screen rectangle from each mapped child of the root that it meets, bottom to top. A window
// that cannot be read (gone meanwhile) leaves what lies below it.
static void CaptureWindowByWindow(X11Display& x, int left, int top, int w, int h, ImageBuffer& screen) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.display, x.root, &rootReturn, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x.display, children[i], &a) || a.map_state != IsViewable || a.c_class == InputOnly)
            continue;
        // The window's own area on the screen, its border outside it.
        const int wl = std::max(left, a.x + a.border_width), wt = std::max(top, a.y + a.border_width);
        const int wr = std::min(left + w, a.x + a.border_width + a.width);
        const int wb = std::min(top + h, a.y + a.border_width + a.height);
        if (wr <= wl || wb <= wt) continue;
        XImage* image = XGetImage(x.display, children[i], wl - a.x - a.border_width, wt - a.y - a.border_width,
                                  static_cast<unsigned>(wr - wl), static_cast<unsigned>(wb - wt), AllPlanes, ZPixmap);
        if (!image) continue;
        screen.Blit(ToPicture(*image, wr - wl, wb - wt), wl - left, wt - top);
        XDestroyImage(image);
    }
    if (children) XFree(children);
}

bool X11DesktopPort::CaptureScreen(const Rect& r, ImageBuffer& out) {
    const int32_t width = InclusiveWidth(r), height = InclusiveHeight(r);
    out = ImageBuffer(width, height);
    if (out.Empty()) return false;
    // Only the part on the screen is read; the rest stays black, as a copy beyond a screen does.
    const int32_t left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int32_t right = std::min(r.right, ScreenWidth() - 1), bottom = std::min(r.bottom, ScreenHeight() - 1);
    if (right < left || bottom < top) return true;
    const int w = right - left + 1, h = bottom - top + 1;
    if (!x_->rootReadable) {
        ImageBuffer screen(w, h);
        CaptureWindowByWindow(*x_, left, top, w, h, screen);
        out.Blit(screen, left - r.left, top - r.top);
        return true;
    }

    if (x_->shmUsable) {
        if (XImage* image = x_->shm.Ensure(x_->display, w, h)) {
            // XShmGetImage fills the image's own size: a larger kept image is narrowed for the
            // call, and the server then packs the rows at the narrower image's stride.
            const int keptWidth = image->width, keptHeight = image->height, keptStride = image->bytes_per_line;
            image->width = w;
            image->height = h;
            image->bytes_per_line = (w * image->bits_per_pixel + image->bitmap_pad - 1) / image->bitmap_pad *
                                    (image->bitmap_pad / 8);
            const bool read = XShmGetImage(x_->display, x_->root, image, left, top, AllPlanes);
            if (read) out.Blit(ToPicture(*image, w, h), left - r.left, top - r.top);
            image->width = keptWidth;
            image->height = keptHeight;
            image->bytes_per_line = keptStride;
            if (read) return true;
        }
        x_->shmUsable = false;  // the server refused: plain requests from now on
    }
    XImage* image = XGetImage(x_->display, x_->root, left, top, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    out.Blit(ToPicture(*image, w, h), left - r.left, top - r.top);
    XDestroyImage(image);
    return true;
}
