// The drop-down list of a combo box: a pop-up "ComboLBox" window, a list box that tells its combo
// box (named by the property below; a pop-up's owner is the top-level window) when an item is
// chosen (a click released on a row, Enter), the choice is abandoned (Esc) or the list lost the
// focus (LBN_KILLFOCUS), as WM_COMMAND with the code and the list's handle.
#pragma once

#include "controls/ControlDefs.h"

namespace morvel {

inline constexpr const wchar_t* kComboListClass = L"ComboLBox";
inline constexpr UINT kComboListChosen = 0x100;
inline constexpr UINT kComboListCancelled = 0x101;
inline constexpr const wchar_t* kComboListOwnerProperty = L"MorvelComboBox";
// Set on the list of a combo with an edit part: a press on the list leaves the focus where it is.
inline constexpr const wchar_t* kComboListKeepsFocusProperty = L"MorvelComboKeepsFocus";

WNDPROC ComboListWindowProc();

} // namespace morvel
