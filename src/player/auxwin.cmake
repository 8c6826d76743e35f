# The map and G-sensor windows: part of the main window's library, which creates and feeds them.
target_sources(player_mainwin PRIVATE
  AuxWindowSupport.cpp
  GraphDlg.cpp
)

morvel_add_test(player_auxwin_tests
  SOURCES
    tests/GraphDlgTest.cpp
  LIBS player_mainwin ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_auxwin_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
