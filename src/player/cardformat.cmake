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
