// What the dialog manager keeps per dialog window beside its extra bytes. Dialogs belong to
// the thread that created them, and so does this table.
#pragma once

#include "core/WinTypes.h"

namespace morvel {

struct DialogState {
    SIZE baseUnits { 0, 0 };
    int defaultId { 0 };
    HWND savedFocus { nullptr };
    // The owner a modal loop disabled; EndDialog gives it back its input first.
    HWND disabledOwner { nullptr };
    // The template's font, owned by the dialog and given to every control.
    HFONT font { nullptr };
    // What WM_GETFONT answers: the last WM_SETFONT.
    HFONT shownFont { nullptr };
    bool ended { false };
    INT_PTR result { 0 };
};

// Null for windows that are not dialogs of this thread.
DialogState* FindDialogState(HWND dialog);

} // namespace morvel
