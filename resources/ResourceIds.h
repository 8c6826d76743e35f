// Ids of the program's own dialog templates and cursors.
#pragma once

inline constexpr int IDD_MOVIE_WND = 159;
inline constexpr int IDD_FULLSCREEN = 160;
inline constexpr int IDC_MAGNIFIER = 132;
