// Ids of the program's own dialog templates and cursors.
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
