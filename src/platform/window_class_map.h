#pragma once
// The class name an X11 window shows to the engine. X11 windows carry WM_CLASS, an instance and a
// class name chosen by the program ("chromium", "Chromium"; "Navigator", "firefox"); the engine
// knows browsers by the class names of their Windows builds. Browser windows are therefore given
// those names, every other window its WM_CLASS class (the instance when the class is empty).

#include <string>
#include <string_view>

std::string EngineClassName(std::string_view instance, std::string_view className);
