// The themed edit and the in-place editor: keys, the notifications passed on, the range
// check (also under a comma-decimal locale), layout, and an in-place edit from its first key
// to its one LVN_ENDLABELEDIT.
#include "BaseEdit.h"
#include "ControlHost.h"
#include "ThemeEdit.h"
#include "testing/CommaDecimalLocale.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;

// Differs from IDC_INNER_EDIT, so Codes can tell whether a notification carries the wrapper's id
// or the inner edit's.
constexpr UINT kEditId = 3101;

// Hosts one themed edit at a time under a window that records the messages it gets. Tests act on
// the edit and then read the record through Codes.
class ThemeEditTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 500, 300 }));
    }
    void TearDown() override
    {
        // The edit goes before its parent window, so its own destruction runs while the object is
        // alive.
        m_edit.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    CThemeEdit& MakeEdit(DWORD style = ES_AUTOHSCROLL, CRect rect = { 10, 10, 210, 34 })
    {
        // Assigning destroys the previous edit before the new window is created, so the id is free
        // again. References from an earlier call are dead from here on.
        m_edit = std::make_unique<CThemeEdit>();
        EXPECT_TRUE(m_edit->Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, kEditId));
        PumpUntilIdle();
        // Notifications sent during creation are dropped, so a test counts only what it causes
        // itself.
        m_host.Clear();
        return *m_edit;
    }
    HWND Inner() const { return m_edit->GetInnerEdit()->GetSafeHwnd(); }
    CString Text() const
    {
        CString text;
        m_edit->GetText(text);
        return text;
    }
    // The codes the host received from the themed edit, which must name itself.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const auto& m : m_host.Of(WM_COMMAND)) {
            EXPECT_EQ(LOWORD(m.wParam), kEditId);
            EXPECT_EQ(reinterpret_cast<HWND>(m.lParam), m_edit->GetSafeHwnd());
            codes.push_back(HIWORD(m.wParam));
        }
        return codes;
    }

    // The range check reads and writes numbers in the "C" form whatever LC_NUMERIC says.
    void ExpectRangeCheck()
    {
        // Each case puts the text in, moves the focus to the inner edit and then to the host,
        // because the check runs only on EN_KILLFOCUS.
        struct Case {
            double min;
            double max;
            BOOL integer;
            const wchar_t* typed;
            const wchar_t* after;
        };
        // 12 lies above the range yet gives the minimum, not the maximum. Texts without a leading
        // number read as 0, and "0x8" stops at the x and reads as 0 too, so all of these fall
        // below 5. With -7.9 as the minimum, -8 is too low and the truncated bound -7 is written.
        const Case cases[] = {
            { 5, 10, TRUE, L"12", L"5" },
            { 5, 10, FALSE, L"12", L"5.000000" },
            { 5, 10, FALSE, L" 7.5", L" 7.5" },
            { 5, 10, FALSE, L"7,5", L"7,5" }, // the number is 7
            { 5, 10, FALSE, L"8 km", L"8 km" },
            { 5, 10, TRUE, L"inf", L"5" },
            { 5, 10, TRUE, L"nan", L"5" },
            { 5, 10, TRUE, L"0x8", L"5" },
            { 5, 10, TRUE, L"", L"5" },
            { -2.5, 1e9, FALSE, L"-3", L"-2.500000" },
            { -7.9, 0, TRUE, L"-8", L"-7" },
            { 0, 0, TRUE, L"-40", L"-40" },   // no range
            { 10, 5, TRUE, L"40", L"40" },    // refused: the minimum is above the maximum
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(&c - cases);
            // A new edit starts with both bounds at 0, so the refused range of the last case
            // leaves no range at all and 40 stands.
            CThemeEdit& edit = MakeEdit();
            edit.SetRange(c.min, c.max, c.integer);
            edit.SetText(c.typed);
            edit.SetEditFocus(TRUE);
            PumpUntilIdle();
            ::SetFocus(::GetParent(edit.GetSafeHwnd()));
            PumpUntilIdle();
            CString text;
            edit.GetText(text);
            EXPECT_EQ(std::wstring(text.GetString()), c.after);
            // A text that passes is left exactly as typed, leading blank included, and the focus
            // stays with the host. Only a replaced text brings the focus back to the inner edit.
            const bool corrected = std::wstring(c.typed) != c.after;
            EXPECT_EQ(::GetFocus() == edit.GetInnerEdit()->GetSafeHwnd(), corrected);
        }
    }

    // Declared before the edit, so it is destroyed after it.
    ControlHost m_host;
    std::unique_ptr<CThemeEdit> m_edit;
};

TEST_F(ThemeEditTest, EscClearsTheTextAndTabOrEnterOnlyMoveTheFocusToTheWrapper)
{
    struct Case {
        int key;
        const wchar_t* text;
    };
    for (Case c : { Case { VK_ESCAPE, L"" }, Case { VK_TAB, L"front" }, Case { VK_RETURN, L"front" } }) {
        SCOPED_TRACE(c.key);
        // A new edit for each key, because the previous pass left the text changed or the focus on
        // the wrapper.
        MakeEdit();
        m_edit->SetEditFocus(TRUE);
        TypeText(L"front");
        PumpUntilIdle();
        PressKey(c.key);
        PumpUntilIdle();
        EXPECT_EQ(std::wstring(Text().GetString()), c.text);
        EXPECT_EQ(::GetFocus(), m_edit->GetSafeHwnd());
    }
}

TEST_F(ThemeEditTest, TheEightEditCodesReachTheParentAsTheWrappersOwn)
{
    // Without ES_AUTOHSCROLL and only 70 pixels wide; the length limit set below is what the
    // typing is meant to hit.
    MakeEdit(0, { 10, 10, 80, 34 });
    m_edit->SetEditFocus(TRUE);
    ::SendMessageW(Inner(), EM_LIMITTEXT, 4, 0);
    // The first four letters bring EN_UPDATE and EN_CHANGE, and the fifth goes past the limit of 4
    // and brings EN_MAXTEXT.
    TypeText(L"abcde");
    PumpUntilIdle();
    m_host.SetFocus();
    PumpUntilIdle();
    const std::vector<UINT> typed = Codes();
    // Only presence is tested, since codes such as EN_CHANGE come once for each letter.
    for (UINT code : { EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_MAXTEXT, EN_KILLFOCUS })
        EXPECT_NE(std::count(typed.begin(), typed.end(), code), 0) << code;

    // Every code the inner edit may send is passed on; others are not.
    m_host.Clear();
    // Sent by hand, because some of these codes are hard to provoke by typing. No range is set, so
    // the made-up EN_KILLFOCUS ends in CheckRange without touching the text.
    const std::vector<UINT> all { EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, EN_UPDATE, EN_ERRSPACE, EN_MAXTEXT, EN_HSCROLL, EN_VSCROLL };
    for (UINT code : all)
        m_edit->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INNER_EDIT, code), reinterpret_cast<LPARAM>(Inner()));
    m_edit->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INNER_EDIT, 0x700), reinterpret_cast<LPARAM>(Inner()));
    // Comparing the whole list proves that each code arrived once and in order, and that 0x700 did
    // not arrive.
    EXPECT_EQ(Codes(), all);
}

TEST_F(ThemeEditTest, TypingPastTheBoxScrollsAndReportsEnHScroll)
{
    // The box is 60 pixels wide, too narrow for the text typed below, so the edit has to scroll to
    // keep the caret in view.
    MakeEdit(ES_AUTOHSCROLL, { 10, 10, 70, 34 });
    m_edit->SetEditFocus(TRUE);
    TypeText(L"블랙박스 front camera");
    PumpUntilIdle();
    EXPECT_EQ(std::wstring(Text().GetString()), L"블랙박스 front camera");
    const std::vector<UINT> codes = Codes();
    EXPECT_NE(std::count(codes.begin(), codes.end(), EN_HSCROLL), 0);
}

TEST_F(ThemeEditTest, RangeCheckPutsTheMinimumBackAndKeepsTheFocus)
{
    ExpectRangeCheck();
}

TEST_F(ThemeEditTest, RangeCheckIgnoresACommaDecimalLocale)
{
    // Must stay alive until the checks are done, so that they all run under the comma locale.
    const morvel::testing::CommaDecimalLocale locale;
    MORVEL_REQUIRE_COMMA_LOCALE(locale);
    // Shows that the locale is really in force; without this the test could pass while proving
    // nothing.
    EXPECT_EQ(std::strtod("7,5", nullptr), 7.5) << "the locale reads commas";
    ExpectRangeCheck();
}

TEST_F(ThemeEditTest, ParentIsToldOfTheFocusLossBeforeTheCheck)
{
    MakeEdit();
    m_edit->SetRange(5, 10, TRUE);
    m_edit->SetText(L"12");
    m_edit->SetEditFocus(TRUE);
    PumpUntilIdle();
    m_host.Clear();
    // Stays 0 until the host is told; then 1 means the typed text was still there and 2 means it
    // had already been replaced.
    UINT seenText = 0;
    m_host.onCommand = [&](WPARAM wParam) {
        // Only the first loss of focus is recorded, because the check returns the focus and a
        // later loss would see the corrected text.
        if (HIWORD(wParam) == EN_KILLFOCUS && !seenText)
            seenText = static_cast<UINT>(Text() == L"12" ? 1 : 2);
    };
    m_host.SetFocus();
    PumpUntilIdle();
    EXPECT_EQ(seenText, 1u);
    EXPECT_EQ(Text(), L"5");
    // The handler refers to a local variable, so it must be gone before messages sent during
    // teardown can call it.
    m_host.onCommand = nullptr;
}

TEST_F(ThemeEditTest, InnerEditLayoutFollowsTheOutlineAndIgnoresTinySizes)
{
    struct Case {
        int thickness;
        CRect expected;
    };
    // The edit is inset by the thickness on all sides and by 2 more at the top. For thickness 3 in
    // 200 by 24 that is left 3, top 5, right 197 and bottom 21.
    for (Case c : { Case { 1, { 1, 3, 199, 23 } }, Case { 0, { 0, 2, 200, 24 } }, Case { 3, { 3, 5, 197, 21 } } }) {
        SCOPED_TRACE(c.thickness);
        MakeEdit();
        m_edit->SetOutlineThick(c.thickness);
        m_edit->MoveWindow(10, 10, 200, 24);
        // SetOutlineThick only stores the value, and the layout is redone on a size change. The
        // edit is already 200 by 24, so the width goes to 201 and back to force one.
        m_edit->MoveWindow(10, 10, 201, 24);
        m_edit->MoveWindow(10, 10, 200, 24);
        CRect inner;
        m_edit->GetInnerEdit()->GetWindowRect(&inner);
        m_edit->ScreenToClient(&inner);
        EXPECT_EQ(inner, c.expected);
        // A height of 9 is under the limit of 10, so OnSize returns before it moves the inner
        // edit.
        m_edit->MoveWindow(10, 10, 200, 9);
        CRect kept;
        m_edit->GetInnerEdit()->GetWindowRect(&kept);
        m_edit->ScreenToClient(&kept);
        EXPECT_EQ(kept, c.expected);
    }
}

TEST_F(ThemeEditTest, DestroyingTheWrapperTakesTheInnerEditWithIt)
{
    MakeEdit();
    m_edit->SetToolTipText(L"tip");
    // The handle is taken beforehand, because the wrapper has no inner edit to ask once it is
    // destroyed.
    const HWND inner = Inner();
    m_edit->DestroyWindow();
    PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(inner));
    EXPECT_EQ(m_edit->GetInnerEdit(), nullptr);
}

TEST_F(ThemeEditTest, CallsBeforeCreationAreKeptOrIgnored)
{
    // Has no window yet, so each call up to Create meets a null inner edit.
    CThemeEdit edit;
    edit.SetText(L"kept");
    edit.SetSel(0, 2);
    edit.SetEditFocus(TRUE);
    EXPECT_FALSE(edit.ModifyStyle(0, ES_READONLY));
    edit.SetFont(nullptr);
    edit.SetFontSize(20);
    edit.SetFontBold(1);
    edit.ChangeBackColor(0x123456);
    // ChangeBackColor is ignored without an inner edit, so the default white remains.
    EXPECT_EQ(edit.GetBackColor(), 0xFFFFFFu);
    edit.SetToolTipText(L"tip");
    edit.AddToolTipText(L"tip");
    edit.UpdateToolTipText(L"tip");
    // Creation hands the kept text to the new inner edit, and the text is read back from there
    // below.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, { 0, 0, 100, 24 }, &m_host, kEditId));
    CString text;
    edit.GetText(text);
    EXPECT_EQ(text, L"kept");
    // The size survives even though no font could be made when it was set; OnCreate builds the
    // font from it.
    EXPECT_EQ(edit.GetFontSize(), 20);
}

TEST_F(ThemeEditTest, ColoursReachTheInnerEditThroughCtlColor)
{
    MakeEdit();
    m_edit->SetBackColor(RGB(10, 20, 30));
    m_edit->SetFontColor(RGB(250, 250, 0));
    m_edit->SetText(L"MMMM");
    // The colour setters do not repaint, so both windows are invalidated before their pixels are
    // read.
    m_edit->Invalidate();
    m_edit->GetInnerEdit()->Invalidate();
    PumpUntilIdle();
    // The point lies near the right end, beyond the four letters, so it shows plain background.
    // The pixel has red in the high byte, so 10, 20, 30 reads as 0A141E, and the mask drops the
    // byte above it.
    EXPECT_EQ(PixelAt(Inner(), 190, 4) & 0xFFFFFF, 0x0A141Eu);
    // Row 1 lies below the one-pixel outline in row 0 and above the inner edit, which starts at
    // row 3.
    EXPECT_EQ(PixelAt(m_edit->GetSafeHwnd(), 100, 1) & 0xFFFFFF, 0x0A141Eu) << "the wrapper's back fill under the inner edit";
}

// ---- In place ----------------------------------------------------------------------------------

struct EndedEdit {
    int row;
    int column;
    std::wstring text;
    // The key that ended the edit, or 0 when it ended by losing the focus.
    LPARAM lastKey;
    UINT mask;
};

// The owner of in-place editors writes down each end of an edit; it may destroy the editor.
class EditorOwner : public ControlHost {
public:
    std::vector<EndedEdit> ended;
    bool destroyOnEnd { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            // Only the header is read until the code is known, because other notifications may
            // carry a different structure behind it.
            auto* info = reinterpret_cast<ST_GRID_DISPINFO*>(lParam);
            if (info->hdr.code == LVN_ENDLABELEDIT) {
                // The text is copied into the record before the window can be destroyed below, as
                // the structure belongs to the sender.
                ended.push_back({ info->item.row, info->item.col, info->item.text.GetString(), info->item.data, info->item.mask });
                if (destroyOnEnd)
                    ::DestroyWindow(info->hdr.hwndFrom);
                return 0;
            }
        }
        return ControlHost::WindowProc(message, wParam, lParam);
    }
};

// Starts in-place editors over an owner window and follows them by window handle, since an editor
// closes by itself when its edit ends.
class InPlaceEditTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_owner.CreateAt({ 100, 100, 400, 300 }));
    }
    void TearDown() override
    {
        if (m_owner.GetSafeHwnd())
            m_owner.DestroyWindow();
        // Messages left over from closing the owner and its editors are handled while the platform
        // is still up.
        PumpUntilIdle();
        PlatformTest::TearDown();
    }
    CBaseEdit* Start(UINT key, const wchar_t* text = L"abc", CRect cell = { 10, 10, 60, 30 })
    {
        // The 4 and 2 are the row and column that come back in the notification. The test does not
        // delete the editor, and the returned pointer must not be used once the edit has ended.
        auto* editor = new CBaseEdit(&m_owner, cell, 0, 8, 4, 2, text, key);
        PumpUntilIdle();
        // Kept separately from the object, so that tests can ask whether the window is still there
        // afterwards.
        m_hwnd = editor->GetSafeHwnd();
        return editor;
    }
    CString TextOf() const
    {
        // Zeroed, so the result is empty when the window is already gone. At most 255 characters
        // are read.
        wchar_t buffer[256] {};
        ::GetWindowTextW(m_hwnd, buffer, 256);
        return buffer;
    }

    EditorOwner m_owner;
    HWND m_hwnd { nullptr };
};

TEST_F(InPlaceEditTest, FirstKeyDecidesTheStart)
{
    struct Case {
        UINT key;
        const wchar_t* text;
        std::pair<int, int> selection;
        BOOL endsOnArrow;
    };
    // A click or Enter puts the caret at the end, Backspace also removes the last letter, Tab and
    // Down select everything, and a letter replaces the text. Only after a click does a plain
    // arrow move the caret instead of ending the edit.
    const Case cases[] = {
        { VK_LBUTTON, L"abc", { 3, 3 }, FALSE },
        { VK_RETURN, L"abc", { 3, 3 }, TRUE },
        { VK_BACK, L"ab", { 2, 2 }, TRUE },
        { VK_TAB, L"abc", { 0, 3 }, TRUE },
        { VK_DOWN, L"abc", { 0, 3 }, TRUE },
        { 'a', L"a", { 1, 1 }, TRUE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CBaseEdit* editor = Start(c.key);
        EXPECT_EQ(TextOf(), c.text);
        int start = 0;
        int end = 0;
        editor->GetSel(start, end);
        EXPECT_EQ(std::make_pair(start, end), c.selection);
        EXPECT_EQ(::GetFocus(), m_hwnd);
        // Up: a caret move, or the end of the edit.
        PressKey(VK_UP);
        PumpUntilIdle();
        EXPECT_EQ(::IsWindow(m_hwnd) == FALSE, c.endsOnArrow == TRUE);
        // The editor started by a click survives the arrow, so it is ended here by taking the
        // focus away.
        if (::IsWindow(m_hwnd)) {
            m_owner.SetFocus();
            PumpUntilIdle();
        }
        EXPECT_FALSE(::IsWindow(m_hwnd)) << "the editor closes itself";
    }
}

TEST_F(InPlaceEditTest, CtrlArrowEndsAClickStartedEditWithTheKey)
{
    Start(VK_LBUTTON);
    // Held during the arrow press, since a plain arrow would only move the caret in an edit
    // started by a click.
    KeyDown(VK_CONTROL);
    PressKey(VK_UP);
    KeyUp(VK_CONTROL);
    PumpUntilIdle();
    ASSERT_EQ(m_owner.ended.size(), 1u);
    // 0x26 is VK_UP, the arrow and not the Ctrl key held with it.
    EXPECT_EQ(m_owner.ended[0].lastKey, 0x26);
    EXPECT_EQ(m_owner.ended[0].row, 4);
    EXPECT_EQ(m_owner.ended[0].column, 2);
    EXPECT_EQ(m_owner.ended[0].mask, 0x05u);
    EXPECT_FALSE(::IsWindow(m_hwnd));
}

TEST_F(InPlaceEditTest, EachWayOfEndingSendsOneNotification)
{
    struct Case {
        int key;
        const wchar_t* text;
        LPARAM lastKey;
    };
    // Key 0 stands for no key at all: the edit ends by losing the focus. Escape gives back the
    // original "abc", while the other ways keep the typed "abcxy".
    for (Case c : { Case { VK_RETURN, L"abcxy", VK_RETURN }, Case { VK_TAB, L"abcxy", VK_TAB }, Case { VK_ESCAPE, L"abc", VK_ESCAPE },
             Case { 0, L"abcxy", 0 } }) {
        SCOPED_TRACE(c.key);
        m_owner.ended.clear();
        Start(VK_LBUTTON);
        TypeText(L"xy");
        PumpUntilIdle();
        if (c.key)
            PressKey(c.key);
        else
            m_owner.SetFocus();
        PumpUntilIdle();
        // Nothing more comes once the editor has gone.
        m_owner.SetFocus();
        PumpUntilIdle();
        // Fatal on failure, because the lines below read the first entry.
        ASSERT_EQ(m_owner.ended.size(), 1u);
        EXPECT_EQ(m_owner.ended[0].text, c.text);
        EXPECT_EQ(m_owner.ended[0].lastKey, c.lastKey);
        EXPECT_FALSE(::IsWindow(m_hwnd));
    }
}

TEST_F(InPlaceEditTest, OwnerMayDestroyTheEditorWhileTold)
{
    // The owner then destroys the editor's window from inside the notification, while the editor
    // is still in the middle of ending the edit.
    m_owner.destroyOnEnd = true;
    Start('q');
    PressKey(VK_RETURN);
    PumpUntilIdle();
    ASSERT_EQ(m_owner.ended.size(), 1u);
    // The letter that started the edit replaced "abc", so only "q" is reported.
    EXPECT_EQ(m_owner.ended[0].text, L"q");
    EXPECT_FALSE(::IsWindow(m_hwnd));
}

TEST_F(InPlaceEditTest, TypingWidensTheEditorUpToTheParentsRightEdge)
{
    // Starts empty and 30 pixels wide, with 70 pixels left before the owner's right edge at 300,
    // so there is room to grow first and a limit to reach later.
    Start(VK_LBUTTON, L"", { 200, 10, 230, 30 });
    CRect before;
    ::GetWindowRect(m_hwnd, &before);
    TypeText(L"wide");
    PumpUntilIdle();
    CRect wider;
    ::GetWindowRect(m_hwnd, &wider);
    EXPECT_GT(wider.Width(), before.Width());
    // Growth moves the right edge only; the text start stays over its cell.
    EXPECT_EQ(wider.left, before.left);
    TypeText(L" text that runs far past the right edge of the owner");
    PumpUntilIdle();
    CRect widest;
    ::GetWindowRect(m_hwnd, &widest);
    // Converted to the owner's coordinates, so the right edge can be compared with its width of
    // 300.
    m_owner.ScreenToClient(&widest);
    EXPECT_EQ(widest.right, 300);
    // Ends the edit, so that no editor is left open when the test finishes.
    m_owner.SetFocus();
    PumpUntilIdle();
}

TEST_F(InPlaceEditTest, AnEditorThatCannotBeCreatedSendsNothing)
{
    // Lives on the stack, unlike the editors from Start: without a parent no window is made, so
    // there is no closing window to end its life.
    CBaseEdit editor(nullptr, CRect(0, 0, 10, 10), 0, 8, 0, 0, L"x", VK_LBUTTON);
    EXPECT_EQ(editor.GetSafeHwnd(), nullptr);
    // Ending an edit that never got a window must do nothing, which the empty record below
    // confirms.
    editor.EndEdit();
    PumpUntilIdle();
    EXPECT_TRUE(m_owner.ended.empty());
}

} // namespace
