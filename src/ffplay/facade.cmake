# The program that shows these windows links morvel_resources itself: the registrations of an OBJECT
# library reach only the targets that link it directly.
# The player facade, the engine operations it adds and the channel windows.
morvel_add_library(ffplay_facade
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FFMPControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FullScreenDialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KFFMpegPlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovieWndDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackedDib.cpp
  LIBS ffplay_engine platform
)

morvel_add_test(ffplay_facade_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ChannelWindowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FacadeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FakeMainWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/tests/PackedDibTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/EngineFixtures.cpp
  LIBS ffplay_facade morvel_resources platform_testing
)
