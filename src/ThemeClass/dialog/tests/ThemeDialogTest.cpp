// The themed dialog as a window: owning and laying out what it holds, its layout timer,
// the layered window, and OK and cancel told to its parent.
#include "FixtureSkin.h"
#include "FrameSkin.h"
#include "ThemeDialog.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skin::testing::FixtureSkin;
using skin::testing::ScopedUserData;

// Raised by each StandInCtrl destructor and set back to 0 in SetUp, so a test can count how many
// controls its dialog has deleted.
int g_deleted = 0;

// A stand-in for a themed control: a plain child window with a skin position.
class StandInCtrl : public IThemeCtrl {
public:
    // `place` is where the window starts, in the parent's client coordinates; `skin` is what
    // GetSkinRect reports to the dialog's layout. Keeping them apart lets a test give a window one
    // place and ask for another.
    StandInCtrl(CWnd* parent, CRect place, CRect skin) : m_skin(skin)
    {
        m_wnd.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, place.left, place.top, place.Width(), place.Height(),
            parent->GetSafeHwnd(), nullptr, nullptr, nullptr));
    }
    ~StandInCtrl() override
    {
        ++g_deleted;
        // The handle is let go before m_wnd itself is destroyed, so the end of the window is left
        // to its parent and not to this object.
        if (m_wnd.GetSafeHwnd())
            m_wnd.Detach();
    }
    CWnd* GetWnd() override { return &m_wnd; }
    CString GetName() const override { return m_name; }
    void SetName(CString name) override { m_name = name; }
    CRect GetSkinRect() const override { return m_skin; }
    void SetSkinRect(int l, int t, int r, int b) override { m_skin = CRect(l, t, r, b); }
    void ResetSkin() override { }

private:
    CWnd m_wnd;
    CString m_name;
    CRect m_skin;
};

class ThemeDialogTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The counter is a global and the tests share one process, so a count left by an earlier
        // test would otherwise carry over.
        g_deleted = 0;
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.lpszClassName = L"SkinTestDialog";
        // The result is not checked: registering a name that is still registered fails, and the
        // class already there serves just as well.
        RegisterClassExW(&wc);
    }

    // The child's rectangle in its parent's client coordinates, the terms skin positions use.
    // GetWindowRect gives screen coordinates, and MapWindowPoints converts the RECT as two points:
    // with the parent's client area at (100, 100), a child at screen (110, 110) comes out at (10,
    // 10).
    static CRect PlaceOf(HWND child)
    {
        CRect rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

TEST_F(ThemeDialogTest, ResizeMovesOnlyControlsThatAreNotFixed)
{
    auto dialog = std::make_unique<CThemeDialog>(300);
    ASSERT_TRUE(dialog->CreateEx(0, L"SkinTestDialog", L"Dialog", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    // A negative skin edge counts back from the dialog's far side: -10 gives 390 at a width of 400
    // and 590 at 600. The second control has no negative edge, so it stays put whatever the size.
    auto following = std::make_unique<StandInCtrl>(dialog.get(), CRect(10, 10, 390, 290), CRect(10, 10, -10, -10));
    auto fixed = std::make_unique<StandInCtrl>(dialog.get(), CRect(20, 30, 120, 54), CRect(20, 30, 120, 54));
    // The handles are taken before the std::move calls below, which leave both pointers empty.
    HWND followingWnd = following->GetWnd()->GetSafeHwnd();
    HWND fixedWnd = fixed->GetWnd()->GetSafeHwnd();
    dialog->AddOwnedCtrl(THEME_CTRL_BUTTON, std::move(following));
    dialog->AddOwnedCtrl(THEME_CTRL_STATIC, std::move(fixed));
    EXPECT_EQ(dialog->OwnedCtrls(THEME_CTRL_BUTTON).size(), 1u);

    dialog->MoveWindow(100, 100, 600, 500);
    EXPECT_EQ(PlaceOf(followingWnd), CRect(10, 10, 590, 490));
    EXPECT_EQ(PlaceOf(fixedWnd), CRect(20, 30, 120, 54));

    // Minimising lays nothing out; restoring lays everything out again.
    dialog->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
    // The message is sent by hand while the window stays 600 x 500, so an unchanged place could
    // also come from a fresh layout; the trace shows that the minimised branch was taken.
    EXPECT_NE(traceText().find(L"<CThemeDialog::OnSize>Repaint ignore on SIZE_MINIMIZED"), std::wstring::npos);
    EXPECT_EQ(PlaceOf(followingWnd), CRect(10, 10, 590, 490));
    dialog->MoveWindow(100, 100, 300, 200);
    EXPECT_EQ(PlaceOf(followingWnd), CRect(10, 10, 290, 190));

    // The controls go exactly once: with the window, and not again with the object.
    dialog->DestroyWindow();
    EXPECT_EQ(g_deleted, 2);
    EXPECT_FALSE(IsWindow(followingWnd));
    dialog.reset();
    EXPECT_EQ(g_deleted, 2);
}

TEST_F(ThemeDialogTest, PlainWindowsAndChildDialogsFollowAndAreSkippedOnceGone)
{
    ScopedUserData userData;
    FixtureSkin skin;
    // The entry names are the names passed to the Add calls below with "(Pos)" appended. Across a
    // width of 400, 5000000 comes out at 200 and 10000000 at 400; down a height of 300, -50 is 250
    // and -1 is 299.
    skin.Pos(L"DlgTest", L"Plain(Pos)", 5000000, 0, 10000000, 40).Pos(L"DlgTest", L"Child(Pos)", 0, -50, 10000000, -1);
    CThemeDialog dialog(301);
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Holder", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr));
    dialog.SetSection(L"DlgTest");
    CWnd plain;
    plain.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog.GetSafeHwnd(), nullptr, nullptr, nullptr));
    dialog.AddNoneThemeCtrl(&plain, L"Plain");
    CThemeDialog child(302);
    ASSERT_TRUE(child.CreateEx(0, L"SkinTestDialog", L"Child", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, dialog.GetSafeHwnd(), nullptr));
    child.SetChildDialog(TRUE);
    dialog.AddChildDialog(&child, L"Child");
    EXPECT_EQ(child.GetName(), L"Child");

    // The one-shot layout timer places both 10 ms after creation.
    AdvanceClock(20);
    EXPECT_EQ(PlaceOf(plain.GetSafeHwnd()), CRect(200, 0, 400, 40));
    CRect childRect;
    // The child dialog is a top-level window, so it is measured in screen coordinates: the
    // holder's corner (100, 100) is added to 0, 250, 400 and 299.
    child.GetWindowRect(&childRect);
    EXPECT_EQ(childRect, CRect(100, 350, 500, 399));

    // Both destroyed before their holder: the next resize passes them by.
    plain.DestroyWindow();
    child.DestroyWindow();
    // The dialog still holds pointers to both CWnd objects, which are alive but have no window.
    // Nothing is compared afterwards; the step passes when the layout gets through.
    dialog.MoveWindow(100, 100, 500, 400);
    dialog.DestroyWindow();
}

TEST_F(ThemeDialogTest, OkAndCancelAreToldToTheParentOnly)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"SkinTestDialog", L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    CThemeDialog dialog(303);
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Child", WS_POPUP | WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent.GetSafeHwnd(), nullptr));
    EXPECT_TRUE(dialog.IsChildDialog()) << "created as a child: a top-level window its holder places";
    EXPECT_FALSE(dialog.GetStyle() & WS_CHILD);
    dialog.CloseDialog();
    MSG msg {};
    // PeekMessageW finds posted messages, so the cancel has to be queued for the parent and not
    // sent. wParam carries the id given to the dialog's constructor.
    ASSERT_TRUE(PeekMessageW(&msg, parent.GetSafeHwnd(), WM_USER_THEMEDLG_CANCEL, WM_USER_THEMEDLG_CANCEL, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 303u);
    EXPECT_EQ(msg.lParam, 0);

    CThemeDialog orphan(304);
    ASSERT_TRUE(orphan.CreateEx(0, L"SkinTestDialog", L"Orphan", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    orphan.CloseDialog();
    // A null window handle looks through the messages of every window of this thread. The earlier
    // cancel was taken out with PM_REMOVE, so it cannot be found again here.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER_THEMEDLG_OK, WM_USER_THEMEDLG_CANCEL, PM_REMOVE));
    orphan.DestroyWindow();
    dialog.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(ThemeDialogTest, LayeredKeyAndAlpha)
{
    CThemeDialog dialog(305);
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Layered", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_FALSE(dialog.GetExStyle() & WS_EX_LAYERED);
    // 256 is 0x100, so cut down to a byte it would be alpha 0. The refusal must also leave the
    // window unlayered, which the next line checks.
    EXPECT_FALSE(dialog.SetLayeredAlpha(256)) << "a low byte of 0 is refused";
    EXPECT_FALSE(dialog.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(dialog.SetTransparentByColor(TRUE));
    EXPECT_TRUE(dialog.GetExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(dialog.SetLayeredAlpha(128));
    EXPECT_EQ(dialog.Property().nAlpha, 128);
    // WS_SYSMENU goes at creation, and the caption area becomes symmetric.
    EXPECT_FALSE(dialog.GetStyle() & WS_SYSMENU);
    // The caption area ends 27 pixels short of the right edge: 23 in a dialog 50 wide.
    EXPECT_EQ(dialog.Property().rcCaptionArea.right, 50 - 27);
    dialog.DestroyWindow();
}

TEST_F(ThemeDialogTest, LayeredKeyBeforeVistaIsLeftAloneButAlphaIsNot)
{
    // 5.1 lies below Vista's 6.0, so the dialog takes its older path while this object lives.
    skin::testing::ScopedWindowsVersion xp(5, 1);
    CThemeDialog dialog(306);
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Layered", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_TRUE(dialog.SetTransparentByColor(TRUE)) << "reported as done";
    EXPECT_FALSE(dialog.GetExStyle() & WS_EX_LAYERED) << "no colour key before Vista";
    EXPECT_TRUE(dialog.SetLayeredAlpha(128));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // This call fails on a window that has no layered attributes, so its success also shows that
    // SetLayeredAlpha made the window layered by itself.
    ASSERT_TRUE(GetLayeredWindowAttributes(dialog.GetSafeHwnd(), &key, &alpha, &flags));
    EXPECT_EQ(alpha, 128) << "half transparent all the same";
    EXPECT_EQ(flags, DWORD(LWA_COLORKEY | LWA_ALPHA));
    dialog.DestroyWindow();
}

// What WM_CREATE leaves: the resize band, hidden, topmost, owned and without an id, and the
// one-shot layout timer of 10 ms that other timers neither fire nor stop.
TEST_F(ThemeDialogTest, CreationMakesTheBandAndTheOneShotLayoutTimer)
{
    ScopedUserData userData;
    FixtureSkin skin;
    skin.Pos(L"DlgTest", L"Plain(Pos)", 10, 10, -10, 30);
    CThemeDialog dialog(307);
    // WS_SYSMENU is asked for here, so its absence on the next line shows that creation took it
    // away.
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Holder", WS_POPUP | WS_SYSMENU | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    EXPECT_FALSE(dialog.GetStyle() & WS_SYSMENU);

    CDlgResizeWnd* band = dialog.GetResizeWnd();
    ASSERT_NE(band, nullptr);
    // Kept as a bare handle, because the band is looked up once more after the dialog's window has
    // gone.
    HWND bandWnd = band->GetSafeHwnd();
    EXPECT_FALSE(IsWindowVisible(bandWnd));
    const LONG_PTR style = GetWindowLongPtrW(bandWnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_EQ(GetDlgCtrlID(bandWnd), 0);
    EXPECT_EQ(GetWindow(bandWnd, GW_OWNER), dialog.GetSafeHwnd());
    EXPECT_TRUE(GetWindowLongPtrW(bandWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(bandWnd, &key, nullptr, &flags));
    EXPECT_EQ(key, RGB(255, 0, 255));
    EXPECT_EQ(flags, DWORD(LWA_COLORKEY));

    dialog.SetSection(L"DlgTest");
    CWnd plain;
    plain.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, dialog.GetSafeHwnd(), nullptr, nullptr, nullptr));
    dialog.AddNoneThemeCtrl(&plain, L"Plain");
    AdvanceClock(9);
    // Timer id 7 stands for a foreign timer: at 9 ms it must neither trigger the layout nor use up
    // the pending one.
    dialog.SendMessage(WM_TIMER, 7, 0);
    EXPECT_EQ(PlaceOf(plain.GetSafeHwnd()), CRect(0, 0, 5, 5)) << "not before 10 ms, nor by another timer";
    AdvanceClock(1);
    EXPECT_EQ(PlaceOf(plain.GetSafeHwnd()), CRect(10, 10, 290, 30));
    // Moved away by hand, so that a second firing within the next 100 ms would show as a jump back
    // to the skin position.
    plain.MoveWindow(0, 0, 5, 5);
    AdvanceClock(100);
    EXPECT_EQ(PlaceOf(plain.GetSafeHwnd()), CRect(0, 0, 5, 5)) << "the timer fires once";

    dialog.DestroyWindow();
    EXPECT_FALSE(IsWindow(bandWnd)) << "the band goes with the dialog";
    // The window was destroyed with its parent, so the CWnd gives up the dead handle before its
    // own destructor runs.
    plain.Detach();
}

// A derived dialog whose map chains straight to CDialog: none of the base's handlers run.
class PlainMapDialog : public CThemeDialog {
public:
    PlainMapDialog() : CThemeDialog(308) { }

protected:
    DECLARE_MESSAGE_MAP()
};

// Naming CDialog as the base map makes the message lookup pass over CThemeDialog's handlers,
// although the class still derives from CThemeDialog and inherits its methods.
BEGIN_MESSAGE_MAP(PlainMapDialog, CDialog)
END_MESSAGE_MAP()

TEST_F(ThemeDialogTest, DialogChainedToCDialogGetsNoBandAndNoLayoutTimer)
{
    ScopedUserData userData;
    FixtureSkin skin;
    skin.Pos(L"DlgTest", L"Plain(Pos)", 10, 10, -10, 30);
    PlainMapDialog dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"SkinTestDialog", L"Plain map", WS_POPUP | WS_SYSMENU | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    EXPECT_EQ(dialog.GetResizeWnd(), nullptr);
    // The style survives, unlike in the test above, because the creation handler that removes it
    // is not reached.
    EXPECT_TRUE(dialog.GetStyle() & WS_SYSMENU);
    dialog.SetSection(L"DlgTest");
    CWnd plain;
    plain.Attach(CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, dialog.GetSafeHwnd(), nullptr, nullptr, nullptr));
    dialog.AddNoneThemeCtrl(&plain, L"Plain");
    // Ten times the layout delay, and the control is registered with a valid skin position, so its
    // unchanged place means that no layout timer was started.
    AdvanceClock(100);
    EXPECT_EQ(PlaceOf(plain.GetSafeHwnd()), CRect(0, 0, 5, 5));
    dialog.DestroyWindow();
    plain.Detach();
}

} // namespace
