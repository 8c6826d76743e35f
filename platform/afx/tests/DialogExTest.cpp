/*
 * Checks by reading pixels that a CDialogEx background colour reaches both the dialog and its
 * label, and when the repaint happens.
 */
#include "AfxTestSupport.h"

namespace morvel::afxtest {
namespace {

constexpr UINT kColouredId = 9501;
constexpr int kLabel = 600;

const DialogTemplateRegistration g_coloured { { kColouredId, { 0, 0, 120, 60 }, WS_POPUP | DS_SETFONT, 0, L"Coloured",
    { L"MS Shell Dlg", 8 }, {
        { L"", kLabel, L"Static", WS_VISIBLE, { 10, 30, 60, 12 } },
    } } };

// COLORREF keeps red in its lowest byte, while the pixels compared here are 0xAARRGGBB. RGB(120,
// 40, 110) is 0x006E2878 as a COLORREF and becomes 0xFF78286E.
uint32_t Opaque(COLORREF colour)
{
    return 0xFF000000u | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

TEST_F(AfxTest, DialogExPaintsItsBackgroundColourBehindItsStatics)
{
    CDialogEx dialog(kColouredId);
    ASSERT_TRUE(dialog.Create(kColouredId));
    dialog.ShowWindow(SW_SHOW);
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(dialog.m_hWnd, 2, 2), Opaque(GetSysColor(COLOR_BTNFACE)));

    const COLORREF teal = RGB(0, 128, 128);
    dialog.SetBackgroundColor(teal);
    // No messages are pumped in between, so the repaint must happen inside SetBackgroundColor.
    EXPECT_EQ(PixelAt(dialog.m_hWnd, 2, 2), Opaque(teal)) << "repainted at once";
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(dialog.GetDlgItem(kLabel)->m_hWnd, 3, 3), Opaque(teal)) << "the label takes the colour";

    // Without a repaint the old picture stays until the next paint.
    const COLORREF plum = RGB(120, 40, 110);
    dialog.SetBackgroundColor(plum, FALSE);
    // The new colour is stored but not yet painted; Invalidate and the pump bring it out.
    EXPECT_EQ(PixelAt(dialog.m_hWnd, 2, 2), Opaque(teal));
    dialog.Invalidate();
    PumpUntilIdle();
    EXPECT_EQ(PixelAt(dialog.m_hWnd, 2, 2), Opaque(plum));
    dialog.DestroyWindow();
}

} // namespace
} // namespace morvel::afxtest
