# The magnifier view's picture on OpenCV, drawn into device contexts.
morvel_add_library(player_cvvimage
  SOURCES CvvImage.cpp
  LIBS platform PkgConfig::OPENCV
)
target_include_directories(player_cvvimage PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

morvel_add_test(player_cvvimage_tests
  SOURCES tests/CvvImageTest.cpp
  LIBS player_cvvimage platform_testing
)
