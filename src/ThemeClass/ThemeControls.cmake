# The skinned controls: buttons, check boxes and radio buttons, labels and group boxes, the
# progress bar, the bitmap button and the themed menu with its level windows.
target_sources(ThemeClass PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadCtrlSort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeCaption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeCombo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeListCtrlEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeListCtrlPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeListBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeListBoxPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeRadio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeStatic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VeskImgButton.cpp
)

morvel_add_benchmark(ThemeControls_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benchmarks/ControlsBenchmark.cpp
  LIBS ThemeClass ThemeClass_testing
)

# The slider, the scroll bar and the animated picture.
target_sources(ThemeClass PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ThemePictureAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemePictureGif.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemePicturePaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemePosNotify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeSliderPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeTrackGeometry.cpp
)

morvel_add_benchmark(ThemeSkinning_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benchmarks/SkinningBenchmark.cpp
  LIBS ThemeClass ThemeClass_testing
)

morvel_add_benchmark(ThemeListBox_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benchmarks/ListBoxBenchmark.cpp
  LIBS ThemeClass ThemeClass_testing
)

morvel_add_benchmark(ThemeTrack_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benchmarks/TrackBenchmark.cpp
  LIBS ThemeClass ThemeClass_testing platform_start
)

morvel_add_benchmark(ThemeListCtrl_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/benchmarks/ListCtrlBenchmark.cpp
  LIBS ThemeClass
)
