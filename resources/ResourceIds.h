// Ids of the program's own dialog templates, cursors and pictures.
#pragma once

// Keep each id on a line of its own, in this form and with a plain decimal number.
// ProgramResourcesTest reads this header as text: a hexadecimal value would be read as 0, and a
// line whose value starts with a name would be dropped without a check.
inline constexpr int IDD_MOVIE_WND = 159;
inline constexpr int IDD_FULLSCREEN = 160;
// The prefix IDC_ serves cursors as well as controls, so the test accepts such an id if it is
// either an RT_CURSOR resource or a control in one of the templates.
inline constexpr int IDC_MAGNIFIER = 132;
// RegisterProgramIcon stores a single 32 x 32 image under this number as RT_ICON. The IDI_ prefix
// makes the test load it with LoadImageW.
inline constexpr int IDI_PROGRAM = 125;

// The firmware download windows.
inline constexpr int IDB_EVENT_ICON = 161;
inline constexpr int IDB_EVENT_TOP = 170;
inline constexpr int IDB_EVENT_BODY = 171;
inline constexpr int IDD_DOWNLOAD_DIALOG = 176;
inline constexpr int IDB_DOWNLOAD_PICTURE = 178;
// 1077 is also IDC_MAP_STATIC_LAT_VALUE. Control ids need to differ only within one dialog, so an
// id means something only together with the window it is looked up in.
inline constexpr int IDC_DOWNLOAD_STATUS = 1077;
inline constexpr int IDC_DOWNLOAD_OK = 1502;

// The themed message boxes.
inline constexpr int IDD_MSGBOX = 177;
inline constexpr int IDD_MSGBOX_YESNO = 200;
// This is not the system's IDOK (1): a click arrives as command 999, and code that waits for IDOK
// does not see it. The yes/no box has no button ids here because its template uses IDYES and IDNO.
inline constexpr int IDC_MSGBOX_OK = 999;
// Used by both IDD_MSGBOX and IDD_MSGBOX_DRIVE. The main window and the map window give the same
// 1000 to their own exit buttons.
inline constexpr int IDC_MSGBOX_EXIT = 1000;

// The drive selection box.
inline constexpr int IDD_MSGBOX_DRIVE = 196;
inline constexpr int IDC_MSGBOX_CANCEL = 1002;
inline constexpr int IDC_BTN_DRIVE_SET = 1504;
inline constexpr int IDC_STATIC_DRIVE = 1505;
inline constexpr int IDC_BTN_DRIVE_REFRESH = 1506;

// The engine test dialog.
inline constexpr int IDD_FFMPEG_TEST = 206;
inline constexpr int IDC_LIST_FILES = 1010;
inline constexpr int IDC_BTN_LOAD_FILES = 1049;
inline constexpr int IDC_BTN_PLAY = 1060;
inline constexpr int IDC_BTN_PAUSE = 1064;
inline constexpr int IDC_BTN_STOP = 1066;
inline constexpr int IDC_SLIDER_SEEK = 1202;
inline constexpr int IDC_EDIT_SEEK_POS = 1204;
// The ids of the two channels lie two apart: 1206 and 1208 for the lengths, 1384 and 1386 for the
// positions. The numbers between them, 1207 and 1385, belong to the main window, so a channel's id
// is not the first id plus the channel number.
inline constexpr int IDC_EDIT_CH0_LENGTH = 1206;
inline constexpr int IDC_EDIT_CH1_LENGTH = 1208;
inline constexpr int IDC_EDIT_CH0_POSITION = 1384;
inline constexpr int IDC_EDIT_CH1_POSITION = 1386;
inline constexpr int IDC_EDIT_PLAY_COUNT = 1388;
inline constexpr int IDC_EDIT_FILE_COUNT = 1400;
inline constexpr int IDC_EDIT_CURRENT_FILE = 1403;

// Pictures drawn by the skins' generator: the pop-up lists' backs and selection strips, the
// play list's current row and tiled back (a JPG resource) and the map marker (a PNG resource).
// The play list header's strips, 26 pixels high: an item's right edge, the body and the first
// item's left edge.
inline constexpr int IDB_HEADER_RIGHT = 138;
inline constexpr int IDB_HEADER_MIDDLE = 139;
// Not next to the other two strips (138 and 139), so name each strip and do not count up from the
// first.
inline constexpr int IDB_HEADER_LEFT = 142;
inline constexpr int IDB_LIST_BACK = 165;
inline constexpr int IDB_MAP_LIST_BACK = 166;
inline constexpr int IDB_SKIN_LIST_BACK = 167;
inline constexpr int IDB_LIST_CHECK = 168;
inline constexpr int IDB_SETTING_LIST_CHECK = 169;
inline constexpr int IDB_CURRENT_ROW = 172;
// An IDR_ resource is found by type and id, as JPG, PNG or RT_HTML, while an IDB_ one is loaded
// with LoadBitmapW. Changing a picture's prefix therefore means registering it under another type
// too.
inline constexpr int IDR_MAP_MARKER = 195;
inline constexpr int IDB_DRIVE_LIST_BACK = 198;
inline constexpr int IDB_DRIVE_LIST_CHECK = 199;
inline constexpr int IDR_PLAYLIST_BACK = 205;

// The main window and its controls.
inline constexpr int IDD_VESKPLAYER_DIALOG = 155;
inline constexpr int IDC_BTN_EXIT = 1000;
inline constexpr int IDC_BTN_MIN = 1001;
inline constexpr int IDC_BTN_FILE_OPEN = 1004;
inline constexpr int IDC_BTN_MOVIE_PLAY = 1005;
inline constexpr int IDC_SLIDER_SEEK_TIME = 1006;
inline constexpr int IDC_PLAY_LIST = 1011;
inline constexpr int IDC_BTN_MOVIE_STOP = 1012;
inline constexpr int IDC_BTN_MOVIE_PREV = 1013;
inline constexpr int IDC_BTN_MOVIE_NEXT = 1014;
inline constexpr int IDC_SLIDER_VOLUME = 1020;
inline constexpr int IDC_SLIDER_RATE = 1021;
inline constexpr int IDC_MAGNIFIER_VIEW = 1022;
inline constexpr int IDC_BTN_RESIZE = 1023;
inline constexpr int IDC_BTN_LOW_RESIZE = 1026;
inline constexpr int IDC_BTN_ON_OFF = 1027;
inline constexpr int IDC_BTN_CAPTURE = 1028;
inline constexpr int IDC_STATIC_NOW_POSITION = 1029;
inline constexpr int IDC_STATIC_MODEL = 1040;
inline constexpr int IDC_BTN_DEL = 1041;
inline constexpr int IDC_BTN_DEL_ALL = 1042;
inline constexpr int IDC_STATIC_VER = 1043;
inline constexpr int IDC_BTN_FULL_SCREEN = 1045;
inline constexpr int IDC_BTN_MUTE = 1047;
inline constexpr int IDC_STATIC_NOTICE = 1050;
inline constexpr int IDC_BTN_RATE = 1062;
inline constexpr int IDC_BTN_SETTINGS = 1071;
inline constexpr int IDC_STATIC_PROGRAM_VER = 1085;
inline constexpr int IDC_BTN_EXPAND = 1086;
inline constexpr int IDC_BTN_CH_LAYOUT = 1089;
inline constexpr int IDC_BTN_CH1 = 1100;
inline constexpr int IDC_BTN_CH2 = 1101;
inline constexpr int IDC_BTN_CH3 = 1102;
// 1104 and not 1103: the channel buttons are 1100, 1101, 1102 and 1104, so IDC_BTN_CH1 + 3 would
// miss the fourth one.
inline constexpr int IDC_BTN_CH4 = 1104;
inline constexpr int IDC_PIC_CH_POS = 1207;
inline constexpr int IDC_STATIC_MODEL_VAL = 1385;
inline constexpr int IDC_STATIC_VER_VAL = 1389;
inline constexpr int IDC_STATIC_CH_DISPLAY = 1401;
inline constexpr int IDC_STATIC_FPS = 1507;

// The map window (template 145) and the G-sensor window (template 208).
inline constexpr int IDD_MAP_DIALOG = 145;
// The map page, an RT_HTML resource.
inline constexpr int IDR_MAP_PAGE = 180;
inline constexpr int IDC_MAP_BTN_EXIT = 1000;
inline constexpr int IDC_MAP_BTN_MIN = 1001;
inline constexpr int IDC_MAP_BROWSER = 1010;
inline constexpr int IDC_MAP_BTN_FULL = 1045;
inline constexpr int IDC_MAP_BTN_REPOS = 1067;
inline constexpr int IDC_MAP_BTN_SPEED = 1068;
inline constexpr int IDC_MAP_STATIC_LAT = 1069;
inline constexpr int IDC_MAP_STATIC_LONG = 1070;
inline constexpr int IDC_MAP_STATIC_TITLE = 1074;
inline constexpr int IDC_MAP_STATIC_LAT_VALUE = 1077;
inline constexpr int IDC_MAP_STATIC_LONG_VALUE = 1084;
inline constexpr int IDD_GRAPH_DIALOG = 208;
// The axis buttons are not a run either: 1047, between X and Y, is this window's minimise button.
// A loop over the axes needs a table of ids.
inline constexpr int IDC_GRAPH_BTN_X = 1046;
inline constexpr int IDC_GRAPH_BTN_MIN = 1047;
inline constexpr int IDC_GRAPH_BTN_Y = 1048;
inline constexpr int IDC_GRAPH_BTN_Z = 1049;
inline constexpr int IDC_GRAPH_BTN_COUNT = 1050;
inline constexpr int IDC_GRAPH_STAT_TITLE = 3001;
// The scale marks run from 3005 to 3009. The skin names its marks GraphYpos0 to GraphYpos4, from
// +2 at the top to -2 at the bottom.
inline constexpr int IDC_GRAPH_YPOS0 = 3005;
inline constexpr int IDC_GRAPH_YPOS1 = 3006;
inline constexpr int IDC_GRAPH_YPOS2 = 3007;
inline constexpr int IDC_GRAPH_YPOS3 = 3008;
inline constexpr int IDC_GRAPH_YPOS4 = 3009;
inline constexpr int IDC_GRAPH_BTN_EXIT = 3010;
inline constexpr int IDC_GRAPH_AREA = 3011;

// The settings dialog and its pages.
inline constexpr int IDD_SETTING_DIALOG = 156;
inline constexpr int IDC_BTN_PLAYER_SET = 1048;
inline constexpr int IDC_BTN_BB_SET = 1063;
inline constexpr int IDC_BTN_MERGE_FILES_PAGE = 1087;
inline constexpr int IDC_BTN_LANGUAGE_SET = 1105;
inline constexpr int IDC_BTN_SKIN_SET = 1106;
inline constexpr int IDC_BTN_CALL_PLAYER_SET = 1107;
inline constexpr int IDC_BTN_UPDATE_FIRMWARE = 1108;
inline constexpr int IDC_BTN_SELECT_FILES = 1109;
inline constexpr int IDC_BTN_START_MERGE_FILES = 1200;
inline constexpr int IDC_STATIC_LANGUAGE = 1201;
inline constexpr int IDC_STATIC_SKIN = 1203;
inline constexpr int IDC_STATIC_MODEL_VERSION = 1205;
inline constexpr int IDC_STATIC_SETTING_NOTE1 = 1383;
inline constexpr int IDC_STATIC_SETTING_NOTE2 = 1387;
inline constexpr int IDC_BTN_FORMATER = 1405;
inline constexpr int IDC_SLIDER_MERGE_FILE = 1406;
inline constexpr int IDC_BTN_STOP_MERGE_FILES = 1407;
inline constexpr int IDC_STATIC_MERGE_FILE_PROGRESS = 1500;
inline constexpr int IDC_STATIC_MERGE_FILE_COMPLETED = 1501;
