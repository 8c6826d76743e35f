// The clipboard, drag and drop and printing are not part of this control yet: the keys
// and clicks that reach them call these, which do nothing.
#include "ThemeGrid.h"

void CThemeGrid::ClearSelectedText() { }
void CThemeGrid::CutSelection() { }
void CThemeGrid::CopySelection() { }
void CThemeGrid::PasteAtCurrentCell() { }
void CThemeGrid::StartDrag() { }
