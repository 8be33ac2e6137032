#pragma once
// Custom window classes: what a class is made of, and the two ways the program holds one.
//
// WindowClass registers a class for as long as it lives and unregisters it when it dies (the
// ticker strip, one class per ticker thread; the support library's bug report window, which must
// leave no class behind whose procedure goes away with the DLL; the demo game's window).
// RegisterWindowClassOnce registers a class for the rest of the process unless the module has it
// already (test windows that many tests create).

#include <windows.h>

struct WindowClassOptions {
    const char* name = nullptr;
    WNDPROC procedure = nullptr;
    // The module the class belongs to; the program's own when null.
    HINSTANCE module = nullptr;
    // A brush, a system colour index + 1 or a stock brush; once registered, the class owns a
    // brush the caller made (the system deletes it when the class is unregistered).
    HBRUSH background = nullptr;
    // The arrow when null.
    HCURSOR cursor = nullptr;
};

class WindowClass {
public:
    // Registers the class; a failed registration (most often: the class exists already) leaves
    // this unregistered, and then it unregisters nothing either.
    explicit WindowClass(const WindowClassOptions& options);
    ~WindowClass();
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    // Whether this registered the class.
    explicit operator bool() const { return registered_; }

private:
    const char* name_;
    HINSTANCE module_;
    bool registered_ = false;
};

// Registers the class unless its module has a class of that name already; it stays registered
// until the process ends. True when the class is there afterwards.
bool RegisterWindowClassOnce(const WindowClassOptions& options);
