# The map and G-sensor windows: part of the main window's library, which creates and feeds them.
target_sources(player_mainwin PRIVATE
  AuxWindowSupport.cpp
  GraphDlg.cpp
  MapDlg.cpp
  MapServiceSettings.cpp
)
target_link_libraries(player_mainwin PUBLIC platform_web platform_net)
# The program shows the map page in WebKit on the screen, and the offline page beside it.
target_link_libraries(MorvelPlayer PRIVATE platform_web_webkit)
add_dependencies(MorvelPlayer map_offline_page)

morvel_add_test(player_auxwin_tests
  SOURCES
    tests/GraphDlgTest.cpp
    tests/MapDlgTest.cpp
  LIBS player_mainwin ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_auxwin_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
add_dependencies(player_auxwin_tests default_skins map_offline_page)

# The map page in WebKit on an Xvfb server of the test's own; skips when Xvfb or xdotool is missing.
pkg_check_modules(MAP_SCREEN_CAIRO REQUIRED IMPORTED_TARGET cairo)
morvel_add_test(player_map_screen_tests
  SOURCES tests/MapScreenTest.cpp
  LIBS player_mainwin platform_web_webkit skins_testing platform_testing_screen PkgConfig::MAP_SCREEN_CAIRO
)
target_compile_definitions(player_map_screen_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
add_dependencies(player_map_screen_tests default_skins map_offline_page)
set_tests_properties(player_map_screen_tests PROPERTIES TIMEOUT 180)
