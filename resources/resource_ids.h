/* Resource ids of Zorvik.exe: dialogs, menus, icons, bitmaps, controls and menu commands.
   Plain #defines, read by the resource compiler and by the program's Win32 files. */
#ifndef ZORVIK_RESOURCE_IDS_H
#define ZORVIK_RESOURCE_IDS_H

/* Dialogs */
#define IDD_ABOUTBOX 100
#define IDD_TAVRO_DIALOG 102
#define IDD_PROGRAM_OPTIONS 130

/* Icons and menus */
#define IDR_MAINFRAME 128
#define IDR_MAIN_MENU 129
#define IDI_PLAY_SOUND 133
#define IDI_BROWSE 134
#define IDR_TRAY_MENU 137
#define IDD_GAME_PICTURES 170

/* Bitmaps: the button pictures (104 x 31), the skin (227 x 328) and the hint marker (23 x 23) at
   100 %. The same pictures and the three icons for 125, 150, 200 and 300 % have these ids plus
   1000, 2000, 3000 and 4000 (artwork/scaled_artwork.rc). */
#define IDB_COLLAPSE_NORMAL 138
#define IDB_COLLAPSE_HOVER 139
#define IDB_COLLAPSE_PRESSED 140
#define IDB_EXPAND_NORMAL 141
#define IDB_EXPAND_HOVER 142
#define IDB_EXPAND_PRESSED 143
#define IDB_PLAYHINT_NORMAL 144
#define IDB_PLAYHINT_HOVER 145
#define IDB_PLAYHINT_PRESSED 146
#define IDB_SHOWHINT_NORMAL 147
#define IDB_SHOWHINT_HOVER 148
#define IDB_SHOWHINT_PRESSED 149
#define IDB_AUTOPLAY_NORMAL 150
#define IDB_AUTOPLAY_HOVER 151
#define IDB_AUTOPLAY_PRESSED 152
#define IDB_AUTOPLAY_RUNNING_NORMAL 153
#define IDB_AUTOPLAY_RUNNING_HOVER 154
#define IDB_AUTOPLAY_RUNNING_PRESSED 155
#define IDB_SKIN 156
#define IDB_MARKER 158
#define IDB_AUTOPLAY_RUNNING_DISABLED 159
#define IDB_COLLAPSE_DISABLED 160
#define IDB_EXPAND_DISABLED 161
#define IDB_PLAYHINT_DISABLED 162
#define IDB_SHOWHINT_DISABLED 163
#define IDB_AUTOPLAY_DISABLED 164

/* Controls of the main window (dialog 102) */
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_HINT_DISPLAY 1009
#define IDC_TICKER_ANCHOR 1010

/* Controls of the about box (dialog 100) */
#define IDC_LEGAL_WARNING 1000
#define IDC_TRADEMARKS 999
#define IDC_WEB_LINK_AREA 1062
#define IDC_MAIL_LINK_AREA 1063

/* Controls of the options dialog (dialog 130) */
#define IDC_SPEED_GROUP 1001
#define IDC_PLAY_SOUND 1036
#define IDC_BROWSE_SOUND 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_PLAY_SPEED 1045
#define IDC_PLAY_SOUND_ON_START 1047
#define IDC_DEFAULTS 1161
#define IDC_MINIMIZE_TO_TRAY 1263

/* Controls of the game pictures window (dialog 170) */
#define IDC_PICTURE_HELP 1300
#define IDC_PICTURE_LIST 1301
#define IDC_MAGNIFIER 1302
#define IDC_MAGNIFIER_INFO 1303
#define IDC_FREEZE 1304
#define IDC_CUT 1305
#define IDC_UNDO 1306
#define IDC_PICTURE_STATUS 1307

/* Menu commands */
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_ROOM_VANTA 32778
#define ID_INSTRUCTIONS 32781
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_GAME_PICTURES 32792
#define ID_TRAY_GAME_PICTURES 32793
#define ID_STATISTICS 32794
#define ID_TRAY_STATISTICS 32795
#define ID_OWN_WINDOW 32796
#define ID_APP_EXIT 57665

#endif
