# The engine core: channels, queues, decoding, synchronised display and sound.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(SDL12 REQUIRED IMPORTED_TARGET sdl)

morvel_add_library(ffplay_engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioOutput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChannelComposer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColourTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineGlobals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EngineStartup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventLoop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HevcTestFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowServices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PacketQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureQueue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReadThread.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeiScan.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StreamOpen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoRefresh.cpp
  LIBS ffplay_renderer platform PkgConfig::FFMPEG PkgConfig::SDL12
)
target_include_directories(ffplay_engine PUBLIC ${CMAKE_CURRENT_LIST_DIR})

morvel_add_test(ffplay_engine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/AudioOutputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EngineFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EnginePlaybackTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EngineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EngineUnitTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SeiScanTest.cpp
  LIBS ffplay_engine platform_testing
)

# A player for the playback benchmark (tools/engine_benchmark.sh); not a test.
if(MORVEL_BENCHMARKS)
  add_executable(ffplay_engine_playback ${CMAKE_CURRENT_LIST_DIR}/benchmarks/EnginePlayback.cpp)
  morvel_warnings(ffplay_engine_playback)
  target_link_libraries(ffplay_engine_playback PRIVATE ffplay_engine)
endif()
