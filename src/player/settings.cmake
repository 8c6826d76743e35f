# The settings dialog and its pages (built into player_mainwin with the main window that opens
# it), tested headless with a fake main window, and on an Xvfb screen with the whole program.
morvel_add_test(player_settings_tests
  SOURCES tests/MainWindowSettingsTest.cpp tests/SettingDlgTest.cpp tests/SettingDeviceTest.cpp
  LIBS player_mainwin ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_settings_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
