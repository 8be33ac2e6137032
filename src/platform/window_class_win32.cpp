#include "platform/window_class_win32.h"

namespace {

HINSTANCE ModuleOf(const WindowClassSpec& spec) { return spec.module ? spec.module : GetModuleHandleA(nullptr); }

bool Register(const WindowClassSpec& spec) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = spec.procedure;
    windowClass.hInstance = ModuleOf(spec);
    windowClass.hCursor = spec.cursor ? spec.cursor : LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = spec.background;
    windowClass.lpszClassName = spec.name;
    return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

WindowClass::WindowClass(const WindowClassSpec& spec)
    : name_(spec.name), module_(ModuleOf(spec)), registered_(Register(spec)) {}

WindowClass::~WindowClass() {
    // Fails, and keeps the class, while a window of it still exists.
    if (registered_) UnregisterClassA(name_, module_);
}

bool RegisterWindowClassOnce(const WindowClassSpec& spec) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(ModuleOf(spec), spec.name, &existing)) return true;
    return Register(spec);
}
