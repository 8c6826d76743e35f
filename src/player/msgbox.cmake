# The themed message boxes: OK/close and yes/no, worded and drawn by the skin.
morvel_add_library(player_msgbox
  SOURCES
    MsgBoxDlg.cpp
    MsgBoxDlg3.cpp
  LIBS ThemeClass morvel_resources
)
target_include_directories(player_msgbox PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_msgbox_tests
  SOURCES tests/MsgBoxDlgTest.cpp
  LIBS player_msgbox ThemeClass_testing skins_testing platform_testing platform_testing_snapshot
)
target_compile_definitions(player_msgbox_tests PRIVATE PLAYER_EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/expected")
