# The recording list: recording names and their patterns, the list with its sort, and the
# zip extraction it carries.
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

morvel_add_library(player_filemanage
  SOURCES
    DeviceInfo.cpp
    ExchangeSortOrder.cpp
    FileData.cpp
    FileListLoader.cpp
    FileManage.cpp
    FileNamePatterns.cpp
    FolderScan.cpp
    NameLayout.cpp
    WideScan.cpp
    ZipExtractor.cpp
  LIBS platform_core
)
target_include_directories(player_filemanage PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(player_filemanage PRIVATE PkgConfig::MINIZIP)

morvel_add_test(player_filemanage_tests
  SOURCES
    tests/ExchangeSortOrderTest.cpp
    tests/FileListLoaderTest.cpp
    tests/FileManageTest.cpp
    tests/RecordingCardTest.cpp
    tests/RecordingFolderTest.cpp
    tests/WideScanTest.cpp
    tests/ZipExtractorTest.cpp
  LIBS player_filemanage PkgConfig::MINIZIP
)

morvel_add_benchmark(player_filemanage_benchmark
  SOURCES benchmarks/FileManageBenchmark.cpp
  LIBS player_filemanage
)

# libFuzzer targets: clang only (src/player/fuzz/run-fuzzers builds and runs them).
if(MORVEL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(player_filemanage PRIVATE -fsanitize=fuzzer-no-link)
  foreach(name RecordingNameFuzzer ExchangeSortOrderFuzzer)
    add_executable(${name} fuzz/${name}.cpp)
    morvel_warnings(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE player_filemanage)
  endforeach()
endif()
