// Check boxes and radio buttons: mark and caption geometry, push-like looks, clicks, and the
// unchecking of a radio button's dialog group.
#include "ControlHost.h"
#include "FixtureSkin.h"
#include "ThemeCheck.h"
#include "ThemeRadio.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using skin::testing::ControlHost;

class CheckRadioTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 400 }));
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    COLORREF Pixel(CWnd& control, int x, int y)
    {
        PumpUntilIdle();
        const uint32_t argb = PixelAt(control.GetSafeHwnd(), x, y);
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }

    ControlHost m_host;
};

TEST_F(CheckRadioTest, MarkAndCaptionGeometry)
{
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 110, 30 }, &m_host, 1501));
    struct Row {
        int backDrawType;
        UINT align;
        CRect mark;
        int textLeft;
        int textRight;
    };
    const Row rows[] = {
        { 1, DT_VCENTER, { 4, 4, 16, 16 }, 21, 96 },
        { 0, DT_VCENTER, { 0, 4, 12, 16 }, 17, 100 },
        { 1, DT_BOTTOM, { 4, 8, 16, 20 }, 21, 96 },
        { 1, DT_TOP, { 4, 0, 16, 12 }, 21, 96 },
    };
    for (const Row& row : rows) {
        check.SetBackDrawType(row.backDrawType);
        check.SetAlignFormat(row.align);
        EXPECT_EQ(check.GetMarkRect(), row.mark) << row.backDrawType << " " << row.align;
        EXPECT_EQ(check.GetTextRect().left, row.textLeft);
        EXPECT_EQ(check.GetTextRect().right, row.textRight);
    }
    // Push-like: no mark, the text over the whole control, pressed one pixel down when checked.
    check.SetMarkDrawType(0);
    EXPECT_TRUE(check.IsPushLike());
    EXPECT_EQ(check.GetTextRect(), CRect(0, 0, 100, 20));
    check.SetCheck(1);
    EXPECT_EQ(check.GetTextRect(), CRect(1, 1, 101, 21));
    check.DestroyWindow();
}

TEST_F(CheckRadioTest, DrawnMarksAndDisabledLook)
{
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 110, 30 }, &m_host, 1502));
    check.SetMarkColor(RGB(200, 0, 0));
    EXPECT_EQ(Pixel(check, 8, 10), RGB(255, 255, 255)); // inside the empty box
    EXPECT_EQ(Pixel(check, 50, 2), RGB(0xD6, 0xE1, 0xE3)); // the back colour
    check.SetCheck(1);
    EXPECT_EQ(Pixel(check, 10, 10), RGB(200, 0, 0)); // the cross's middle
    check.EnableWindow(FALSE);
    EXPECT_EQ(Pixel(check, 50, 2), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(check.GetDisplayState(), 3);
    check.DestroyWindow();

    CThemeRadio radio;
    ASSERT_TRUE(radio.Create(WS_CHILD | WS_VISIBLE, { 10, 40, 110, 60 }, &m_host, 1503));
    radio.SetMarkColor(RGB(0, 0, 200));
    radio.SetCheck(1);
    const CRect box = radio.GetMarkRect();
    EXPECT_EQ(box.Width(), 13);
    EXPECT_EQ(Pixel(radio, box.CenterPoint().x, box.CenterPoint().y), RGB(0, 0, 200));
    radio.DestroyWindow();
}

TEST_F(CheckRadioTest, ImageMarkShowsOneHalf)
{
    skin::testing::FixtureSkin skin;
    const CString marks = skin.StripBmp(L"marks.bmp", 20, 16, { RGB(0, 120, 0), RGB(120, 0, 0) });
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 110, 30 }, &m_host, 1504));
    ASSERT_TRUE(check.SetMarkImage(marks));
    EXPECT_EQ(check.GetProperty().nMarkSize, 16);
    EXPECT_EQ(check.GetMarkRect(), CRect(4, 2, 20, 18));
    EXPECT_EQ(Pixel(check, 22, 10), RGB(0, 120, 0)); // the half is 20 wide: the box widens
    check.SetCheck(1);
    EXPECT_EQ(Pixel(check, 22, 10), RGB(120, 0, 0));
    // A missing image keeps the mark as it was; the radio's own loader falls back to drawing.
    EXPECT_FALSE(check.SetMarkImage(skin.Folder() + L"none.bmp"));
    EXPECT_EQ(check.GetProperty().nMarkDrawType, 2);
    check.DestroyWindow();
    CThemeRadio radio;
    EXPECT_FALSE(radio.LoadMarkImage(skin.Folder() + L"none.bmp"));
    EXPECT_EQ(radio.GetProperty().nMarkDrawType, 1);
}

TEST_F(CheckRadioTest, QuickClickTogglesWithItsClick)
{
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE, { 10, 10, 110, 30 }, &m_host, 1505));
    PumpUntilIdle();
    const POINT on = ClientToScreenPoint(check.GetSafeHwnd(), 30, 10);
    MouseMove(on);
    Click(on); // no time to hover
    PumpUntilIdle();
    EXPECT_EQ(m_host.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(check.GetCheck(), 1);
    // A release outside the box neither clicks nor toggles.
    AdvanceClock(1000);
    MouseDown(on);
    MouseUp({ 450, 350 });
    PumpUntilIdle();
    EXPECT_EQ(m_host.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(check.GetCheck(), 1);
    check.DestroyWindow();
}

// Radio buttons in two groups: a click checks one and unchecks the others of its group only.
TEST_F(CheckRadioTest, RadioClickUnchecksItsGroupOnly)
{
    std::array<CThemeRadio, 4> radios;
    for (int i = 0; i < 4; ++i) {
        const DWORD group = (i == 0 || i == 2) ? WS_GROUP : 0;
        ASSERT_TRUE(radios[i].Create(WS_CHILD | WS_VISIBLE | group, CRect(10, 10 + 25 * i, 110, 30 + 25 * i), &m_host, 1510 + i));
    }
    radios[0].SetCheck(1);
    radios[2].SetCheck(1);
    PumpUntilIdle();
    Click(ClientToScreenPoint(radios[1].GetSafeHwnd(), 30, 10));
    PumpUntilIdle();
    EXPECT_EQ(radios[0].GetCheck(), 0);
    EXPECT_EQ(radios[1].GetCheck(), 1);
    EXPECT_EQ(radios[2].GetCheck(), 1);
    EXPECT_EQ(radios[1].SendMessage(BM_GETCHECK), 1);
    // SetCheck checks without touching the group.
    radios[0].SetCheck(1);
    PumpUntilIdle();
    EXPECT_EQ(radios[1].GetCheck(), 1);
    for (auto& radio : radios)
        radio.DestroyWindow();
}

// A hidden radio button checked by code: the group walk skips it and never comes back to it,
// yet the walk ends and the group is unchecked.
TEST_F(CheckRadioTest, WalkFromAHiddenRadioEnds)
{
    std::array<CThemeRadio, 3> radios;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radios[i].Create(WS_CHILD | (i == 0 ? WS_GROUP : WS_VISIBLE), CRect(10, 10 + 25 * i, 110, 30 + 25 * i), &m_host,
            1520 + i));
    radios[1].SetCheck(1);
    radios[0].CheckRadio(BST_CHECKED);
    PumpUntilIdle();
    EXPECT_EQ(radios[0].GetCheck(), 1);
    EXPECT_EQ(radios[1].GetCheck(), 0);
    for (auto& radio : radios)
        radio.DestroyWindow();
}

TEST_F(CheckRadioTest, PushLikeCheckedShowsThePressedColours)
{
    CThemeCheck check;
    ASSERT_TRUE(check.Create(WS_CHILD | WS_VISIBLE | BS_PUSHLIKE, { 10, 10, 110, 30 }, &m_host, 1530));
    EXPECT_TRUE(check.IsPushLike());
    check.SetBackColor(RGB(200, 200, 200), RGB(200, 200, 200), RGB(20, 20, 120), RGB(9, 9, 9));
    check.SetOutlineThick(1);
    check.SetOutlineLTColor(RGB(255, 255, 255));
    check.SetOutlineRBColor(RGB(0, 0, 0));
    EXPECT_EQ(Pixel(check, 50, 3), RGB(200, 200, 200));
    check.SetCheck(1);
    EXPECT_EQ(Pixel(check, 50, 3), RGB(20, 20, 120));
    EXPECT_EQ(Pixel(check, 0, 0), RGB(0, 0, 0)); // sunken
    check.DestroyWindow();
}

} // namespace
