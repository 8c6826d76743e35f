# The log writer: a daily UTF-16 log file beside the program.
morvel_add_library(player_printlog
  SOURCES PrintLog.cpp
  LIBS platform_core
)
target_include_directories(player_printlog PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_printlog_tests
  SOURCES tests/PrintLogTest.cpp
  LIBS player_printlog platform_testing
)
