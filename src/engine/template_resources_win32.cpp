// On Windows the built-in template pictures are the program's own BITMAP resources.

#include <windows.h>
#include <shlobj.h>

#include "engine/template_library.h"
#include "window_kit/gdi_objects_win32.h"

namespace {

class ResourceTemplates : public TemplateSource {
public:
    bool IsBuiltIn() const override { return true; }

    std::optional<ImageBuffer> Load(int32_t id) override {
        if (id <= 0 || id > 0xFFFF) return std::nullopt;
        UniqueBitmap bitmap(static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr),
                                                            MAKEINTRESOURCEA(static_cast<WORD>(id)),
                                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        if (!bitmap.get()) return std::nullopt;
        BITMAP info{};
        if (GetObjectA(bitmap.get(), sizeof(info), &info) != sizeof(info)) return std::nullopt;
        ImageBuffer image(info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
        if (image.Empty()) return std::nullopt;

        // A bottom-up 24-bit request gives exactly the ImageBuffer's layout.
        BITMAPINFO request{};
        request.bmiHeader.biSize = sizeof(request.bmiHeader);
        request.bmiHeader.biWidth = image.Width();
        request.bmiHeader.biHeight = image.Height();
        request.bmiHeader.biPlanes = 1;
        request.bmiHeader.biBitCount = 24;
        request.bmiHeader.biCompression = BI_RGB;
        const WindowDC screen(nullptr);
        if (!screen.get()) return std::nullopt;
        const int rows = GetDIBits(screen.get(), bitmap.get(), 0, static_cast<UINT>(image.Height()),
                                   image.StoredBytes().data(), &request, DIB_RGB_COLORS);
        if (rows != image.Height()) return std::nullopt;
        return image;
    }
};

}  // namespace

std::unique_ptr<TemplateSource> MakeBuiltInTemplates(const std::string&) {
    return std::make_unique<ResourceTemplates>();
}

std::string UserTemplatesFolder() {
    char path[MAX_PATH + 1] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return std::string(path) + "\\Zorvik\\templates";
}
