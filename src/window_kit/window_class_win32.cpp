#include "window_kit/window_class_win32.h"

namespace {

HINSTANCE ModuleOf(const WindowClassOptions& options) { return options.module ? options.module : GetModuleHandleA(nullptr); }

bool Register(const WindowClassOptions& options) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = options.procedure;
    windowClass.hInstance = ModuleOf(options);
    windowClass.hCursor = options.cursor ? options.cursor : LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = options.background;
    windowClass.lpszClassName = options.name;
    return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

WindowClass::WindowClass(const WindowClassOptions& options)
    : name_(options.name), module_(ModuleOf(options)), registered_(Register(options)) {}

WindowClass::~WindowClass() {
    // Fails, and keeps the class, while a window of it still exists.
    if (registered_) UnregisterClassA(name_, module_);
}

bool RegisterWindowClassOnce(const WindowClassOptions& options) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(ModuleOf(options), options.name, &existing)) return true;
    return Register(options);
}
