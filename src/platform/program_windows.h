#pragma once
// The program's own top-level windows that code below the window that opens them must know by name:
// the engine never takes them for the game, and the control loop waits while the bug report is open.
// The support library's window registers itself under these (support/support_library.h).

namespace program_windows {

inline constexpr char kBugReportWindowClass[] = "libBRDlg";
inline constexpr char kBugReportWindowTitle[] = "Send Bug Report";

}  // namespace program_windows
