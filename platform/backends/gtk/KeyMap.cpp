/*
 * Turns a GDK key value into a Windows virtual-key code. Letters and digits are worked out by
 * range, and other keys are found by binary search in a table that is built and sorted at compile
 * time. A lookup only reads constants, so it needs no setup call and no lock. A key value that is
 * in neither a range nor the table gives 0.
 */
#include "backends/gtk/KeyMap.h"

#include "user/VirtualKeys.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <array>
#include <utility>

namespace morvel::gtk {

namespace {

constexpr int kVkHangul = 0x15;
constexpr int kVkHanja = 0x19;

// Sorted by key value for the binary search below.
constexpr auto kKeys = [] {
    // The size must match the number of rows: an extra row does not compile, and a missing one
    // leaves a { 0, 0 } pair. Several key values may share a virtual key, as both Shift keys do,
    // but each key value needs a single row, since the search stops at the first match.
    std::array<std::pair<unsigned, int>, 88> keys { {
        { GDK_KEY_space, VK_SPACE },
        { GDK_KEY_apostrophe, VK_OEM_7 },
        { GDK_KEY_comma, VK_OEM_COMMA },
        { GDK_KEY_minus, VK_OEM_MINUS },
        { GDK_KEY_period, VK_OEM_PERIOD },
        { GDK_KEY_slash, VK_OEM_2 },
        { GDK_KEY_semicolon, VK_OEM_1 },
        { GDK_KEY_equal, VK_OEM_PLUS },
        { GDK_KEY_bracketleft, VK_OEM_4 },
        { GDK_KEY_backslash, VK_OEM_5 },
        { GDK_KEY_bracketright, VK_OEM_6 },
        { GDK_KEY_grave, VK_OEM_3 },
        { GDK_KEY_Hangul, kVkHangul },
        { GDK_KEY_Hangul_Hanja, kVkHanja },
        { GDK_KEY_ISO_Left_Tab, VK_TAB },
        { GDK_KEY_BackSpace, VK_BACK },
        { GDK_KEY_Tab, VK_TAB },
        { GDK_KEY_Clear, VK_CLEAR },
        { GDK_KEY_Return, VK_RETURN },
        { GDK_KEY_Pause, VK_PAUSE },
        { GDK_KEY_Scroll_Lock, VK_SCROLL },
        { GDK_KEY_Escape, VK_ESCAPE },
        { GDK_KEY_Home, VK_HOME },
        { GDK_KEY_Left, VK_LEFT },
        { GDK_KEY_Up, VK_UP },
        { GDK_KEY_Right, VK_RIGHT },
        { GDK_KEY_Down, VK_DOWN },
        { GDK_KEY_Page_Up, VK_PRIOR },
        { GDK_KEY_Page_Down, VK_NEXT },
        { GDK_KEY_End, VK_END },
        { GDK_KEY_Print, VK_SNAPSHOT },
        { GDK_KEY_Insert, VK_INSERT },
        { GDK_KEY_Menu, VK_APPS },
        { GDK_KEY_Help, VK_HELP },
        { GDK_KEY_Num_Lock, VK_NUMLOCK },
        { GDK_KEY_KP_Enter, VK_RETURN },
        { GDK_KEY_KP_Home, VK_HOME },
        { GDK_KEY_KP_Left, VK_LEFT },
        { GDK_KEY_KP_Up, VK_UP },
        { GDK_KEY_KP_Right, VK_RIGHT },
        { GDK_KEY_KP_Down, VK_DOWN },
        { GDK_KEY_KP_Page_Up, VK_PRIOR },
        { GDK_KEY_KP_Page_Down, VK_NEXT },
        { GDK_KEY_KP_End, VK_END },
        { GDK_KEY_KP_Begin, VK_CLEAR },
        { GDK_KEY_KP_Insert, VK_INSERT },
        { GDK_KEY_KP_Delete, VK_DELETE },
        { GDK_KEY_KP_Multiply, VK_MULTIPLY },
        { GDK_KEY_KP_Add, VK_ADD },
        { GDK_KEY_KP_Separator, VK_SEPARATOR },
        { GDK_KEY_KP_Subtract, VK_SUBTRACT },
        { GDK_KEY_KP_Decimal, VK_DECIMAL },
        { GDK_KEY_KP_Divide, VK_DIVIDE },
        { GDK_KEY_KP_0, VK_NUMPAD0 },
        { GDK_KEY_KP_1, VK_NUMPAD1 },
        { GDK_KEY_KP_2, VK_NUMPAD2 },
        { GDK_KEY_KP_3, VK_NUMPAD3 },
        { GDK_KEY_KP_4, VK_NUMPAD4 },
        { GDK_KEY_KP_5, VK_NUMPAD5 },
        { GDK_KEY_KP_6, VK_NUMPAD6 },
        { GDK_KEY_KP_7, VK_NUMPAD7 },
        { GDK_KEY_KP_8, VK_NUMPAD8 },
        { GDK_KEY_KP_9, VK_NUMPAD9 },
        { GDK_KEY_F1, VK_F1 },
        { GDK_KEY_F2, VK_F2 },
        { GDK_KEY_F3, VK_F3 },
        { GDK_KEY_F4, VK_F4 },
        { GDK_KEY_F5, VK_F5 },
        { GDK_KEY_F6, VK_F6 },
        { GDK_KEY_F7, VK_F7 },
        { GDK_KEY_F8, VK_F8 },
        { GDK_KEY_F9, VK_F9 },
        { GDK_KEY_F10, VK_F10 },
        { GDK_KEY_F11, VK_F11 },
        { GDK_KEY_F12, VK_F12 },
        { GDK_KEY_Shift_L, VK_SHIFT },
        { GDK_KEY_Shift_R, VK_SHIFT },
        { GDK_KEY_Control_L, VK_CONTROL },
        { GDK_KEY_Control_R, VK_CONTROL },
        { GDK_KEY_Caps_Lock, VK_CAPITAL },
        { GDK_KEY_Meta_L, VK_MENU },
        { GDK_KEY_Meta_R, VK_MENU },
        { GDK_KEY_Alt_L, VK_MENU },
        { GDK_KEY_Alt_R, VK_MENU },
        { GDK_KEY_Super_L, VK_LWIN },
        { GDK_KEY_Super_R, VK_RWIN },
        { GDK_KEY_Delete, VK_DELETE },
        { GDK_KEY_ISO_Level3_Shift, VK_MENU },
    } };
    // Pairs compare by key value first, so rows can be written in any order:
    // GDK_KEY_ISO_Level3_Shift (0xfe03), written last, moves ahead of GDK_KEY_Delete (0xffff).
    std::sort(keys.begin(), keys.end());
    return keys;
}();

} // namespace

int VirtualKeyFromKeyval(unsigned keyval)
{
    // The code of a letter key is its capital's character code, so both cases give one key:
    // GDK_KEY_c is 2 past GDK_KEY_a, and 'A' + 2 is 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return static_cast<int>(keyval - GDK_KEY_a) + 'A';
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return static_cast<int>(keyval);
    // Only the digits with plain character values pass here unchanged; keypad digits have key
    // values of their own and get VK_NUMPAD codes from the table.
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return static_cast<int>(keyval);
    // A code of 0 sorts before the codes in the table, so the search lands on the row of this key
    // value if there is one. Otherwise it lands on the next greater row or the end: GDK_KEY_F13
    // (0xffca) stops at GDK_KEY_Shift_L (0xffe1), and the comparison below turns that into 0.
    auto found = std::lower_bound(kKeys.begin(), kKeys.end(), std::pair<unsigned, int> { keyval, 0 });
    return found != kKeys.end() && found->first == keyval ? found->second : 0;
}

} // namespace morvel::gtk
