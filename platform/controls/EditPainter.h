// Paints an edit control's background and text (masked for passwords). Read-only and
// disabled edits ask their parent for colours as statics do, the others as edits.
#pragma once

#include "controls/EditModel.h"

namespace morvel {

void PaintEdit(HWND edit, const EditModel& model);

} // namespace morvel
