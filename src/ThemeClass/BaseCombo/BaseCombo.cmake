# The grid's in-place combo editor and its edit part.
target_sources(ThemeClass PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BaseCombo.cpp
)
