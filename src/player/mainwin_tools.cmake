# Pieces of the main window that stand on their own: the side panel's placement, the backup
# of the playing recording and the user-data records of the video stream.
morvel_add_library(player_mainwin_tools
  SOURCES
    RecordingBackup.cpp
    SeiRecord.cpp
    SidePanelGeometry.cpp
  LIBS platform
)
target_include_directories(player_mainwin_tools PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_mainwin_tools_tests
  SOURCES
    tests/RecordingBackupTest.cpp
    tests/SeiRecordTest.cpp
    tests/SidePanelGeometryTest.cpp
  LIBS player_mainwin_tools platform_testing
)
