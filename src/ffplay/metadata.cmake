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
    tests/KGPSDataTest.cpp
    tests/MovieSimpleParserTest.cpp
    tests/NmeaTextTest.cpp
  LIBS ffplay_metadata
)
# The AVI and temporary-file writers are shared with the AVI reader's tests.
target_include_directories(ffplay_metadata_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/vfw/tests)

morvel_add_benchmark(KGPSDataBenchmark
  SOURCES benchmarks/KGPSDataBenchmark.cpp
  LIBS ffplay_metadata
)
if(TARGET KGPSDataBenchmark)
  target_include_directories(KGPSDataBenchmark PRIVATE tests ${PROJECT_SOURCE_DIR}/platform/vfw/tests)
  # g++ 12 at -O3 misreads the fixture writers' byte-vector appends as overflows.
  target_compile_options(KGPSDataBenchmark PRIVATE -Wno-stringop-overflow -Wno-stringop-overread)
endif()
