# The channel renderer: pictures, overlays and captures on the Direct3D 9 layer.
morvel_add_library(ffplay_renderer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BitmapOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/D3D9RenderImpl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LetterboxRect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Overlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OverlayStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolygonOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RectangleOverlay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenSize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextOverlay.cpp
  LIBS platform
)
target_include_directories(ffplay_renderer PUBLIC ${CMAKE_CURRENT_LIST_DIR})

morvel_add_test(ffplay_renderer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/CaptureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ChannelPictureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/D3D9RenderImplTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LetterboxRectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OverlayStoreTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RendererTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RendererThreadsTest.cpp
  LIBS ffplay_renderer platform_testing
)

morvel_add_benchmark(ffplay_renderer_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/RendererBenchmark.cpp
  LIBS ffplay_renderer platform_testing
)
