# The player program MorvelPlayer: the application object and the main window in a library of
# their own (so that the tests drive the same code), and the program, which links
# libMorvelDll.so at load time.
pkg_check_modules(OPENCV REQUIRED IMPORTED_TARGET opencv4)

morvel_add_library(player_mainwin
  SOURCES
    ChannelGeometry.cpp
    FileListLoaderRows.cpp
    ListCtrlOp.cpp
    MainWindowGeometry.cpp
    PlaybackRules.cpp
    PlayerSettings.cpp
    SkinHeaderCtrl.cpp
    VeskPlayerApp.cpp
    VeskPlayerDlg2.cpp
    VeskPlayerDlg2Capture.cpp
    VeskPlayerDlg2Controls.cpp
    VeskPlayerDlg2Gps.cpp
    VeskPlayerDlg2Device.cpp
    VeskPlayerDlg2Folder.cpp
    VeskPlayerDlg2Keys.cpp
    VeskPlayerDlg2List.cpp
    VeskPlayerDlg2Magnifier.cpp
    VeskPlayerDlg2Panel.cpp
    VeskPlayerDlg2Placement.cpp
    VeskPlayerDlg2Popup.cpp
    VeskPlayerDlg2Settings.cpp
    VeskPlayerDlg2Shutdown.cpp
    # Playback.
    VeskPlayerDlg2Channels.cpp
    VeskPlayerDlg2Notify.cpp
    VeskPlayerDlg2Order.cpp
    VeskPlayerDlg2Play.cpp
    VeskPlayerDlg2Rate.cpp
    VeskPlayerSettingDlg.cpp
    VeskPlayerSettingDlgDevice.cpp
  LIBS ThemeClass ffplay_facade ffplay_metadata MultiMon player_filemanage player_msgbox player_drivebox player_mainwin_tools player_magnifier player_cvvimage MorvelDll morvel_resources platform PkgConfig::OPENCV
)
target_include_directories(player_mainwin PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_executable(MorvelPlayer MorvelPlayer.cpp)
morvel_warnings(MorvelPlayer)
# The skins it opens with lie beside it.
add_dependencies(MorvelPlayer default_skins)
target_link_libraries(MorvelPlayer PRIVATE player_mainwin platform_gtk
  "-Wl,--push-state,--no-as-needed" MorvelDll "-Wl,--pop-state")

morvel_add_test(player_mainwin_tests THREADS
  SOURCES
    tests/MainWindowCaptureTest.cpp
    tests/MainWindowFolderTest.cpp
    tests/MainWindowGeometryTest.cpp
    tests/MainWindowGpsTest.cpp
    tests/MainWindowMagnifierTest.cpp
    tests/MainWindowTest.cpp
    tests/PlaybackRulesTest.cpp
    tests/PlayerSettingsTest.cpp
    tests/PlayListTest.cpp
  LIBS player_mainwin platform_testing platform_testing_snapshot skins_testing
)
target_compile_definitions(player_mainwin_tests PRIVATE MORVEL_SNAPSHOT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")

# Starts the program itself: two copies, and the ways out of a running one.
morvel_add_test(player_program_tests
  SOURCES tests/ProgramTest.cpp
  LIBS platform_shell platform_testing
)
target_compile_definitions(player_program_tests PRIVATE MORVEL_PLAYER="$<TARGET_FILE:MorvelPlayer>")
add_dependencies(player_program_tests MorvelPlayer)

# Runs the program on an Xvfb server of its own; skips when Xvfb or xdotool is missing.
morvel_add_test(player_mainwin_screen_tests
  SOURCES tests/MainWindowScreenTest.cpp
  LIBS player_mainwin platform_gtk platform_testing_screen
)
target_compile_definitions(player_mainwin_screen_tests PRIVATE MORVEL_PLAYER="$<TARGET_FILE:MorvelPlayer>"
  MORVEL_SNAPSHOT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
add_dependencies(player_mainwin_screen_tests MorvelPlayer)
set_tests_properties(player_mainwin_screen_tests PROPERTIES TIMEOUT 180)

# Playing from the main window with the engine's threads on generated recordings.
morvel_add_test(player_playback_tests THREADS
  SOURCES
    tests/PlaybackControlsTest.cpp
    tests/PlaybackFixtures.cpp
    tests/PlaybackTest.cpp
  LIBS player_mainwin ffplay_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_playback_tests PRIVATE MORVEL_SNAPSHOT_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
add_dependencies(player_playback_tests default_skins)

# The front channel's sound through the disk audio driver, in a program of its own.
morvel_add_test(player_playback_sound_tests THREADS
  SOURCES
    tests/PlaybackFixtures.cpp
    tests/PlaybackSoundTest.cpp
  LIBS player_mainwin ffplay_testing platform_testing
)
add_dependencies(player_playback_sound_tests default_skins)

# Playing on an Xvfb server of the test's own; skips when Xvfb or xdotool is missing.
morvel_add_test(player_playback_screen_tests THREADS
  SOURCES
    tests/PlaybackFixtures.cpp
    tests/PlaybackScreenTest.cpp
  LIBS player_mainwin platform_gtk platform_testing_screen
)
add_dependencies(player_playback_screen_tests default_skins)
set_tests_properties(player_playback_screen_tests PROPERTIES TIMEOUT 180)

# The magnifier, side panel, capture and backup by hand on an Xvfb server of the test's own;
# skips when Xvfb or xdotool is missing.
morvel_add_test(player_mainwin_tools_screen_tests THREADS
  SOURCES tests/MainWindowToolsScreenTest.cpp
  LIBS player_mainwin platform_gtk platform_testing platform_testing_screen
)
set_tests_properties(player_mainwin_tools_screen_tests PROPERTIES TIMEOUT 180)

# The play list on an Xvfb screen in this process: the GTK folder chooser, the filter pop-up, a
# drop and a second start; skips when Xvfb or xdotool is missing.
morvel_add_test(player_playlist_screen_tests
  SOURCES tests/PlayListScreenTest.cpp
  LIBS player_mainwin ThemeClass_testing platform_gtk platform_testing_screen
)
set_tests_properties(player_playlist_screen_tests PROPERTIES TIMEOUT 120)
