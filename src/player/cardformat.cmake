# Card formatting: the FAT32 layout, the format itself and the drive table the drive selection
# box lists.
morvel_add_library(player_cardformat
  SOURCES
    DriveTable.cpp
    Fat32Format.cpp
    Fat32Layout.cpp
  LIBS platform_core platform_volume platform_shell
)
target_include_directories(player_cardformat PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_cardformat_tests
  SOURCES
    tests/DriveTableTest.cpp
    tests/Fat32FormatTest.cpp
    tests/Fat32LayoutTest.cpp
  LIBS player_cardformat platform_testing
)

morvel_add_benchmark(player_cardformat_benchmark
  SOURCES benchmarks/Fat32FormatBenchmark.cpp
  LIBS player_cardformat platform_testing
)

# The drive selection box and the settings dialog's card-format handler that opens it.
morvel_add_library(player_drivebox
  SOURCES
    CardFormatHandler.cpp
    MsgBoxDlg2.cpp
  LIBS player_cardformat player_msgbox ThemeClass morvel_resources
)
target_include_directories(player_drivebox PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_drivebox_tests
  SOURCES tests/MsgBoxDlg2Test.cpp
  LIBS player_drivebox ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_drivebox_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")

# Two image-backed cards in the box on an Xvfb server; skips when Xvfb or xdotool is missing.
morvel_add_test(player_drivebox_screen_tests
  SOURCES tests/MsgBoxDlg2ScreenTest.cpp
  LIBS player_drivebox skins_testing platform_gtk platform_testing platform_testing_screen
)
set_tests_properties(player_drivebox_screen_tests PROPERTIES TIMEOUT 180)
