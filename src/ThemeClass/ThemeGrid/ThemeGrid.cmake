# The grid control CThemeGrid, one unit per role.
target_sources(ThemeClass PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridMemDC.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridSizes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridTextFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridTextFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridDropTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridCells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridClipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridDragDrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridInPlaceEdit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridMouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridPaint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridPrint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridSelection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridSkin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeGridSort.cpp
)
target_include_directories(ThemeClass PUBLIC ${CMAKE_CURRENT_LIST_DIR})

morvel_add_benchmark(ThemeGrid_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../benchmarks/GridBenchmark.cpp
  LIBS ThemeClass
)

morvel_add_benchmark(ThemeGrid_files_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../benchmarks/GridFileBenchmark.cpp
  LIBS ThemeClass
)

morvel_add_benchmark(ThemeGrid_clipboard_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../benchmarks/GridClipboardBenchmark.cpp
  LIBS ThemeClass
)
