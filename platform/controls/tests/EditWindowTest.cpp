// The one-line edit as a user drives it: keys, mouse, clipboard, scrolling to the caret and
// the notifications its parent receives.
#include "controls/Controls.h"
#include "gdi/Gdi.h"
#include "shell/Shell.h"
#include "testing/PlatformTest.h"
#include "user/VirtualKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvel {
namespace {

// Points at the running fixture's m_codes, since a window procedure has no other way to reach the
// fixture. It is null outside a test, and ParentProc then leaves WM_COMMAND to the default
// handling.
std::vector<UINT>* g_codes = nullptr;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && g_codes) {
        // The high word is the notification code. The control's id is dropped, so a test that
        // compares whole vectors checks the order and number of codes, not their sender.
        g_codes->push_back(HIWORD(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class EditWindowTest : public PlatformTest {
protected:
    static constexpr int kId = 41;

    void SetUp() override
    {
        PlatformTest::SetUp();
        // Set before any window exists, so that no notification can be missed; the control classes
        // must likewise be registered before MakeEdit creates an edit.
        g_codes = &m_codes;
        RegisterStandardControls();
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = L"EditTestParent";
        RegisterClassExW(&wc);
        m_parent = CreateWindowExW(0, L"EditTestParent", L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        // The base teardown runs first, while g_codes still points at a live vector; a
        // notification arriving during it is recorded harmlessly.
        PlatformTest::TearDown();
        g_codes = nullptr;
    }

    // Makes the edit that Text, Selection, TextRow and CaretX work on. A second call replaces
    // m_edit without destroying the earlier window, so tests that make several destroy each one
    // themselves.
    HWND MakeEdit(const wchar_t* text, DWORD style = ES_AUTOHSCROLL, int width = 200)
    {
        // For a child window the menu argument carries the control's id.
        m_edit = CreateWindowExW(0, L"Edit", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, width, 24, m_parent,
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr, nullptr);
        SetFocus(m_edit);
        PumpUntilIdle();
        // Creation and the first focus may notify too; dropping those codes lets a test compare
        // m_codes with exactly what its own input caused.
        m_codes.clear();
        return m_edit;
    }
    std::wstring Text() const
    {
        wchar_t buffer[512] {};
        // The count includes the terminator, so at most 511 characters come back and longer text
        // would be cut.
        GetWindowTextW(m_edit, buffer, 512);
        return buffer;
    }
    std::pair<int, int> Selection() const
    {
        DWORD start = 0;
        DWORD end = 0;
        // The positions are taken through the pointers because the return value packs them into 16
        // bits each.
        SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return { static_cast<int>(start), static_cast<int>(end) };
    }
    void Chord(int modifier, int key)
    {
        // The modifier stays down across the whole key press, and the queue is drained after its
        // release, so the effect is visible when this returns.
        KeyDown(modifier);
        PressKey(key);
        KeyUp(modifier);
        PumpUntilIdle();
    }
    // Reads the pixels along the middle of the client area, one per column. Pending painting is
    // finished first, or the row could show an older state.
    std::vector<uint32_t> TextRow()
    {
        PumpUntilIdle();
        RECT client;
        GetClientRect(m_edit, &client);
        std::vector<uint32_t> row;
        for (int x = 0; x < client.right; ++x)
            row.push_back(PixelAt(m_edit, x, client.bottom / 2));
        return row;
    }
    // Client x of the caret: the column that changes as it blinks (-1 when nothing blinks).
    // Two blink periods pass, so the caret ends in the phase it started in.
    int CaretX()
    {
        std::vector<uint32_t> first = TextRow();
        AdvanceClock(530);
        std::vector<uint32_t> second = TextRow();
        AdvanceClock(530);
        PumpUntilIdle();
        // The leftmost changed column wins, so a caret several pixels wide is reported by its left
        // edge.
        for (size_t x = 0; x < first.size(); ++x)
            if (first[x] != second[x])
                return static_cast<int>(x);
        return -1;
    }

    HWND m_parent { nullptr };
    HWND m_edit { nullptr };
    std::vector<UINT> m_codes;
};

TEST_F(EditWindowTest, KeysMoveTheCaretAndEditTheText)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> keys; // (modifier or 0, key)
        std::wstring text;
        std::pair<int, int> selection;
    };
    // Each case starts with the caret at 7, behind "one two". Letter keys without Shift type lower
    // case, so Home and 'X' give "xone two" with the caret at 1. Ctrl+Left stops at 4, where "two"
    // begins.
    const Case cases[] = {
        { "home then type", { { 0, VK_HOME }, { 0, 'X' } }, L"xone two", { 1, 1 } },
        { "backspace at the end", { { 0, VK_BACK } }, L"one tw", { 6, 6 } },
        { "delete at the start", { { 0, VK_HOME }, { 0, VK_DELETE } }, L"ne two", { 0, 0 } },
        { "shift+home selects to the start", { { VK_SHIFT, VK_HOME } }, L"one two", { 0, 7 } },
        { "typing replaces the selection", { { VK_SHIFT, VK_HOME }, { 0, 'Z' } }, L"z", { 1, 1 } },
        { "ctrl+left goes back a word", { { VK_CONTROL, VK_LEFT } }, L"one two", { 4, 4 } },
        { "ctrl+shift+left selects the word", { { VK_CONTROL, 0 }, { VK_SHIFT, VK_LEFT } }, L"one two", { 4, 7 } },
        { "ctrl+a selects all", { { VK_CONTROL, 'A' } }, L"one two", { 0, 7 } },
        { "ctrl+z undoes", { { 0, 'Q' }, { VK_CONTROL, 'Z' } }, L"one two", { 7, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEdit(L"one two");
        SendMessageW(m_edit, EM_SETSEL, 7, 7);
        bool controlHeld = false;
        for (auto [modifier, key] : c.keys) {
            // A pair has room for one modifier, so { VK_CONTROL, 0 } means hold Control for the
            // rest of the case. With { VK_SHIFT, VK_LEFT } after it, both are down and the
            // selection becomes 4 to 7.
            if (modifier == VK_CONTROL && key == 0) {
                KeyDown(VK_CONTROL);
                controlHeld = true;
                continue;
            }
            if (modifier)
                KeyDown(modifier);
            PressKey(key);
            if (modifier)
                KeyUp(modifier);
            PumpUntilIdle();
        }
        // A Control key left down would turn the next case's plain keys into chords.
        if (controlHeld)
            KeyUp(VK_CONTROL);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Selection(), c.selection);
        DestroyWindow(m_edit);
    }
}

TEST_F(EditWindowTest, TypingNotifiesUpdateThenChangeAndTheLimitSendsMaxText)
{
    MakeEdit(L"");
    SendMessageW(m_edit, EM_LIMITTEXT, 3, 0);
    TypeText(L"ab");
    PumpUntilIdle();
    // One update and change pair per character: the text is notified for "a" and again for "b",
    // not once for the run.
    EXPECT_EQ(m_codes, (std::vector<UINT> { EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE }));
    m_codes.clear();
    TypeText(L"cd");
    PumpUntilIdle();
    EXPECT_EQ(Text(), L"abc");
    // With "ab" present and a limit of 3, "c" still fits and notifies as usual. "d" is refused,
    // which gives EN_MAXTEXT alone, without an update or change.
    EXPECT_EQ(m_codes, (std::vector<UINT> { EN_UPDATE, EN_CHANGE, EN_MAXTEXT }));
}

TEST_F(EditWindowTest, HangulAndOtherTextArriveAsCharacters)
{
    MakeEdit(L"");
    TypeText(L"블랙박스 cam");
    PumpUntilIdle();
    EXPECT_EQ(Text(), L"블랙박스 cam");
}

TEST_F(EditWindowTest, FocusChangesAreReported)
{
    MakeEdit(L"x");
    SetFocus(m_parent);
    SetFocus(m_edit);
    PumpUntilIdle();
    // MakeEdit cleared the codes of its own SetFocus, so what remains is this one round trip.
    EXPECT_EQ(m_codes, (std::vector<UINT> { EN_KILLFOCUS, EN_SETFOCUS }));
}

TEST_F(EditWindowTest, AutoScrollFollowsTheCaretAndReportsEachScroll)
{
    MakeEdit(L"", ES_AUTOHSCROLL, 60);
    TypeText(L"a long line of text that cannot fit");
    PumpUntilIdle();
    EXPECT_EQ(Text(), L"a long line of text that cannot fit");
    EXPECT_NE(std::count(m_codes.begin(), m_codes.end(), EN_HSCROLL), 0);
    // The caret stays inside the box at the end, and Home brings the start back.
    int atEnd = CaretX();
    // The lower bound also rejects the -1 that CaretX returns when no caret is seen.
    EXPECT_GT(atEnd, 0);
    EXPECT_LT(atEnd, 60);
    m_codes.clear();
    PressKey(VK_HOME);
    PumpUntilIdle();
    // Home brings the start back in a single jump, so there is exactly one EN_HSCROLL however far
    // the text had scrolled.
    EXPECT_EQ(m_codes, (std::vector<UINT> { EN_HSCROLL }));
    EXPECT_LE(CaretX(), 3);
}

TEST_F(EditWindowTest, WithoutAutoScrollTextStopsAtTheRightEdge)
{
    MakeEdit(L"", 0, 60);
    TypeText(L"a long line of text that cannot fit");
    PumpUntilIdle();
    std::wstring kept = Text();
    // The text has 35 characters. A loose bound is used because the exact number that fits in 60
    // pixels depends on the font's widths.
    EXPECT_LT(kept.size(), 20u);
    EXPECT_EQ(kept.substr(0, 6), L"a long");
    // No EM_LIMITTEXT was sent: a character that would not fit the width is refused with the same
    // code as one over the limit.
    EXPECT_NE(std::count(m_codes.begin(), m_codes.end(), EN_MAXTEXT), 0);
    EXPECT_EQ(std::count(m_codes.begin(), m_codes.end(), EN_HSCROLL), 0);
}

TEST_F(EditWindowTest, ClipboardKeysAndMessages)
{
    MakeEdit(L"dash camera");
    SendMessageW(m_edit, EM_SETSEL, 0, 4);
    Chord(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), L"dash");
    SendMessageW(m_edit, EM_SETSEL, 11, 11);
    Chord(VK_CONTROL, 'V');
    EXPECT_EQ(Text(), L"dash cameradash");
    // Positions 4 to 11 are " camera" with its leading space, so the cut joins the two halves to
    // "dashdash".
    SendMessageW(m_edit, EM_SETSEL, 4, 11);
    Chord(VK_CONTROL, 'X');
    EXPECT_EQ(Text(), L"dashdash");
    EXPECT_EQ(ClipboardText(), L" camera");
    // The older keys and the messages do the same.
    SendMessageW(m_edit, EM_SETSEL, 0, 0);
    Chord(VK_SHIFT, VK_INSERT);
    EXPECT_EQ(Text(), L" cameradashdash");
    SendMessageW(m_edit, EM_SETSEL, 0, 7);
    SendMessageW(m_edit, WM_CUT, 0, 0);
    EXPECT_EQ(Text(), L"dashdash");
    SendMessageW(m_edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), L" cameradashdash");
    // An end of -1 stands for the end of the text, so this selects everything.
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendMessageW(m_edit, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), L" cameradashdash");
}

TEST_F(EditWindowTest, PasswordsAreNotCopiedAndReadOnlyTextIsNotCut)
{
    // Known clipboard content makes a copy that did nothing distinguishable from one that worked.
    // The cut must neither copy the password nor delete it.
    SetClipboardText(L"before");
    MakeEdit(L"secret", ES_PASSWORD);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendMessageW(m_edit, WM_COPY, 0, 0);
    SendMessageW(m_edit, WM_CUT, 0, 0);
    EXPECT_EQ(ClipboardText(), L"before");
    EXPECT_EQ(Text(), L"secret");
    DestroyWindow(m_edit);

    MakeEdit(L"fixed", ES_READONLY);
    SendMessageW(m_edit, EM_SETSEL, 0, -1);
    SendMessageW(m_edit, WM_CUT, 0, 0);
    SendMessageW(m_edit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), L"fixed");
    // Read-only blocks changes to the text, not reading it, so copying still works.
    SendMessageW(m_edit, WM_COPY, 0, 0);
    EXPECT_EQ(ClipboardText(), L"fixed");
}

TEST_F(EditWindowTest, MousePlacesTheCaretDragsASelectionAndDoubleClickTakesAWord)
{
    MakeEdit(L"front rear", ES_AUTOHSCROLL, 200);
    // x = 1 lies before the first character and x = 190 beyond the ten characters of the text, so
    // the clicks give the two ends, 0 and 10.
    Click(ClientToScreenPoint(m_edit, 1, 12));
    PumpUntilIdle();
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    Click(ClientToScreenPoint(m_edit, 190, 12));
    PumpUntilIdle();
    EXPECT_EQ(Selection(), std::make_pair(10, 10));

    MouseDown(ClientToScreenPoint(m_edit, 1, 12));
    MouseMove(ClientToScreenPoint(m_edit, 190, 12));
    MouseUp(ClientToScreenPoint(m_edit, 190, 12));
    PumpUntilIdle();
    EXPECT_EQ(Selection(), std::make_pair(0, 10));

    // The drag left the caret at the end of the text, so six pixels to its left is inside "rear".
    // The word starts at 6, after "front" and the space.
    POINT inRear = ClientToScreenPoint(m_edit, CaretX() - 6, 12);
    Click(inRear);
    Click(inRear);
    PumpUntilIdle();
    EXPECT_EQ(Selection(), std::make_pair(6, 10));
}

TEST_F(EditWindowTest, CaretBlinksOnlyWithTheFocusAndMovesWithTheFont)
{
    MakeEdit(L"WWWW", ES_AUTOHSCROLL, 200);
    SendMessageW(m_edit, EM_SETSEL, 4, 4);
    int small = CaretX();
    EXPECT_GT(small, 2);
    // CaretX ends in the blink phase it began in, so a second reading must agree.
    EXPECT_EQ(CaretX(), small);

    LOGFONTW big {};
    big.lfHeight = 22;
    wcscpy(big.lfFaceName, L"Dotum");
    HFONT font = CreateFontIndirectW(&big);
    SendMessageW(m_edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    PumpUntilIdle();
    EXPECT_GT(CaretX(), small + 4);

    SetFocus(m_parent);
    PumpUntilIdle();
    EXPECT_EQ(CaretX(), -1);
    // The font belongs to the test, not to the edit, so it is deleted after the window that uses
    // it is gone.
    DestroyWindow(m_edit);
    DeleteObject(font);
}

} // namespace
} // namespace morvel
