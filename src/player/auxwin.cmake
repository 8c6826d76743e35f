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
