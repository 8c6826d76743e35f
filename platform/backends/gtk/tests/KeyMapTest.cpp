/*
 * Checks VirtualKeyFromKeyval against a table of GDK key values and the virtual keys expected for
 * them, with 0 for a key that has none. Each row stands alone, so their order does not matter.
 */
#include "backends/gtk/KeyMap.h"
#include "user/VirtualKeys.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

namespace morvel::gtk {
namespace {

TEST(KeyMap, KeyValuesNameTheirVirtualKeys)
{
    struct Case {
        unsigned keyval;
        int vk;
    };
    // Several key values may share one virtual key: Return and KP_Enter both give VK_RETURN, and
    // KP_Left gives VK_LEFT. KP_5 keeps its own, VK_NUMPAD5, apart from '5'. Letters expect the
    // capital's code, so GDK_KEY_a gives 'A'.
    const Case cases[] = {
        { GDK_KEY_a, 'A' }, { GDK_KEY_Z, 'Z' }, { GDK_KEY_0, '0' }, { GDK_KEY_9, '9' },
        { GDK_KEY_Return, VK_RETURN }, { GDK_KEY_KP_Enter, VK_RETURN }, { GDK_KEY_Escape, VK_ESCAPE },
        { GDK_KEY_Tab, VK_TAB }, { GDK_KEY_ISO_Left_Tab, VK_TAB }, { GDK_KEY_BackSpace, VK_BACK },
        { GDK_KEY_Left, VK_LEFT }, { GDK_KEY_KP_Left, VK_LEFT }, { GDK_KEY_Page_Down, VK_NEXT },
        { GDK_KEY_Delete, VK_DELETE }, { GDK_KEY_F1, VK_F1 }, { GDK_KEY_F12, VK_F12 },
        { GDK_KEY_Shift_R, VK_SHIFT }, { GDK_KEY_Control_L, VK_CONTROL }, { GDK_KEY_Alt_L, VK_MENU },
        { GDK_KEY_KP_5, VK_NUMPAD5 }, { GDK_KEY_KP_Add, VK_ADD }, { GDK_KEY_space, VK_SPACE },
        { GDK_KEY_semicolon, VK_OEM_1 }, { GDK_KEY_grave, VK_OEM_3 }, { GDK_KEY_apostrophe, VK_OEM_7 },
        { GDK_KEY_Hangul, 0x15 }, { GDK_KEY_Hangul_Hanja, 0x19 },
        // Keys without a virtual key: the input method's text stands for them.
        { GDK_KEY_exclam, 0 }, { GDK_KEY_Hangul_A, 0 }, { GDK_KEY_VoidSymbol, 0 },
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromKeyval(c.keyval), c.vk) << "keyval 0x" << std::hex << c.keyval;
}

} // namespace
} // namespace morvel::gtk
