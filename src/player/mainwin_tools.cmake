# Pieces of the main window that stand on their own: the side panel's placement, the backup
# of the playing recording and the user-data records of the video stream.
morvel_add_library(player_mainwin_tools
  SOURCES
    RecordingBackup.cpp
    SeiRecord.cpp
    SidePanelGeometry.cpp
    StillComposer.cpp
  LIBS platform
)
target_include_directories(player_mainwin_tools PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_mainwin_tools_tests
  SOURCES
    tests/RecordingBackupTest.cpp
    tests/SeiRecordTest.cpp
    tests/SidePanelGeometryTest.cpp
    tests/StillComposerTest.cpp
  LIBS player_mainwin_tools platform_testing
)

# The magnifier's arithmetic and worker; its tests also run under the thread sanitizer.
morvel_add_library(player_magnifier
  SOURCES
    MagnifierConverter.cpp
    MagnifierGeometry.cpp
  LIBS platform
)
target_include_directories(player_magnifier PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_magnifier_tests THREADS
  SOURCES tests/MagnifierTest.cpp
  LIBS player_magnifier platform_testing
)
