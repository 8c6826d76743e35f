// Ids of the program's own dialog templates, cursors and pictures.
#pragma once

inline constexpr int IDD_MOVIE_WND = 159;
inline constexpr int IDD_FULLSCREEN = 160;
inline constexpr int IDC_MAGNIFIER = 132;

// The firmware download windows.
inline constexpr int IDB_EVENT_ICON = 161;
inline constexpr int IDB_EVENT_TOP = 170;
inline constexpr int IDB_EVENT_BODY = 171;
inline constexpr int IDD_DOWNLOAD_DIALOG = 176;
inline constexpr int IDB_DOWNLOAD_PICTURE = 178;
inline constexpr int IDC_DOWNLOAD_STATUS = 1077;
inline constexpr int IDC_DOWNLOAD_OK = 1502;

// The engine test dialog.
inline constexpr int IDD_FFMPEG_TEST = 206;
inline constexpr int IDC_LIST_FILES = 1010;
inline constexpr int IDC_BTN_LOAD_FILES = 1049;
inline constexpr int IDC_BTN_PLAY = 1060;
inline constexpr int IDC_BTN_PAUSE = 1064;
inline constexpr int IDC_BTN_STOP = 1066;
inline constexpr int IDC_SLIDER_SEEK = 1202;
inline constexpr int IDC_EDIT_SEEK_POS = 1204;
inline constexpr int IDC_EDIT_CH0_LENGTH = 1206;
inline constexpr int IDC_EDIT_CH1_LENGTH = 1208;
inline constexpr int IDC_EDIT_CH0_POSITION = 1384;
inline constexpr int IDC_EDIT_CH1_POSITION = 1386;
inline constexpr int IDC_EDIT_PLAY_COUNT = 1388;
inline constexpr int IDC_EDIT_FILE_COUNT = 1400;
inline constexpr int IDC_EDIT_CURRENT_FILE = 1403;

// Pictures drawn by the skins' generator: the pop-up lists' backs and selection strips, the
// play list's current row and tiled back (a JPG resource) and the map marker (a PNG resource).
inline constexpr int IDB_LIST_BACK = 165;
inline constexpr int IDB_MAP_LIST_BACK = 166;
inline constexpr int IDB_SKIN_LIST_BACK = 167;
inline constexpr int IDB_LIST_CHECK = 168;
inline constexpr int IDB_SETTING_LIST_CHECK = 169;
inline constexpr int IDB_CURRENT_ROW = 172;
inline constexpr int IDR_MAP_MARKER = 195;
inline constexpr int IDB_DRIVE_LIST_BACK = 198;
inline constexpr int IDB_DRIVE_LIST_CHECK = 199;
inline constexpr int IDR_PLAYLIST_BACK = 205;
