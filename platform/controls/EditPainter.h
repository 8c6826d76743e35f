// Paints an edit control: background, text (masked for passwords), the selection in the
// highlight colours and the caret. Read-only and disabled edits ask their parent for colours
// as statics do, the others as edits. A one-line edit draws its text scrolled; several lines
// are word-wrapped from the top.
#pragma once

#include "controls/EditModel.h"

namespace morvel {

struct EditView {
    int scroll { 0 };          // pixels of a one-line text scrolled out at the left
    bool focused { false };
    bool caretVisible { false }; // the blink phase; drawn only with the focus
};

// The text as drawn: the password character in place of each character when there is one.
std::wstring ShownText(const EditModel& model);

void PaintEdit(HWND edit, const EditModel& model, const EditView& view);

} // namespace morvel
