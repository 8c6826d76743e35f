# The recording list: recording names and their patterns, the list with its sort, and the
# zip extraction it carries.
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

morvel_add_library(player_filemanage
  SOURCES
    ExchangeSortOrder.cpp
    FileData.cpp
    FileListLoader.cpp
    FileManage.cpp
    FileNamePatterns.cpp
    WideScan.cpp
    ZipExtractor.cpp
  LIBS platform
)
target_include_directories(player_filemanage PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(player_filemanage PRIVATE PkgConfig::MINIZIP)

morvel_add_test(player_filemanage_tests
  SOURCES
    tests/ExchangeSortOrderTest.cpp
    tests/FileListLoaderTest.cpp
    tests/FileManageTest.cpp
    tests/WideScanTest.cpp
    tests/ZipExtractorTest.cpp
  LIBS player_filemanage PkgConfig::MINIZIP
)

morvel_add_benchmark(player_filemanage_benchmark
  SOURCES tests/FileManageBenchmark.cpp
  LIBS player_filemanage
)
