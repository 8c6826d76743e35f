# The settings dialog and its pages (built into player_mainwin with the main window that opens
# it), tested headless with a fake main window, and on an Xvfb screen with the whole program.
morvel_add_test(player_settings_tests
  SOURCES tests/MainWindowSettingsTest.cpp tests/SettingDlgTest.cpp tests/SettingDeviceTest.cpp
  LIBS player_mainwin ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_settings_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")

# The settings dialog and a message box on an Xvfb server of their own; skips when Xvfb or
# xdotool is missing.
morvel_add_test(player_settings_screen_tests
  SOURCES tests/SettingsScreenTest.cpp
  LIBS player_mainwin ThemeClass_testing platform_gtk platform_testing_screen
)
set_tests_properties(player_settings_screen_tests PROPERTIES TIMEOUT 120)
