# Recording metadata: the GPS and G-sensor tracks of MP4/MOV and AVI recordings.
morvel_add_library(ffplay_metadata
  SOURCES
    AtomWalker.cpp
    AVISimpleParser.cpp
    AVIUserDataParser.cpp
    AmbaParser.cpp
    ISimpleParser.cpp
    KGPSData.cpp
    MediaFile.cpp
    MovieSimpleParser.cpp
    NmeaText.cpp
    TrackAtoms.cpp
  LIBS platform_core platform_vfw
)
target_include_directories(ffplay_metadata PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(ffplay_metadata_tests
  SOURCES
    tests/AVISimpleParserTest.cpp
    tests/AmbaParserTest.cpp
    tests/FuzzCorpusTest.cpp
    tests/KGPSDataTest.cpp
    tests/MovieSimpleParserTest.cpp
    tests/NmeaTextTest.cpp
  LIBS ffplay_metadata
)
# The AVI and temporary-file writers are shared with the AVI reader's tests.
target_include_directories(ffplay_metadata_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/vfw/tests)
target_compile_definitions(ffplay_metadata_tests PRIVATE METADATA_FUZZ_CORPUS="${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus")

morvel_add_benchmark(KGPSDataBenchmark
  SOURCES benchmarks/KGPSDataBenchmark.cpp
  LIBS ffplay_metadata
)
if(TARGET KGPSDataBenchmark)
  target_include_directories(KGPSDataBenchmark PRIVATE tests ${PROJECT_SOURCE_DIR}/platform/vfw/tests)
  # g++ 12 at -O3 misreads the fixture writers' byte-vector appends as overflows.
  target_compile_options(KGPSDataBenchmark PRIVATE -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# libFuzzer targets, one per parser: clang only (src/ffplay/fuzz/run-fuzzers builds and runs them).
option(MORVEL_FUZZ "Build the metadata parsers' libFuzzer targets (clang)" OFF)
if(MORVEL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Coverage from every byte-reading library, not only the entry point.
  foreach(library ffplay_metadata platform_vfw)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  foreach(fuzzer MovieSimpleParserFuzzer:0 AVISimpleParserFuzzer:1 AmbaParserFuzzer:3)
    string(REPLACE ":" ";" fuzzer ${fuzzer})
    list(GET fuzzer 0 name)
    list(GET fuzzer 1 kind)
    add_executable(${name} fuzz/ParserFuzzer.cpp)
    morvel_warnings(${name})
    target_compile_definitions(${name} PRIVATE FUZZ_PARSER_KIND=${kind})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ffplay_metadata)
  endforeach()
endif()
