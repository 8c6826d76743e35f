// Editing cells in place as a person does it: the key or click that opens the editor, what is
// typed, the key that ends it; the text the cell keeps, its modified flag, what the owner is
// told and which editor comes next. Then the choice columns' combo, the check boxes and the
// editors' end reported once, or not at all when its cell or grid is gone.
#include "BaseCombo.h"
#include "GridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using grid::testing::GridFixture;
using grid::testing::Notice;

constexpr UINT kBegin = LVN_GRID_BEGINLABELEDIT;
constexpr UINT kEnd = LVN_GRID_ENDLABELEDIT;

class GridEditTest : public GridFixture {
protected:
    // A 10 x 6 grid with a text in every normal cell: "r<row>c<col>".
    CThemeGrid& TextGrid()
    {
        CThemeGrid& grid = MakeGrid(10, 6);
        for (int row = 1; row < 10; ++row)
            for (int col = 1; col < 6; ++col)
                grid.SetCellText(row, col, (L"r" + std::to_wstring(row) + L"c" + std::to_wstring(col)).c_str());
        return grid;
    }
    // Focuses a cell as a click does, with nothing written down yet.
    void Focus(int row, int col)
    {
        ClickCell(row, col);
        m_host.notices.clear();
    }
    // A double click on a cell that is not the focus (a press on the focus cell would open
    // the editor on its release); only what the second press brings is written down.
    void DoubleClickCell(int row, int col)
    {
        m_grid->SetCurrentCell(-1, -1);
        AdvanceClock(1000);
        Click(CellPoint(row, col));
        PumpUntilIdle();
        m_host.notices.clear();
        Click(CellPoint(row, col));
        PumpUntilIdle();
    }
    // The open in-place editor (a child of the grid with the editors' id), or null.
    HWND Editor() const { return ::GetDlgItem(Hwnd(), CThemeGrid::kEditorId); }
    // Where the editor's text is typed: the edit box, or the combo's edit part.
    HWND EditField() const
    {
        HWND editor = Editor();
        HWND part = editor ? ::GetDlgItem(editor, 1001) : nullptr;
        return part ? part : editor;
    }
    static std::wstring TextOf(HWND hwnd)
    {
        wchar_t text[256] {};
        ::GetWindowTextW(hwnd, text, 256);
        return text;
    }
    // The open editor's cell, found from where it lies.
    CCellID EditorCell() const
    {
        HWND editor = Editor();
        if (!editor)
            return {};
        RECT r;
        ::GetWindowRect(editor, &r);
        POINT p { r.left + 3, r.top + 3 };
        ::ScreenToClient(Hwnd(), &p);
        return m_grid->HitTestCell(CPoint(p.x, p.y));
    }
    void Open(const std::wstring& how)
    {
        if (how == L"double click")
            DoubleClickCell(m_grid->GetFocusCell().row, m_grid->GetFocusCell().col);
        else if (how == L"click on the focus")
            ClickCell(m_grid->GetFocusCell().row, m_grid->GetFocusCell().col);
        else if (how == L"Enter")
            Key(VK_RETURN);
        else if (how == L"Backspace")
            Key(VK_BACK);
        else if (how == L"Space")
            Key(VK_SPACE);
        else
            TypeText(how), PumpUntilIdle();
    }
};

// Each row: opener, keys typed in the editor, the key that ends it; then the editor's text and
// caret just after opening, the cell's text, its modified flag, the owner's notifications and
// the cell whose editor is open afterwards ((-1, -1) for none).
TEST_F(GridEditTest, StartAndEndKeysAgainstTextCaretFlagNotificationsAndNextEditor)
{
    struct Case {
        const wchar_t* opener;
        const wchar_t* typed;
        int endKey;
        const wchar_t* openText;
        int caretStart, caretEnd;
        const wchar_t* cellText;
        bool modified;
        std::vector<Notice> notices;
        CCellID next;
    };
    const Case cases[] = {
        { L"q", L"rs", VK_RETURN, L"q", 1, 1, L"qrs", true, { { kBegin, 3, 2 }, { kEnd, 3, 2 } }, {} },
        { L"Backspace", L"", VK_RETURN, L"r3c", 3, 3, L"r3c", true, { { kBegin, 3, 2 }, { kEnd, 3, 2 } }, {} },
        { L"double click", L"!", VK_RETURN, L"r3c2", 4, 4, L"r3c2!", true,
            { { GRID_NOTIFY_LBUTTONDBLCLK, 3, 2 }, { kBegin, 3, 2 }, { kEnd, 3, 2 } }, {} },
        { L"click on the focus", L"x", VK_ESCAPE, L"r3c2", 4, 4, L"r3c2", false,
            { { kBegin, 3, 2 }, { GRID_NOTIFY_LBUTTONUP, 3, 2 }, { kEnd, 3, 2 } }, {} },
        { L"Space", L"", VK_RETURN, L"r3c2", 0, 4, L"r3c2", false, { { kBegin, 3, 2 }, { kEnd, 3, 2 } }, {} },
        // Tab writes the cell and goes on editing the next one, its text all selected.
        { L"Enter", L"d", VK_TAB, L"r3c2", 4, 4, L"r3c2d", true,
            { { kBegin, 3, 2 }, { kEnd, 3, 2 }, { LVN_ITEMCHANGING, 3, 2 }, { LVN_ITEMCHANGED, 3, 3 }, { kBegin, 3, 3 } }, { 3, 3 } },
        // An editor opened by a key ends on the arrows and moves on; one opened by the mouse does
        // not (the arrow moves the caret), until Ctrl is held.
        { L"q", L"", VK_DOWN, L"q", 1, 1, L"q", true,
            { { kBegin, 3, 2 }, { kEnd, 3, 2 }, { LVN_ITEMCHANGING, 3, 2 }, { LVN_ITEMCHANGED, 4, 2 }, { kBegin, 4, 2 } }, { 4, 2 } },
        { L"double click", L"", VK_LEFT, L"r3c2", 4, 4, L"r3c2", false, { { GRID_NOTIFY_LBUTTONDBLCLK, 3, 2 }, { kBegin, 3, 2 } }, { 3, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.opener) + L" / " + std::to_wstring(c.endKey));
        CThemeGrid& grid = TextGrid();
        Focus(3, 2);
        Open(c.opener);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(TextOf(EditField()), c.openText);
        DWORD start = 0, end = 0;
        ::SendMessageW(EditField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(static_cast<int>(start), c.caretStart);
        EXPECT_EQ(static_cast<int>(end), c.caretEnd);
        if (*c.typed)
            TypeText(c.typed);
        Key(c.endKey);
        EXPECT_EQ(std::wstring(grid.GetCellText(3, 2).GetString()), c.cellText);
        EXPECT_EQ(grid.IsModified(3, 2), c.modified);
        EXPECT_EQ(grid.IsModified(), c.modified);
        EXPECT_EQ(m_host.notices, c.notices);
        EXPECT_EQ(EditorCell(), c.next);
        if (c.next.row >= 0)
            EXPECT_EQ(::GetFocus(), EditField());
        else
            EXPECT_EQ(::GetFocus(), Hwnd());
    }
}

TEST_F(GridEditTest, TypeAndTabAlongARowWrapsToTheNextRow)
{
    CThemeGrid& grid = TextGrid();
    Focus(2, 3);
    for (const wchar_t* text : { L"a", L"b", L"c", L"d" }) {
        TypeText(text);
        Key(VK_TAB);
    }
    EXPECT_EQ(grid.GetCellText(2, 3), L"a");
    EXPECT_EQ(grid.GetCellText(2, 4), L"b");
    EXPECT_EQ(grid.GetCellText(2, 5), L"c");
    EXPECT_EQ(grid.GetCellText(3, 1), L"d") << "Tab past the last column wraps to the first normal one";
    EXPECT_EQ(EditorCell(), CCellID(3, 2));
    EXPECT_EQ(TextOf(EditField()), L"r3c2");
    Key(VK_ESCAPE);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 2));
}

TEST_F(GridEditTest, EditBoxFollowsTheCellsAlignment)
{
    const struct {
        UINT format;
        DWORD style;
    } cases[] = {
        { DT_RIGHT | DT_VCENTER | DT_SINGLELINE, ES_RIGHT },
        { DT_CENTER | DT_VCENTER | DT_SINGLELINE, ES_CENTER },
        { DT_LEFT | DT_VCENTER | DT_SINGLELINE, ES_LEFT },
        { DT_RIGHT | DT_CENTER, ES_RIGHT },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CThemeGrid& grid = TextGrid();
        grid.SetCellFormat(2, 2, c.format);
        Focus(2, 2);
        Key(VK_RETURN);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(::GetWindowLongPtrW(Editor(), GWL_STYLE) & (ES_CENTER | ES_RIGHT), static_cast<LONG_PTR>(c.style));
        Key(VK_ESCAPE);
    }
}

TEST_F(GridEditTest, NoEditorWhereEditingIsRefused)
{
    const struct {
        const char* why;
        void (*prepare)(CThemeGrid&);
    } cases[] = {
        { "grid not editable", [](CThemeGrid& g) { g.SetEditable(FALSE); } },
        { "cell read-only", [](CThemeGrid& g) { g.SetCellState(2, 2, g.GetCellState(2, 2) | GRID_CELL_READONLY); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CThemeGrid& grid = TextGrid();
        c.prepare(grid);
        Focus(2, 2);
        TypeText(L"q");
        Key(VK_RETURN);
        DoubleClickCell(2, 2);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(grid.GetCellText(2, 2), L"r2c2");
        EXPECT_EQ(std::count_if(m_host.notices.begin(), m_host.notices.end(), [](const Notice& n) { return n.code == kBegin || n.code == kEnd; }), 0);
    }
    // Outside the grid: nothing, not even a scroll.
    CThemeGrid& grid = TextGrid();
    grid.BeginCellEdit(10, 1, 'q');
    grid.BeginCellEdit(-1, 1, 'q');
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(m_host.notices.empty());
}

// The combo of a choice column: the cell's text, found whatever its case, opens as that choice
// (never a longer choice that merely begins with it); a text that is no choice goes first.
TEST_F(GridEditTest, ChoiceLookupOpensTheExactChoiceAndEnterWritesIt)
{
    const wchar_t* choices[] = { L"Greenish", L"Green", L"Blue" };
    const struct {
        const wchar_t* cell;
        const wchar_t* shown;
        int selected;
        int count;
    } cases[] = {
        { L"green", L"Green", 1, 3 },
        { L"BLUE", L"Blue", 2, 3 },
        { L"Greenish", L"Greenish", 0, 3 },
        { L"Gre", L"Gre", 0, 4 },
        { L"", L"", 0, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.cell)));
        CThemeGrid& grid = TextGrid();
        grid.SetColChoices(2, choices, 3);
        grid.SetCellText(4, 2, c.cell);
        Focus(4, 2);
        DoubleClickCell(4, 2);
        auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(Editor()));
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), c.count);
        EXPECT_EQ(combo->GetCurSel(), c.selected);
        EXPECT_EQ(TextOf(EditField()), c.shown);
        if (c.count == 4) {
            CString first;
            combo->GetLBText(0, first);
            EXPECT_EQ(first, c.cell);
        }
        m_host.notices.clear();
        Key(VK_RETURN); // opened by the mouse: the first Enter ends it
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(grid.GetCellText(4, 2), c.shown);
        EXPECT_EQ(grid.IsModified(4, 2), std::wstring(c.cell) != c.shown);
        EXPECT_EQ(m_host.notices, (std::vector<Notice> { { kEnd, 4, 2 } }));
    }
}

// Only the Enter that opened a combo is swallowed; any other opener leaves the first Enter to
// end the edit. Esc puts the starting text back, sets no flag and is still told.
TEST_F(GridEditTest, ComboIgnoresOnlyTheEnterThatOpenedIt)
{
    const wchar_t* choices[] = { L"Red", L"Green", L"Blue" };
    const struct {
        const wchar_t* opener;
        const wchar_t* written;
    } cases[] = {
        { L"Enter", L"Red" },
        { L"b", L"b" },
        { L"double click", L"Red" },
        { L"click on the focus", L"Red" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        CThemeGrid& grid = TextGrid();
        grid.SetColChoices(3, choices, 3);
        grid.SetCellText(2, 3, L"red");
        Focus(2, 3);
        Open(c.opener); // the opening key has come up: an opening Enter's release was swallowed
        auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(Editor()));
        ASSERT_NE(combo, nullptr);
        EXPECT_FALSE(combo->GetIgnoreFirstEnter());
        EXPECT_EQ(::GetFocus(), EditField());
        Key(VK_RETURN);
        EXPECT_EQ(Editor(), nullptr) << "the user's first Enter ends the edit";
        EXPECT_EQ(grid.GetCellText(2, 3), c.written);
    }

    CThemeGrid& grid = TextGrid();
    grid.SetColChoices(3, choices, 3);
    grid.SetCellText(2, 3, L"Green");
    Focus(2, 3);
    TypeText(L"zz");
    PumpUntilIdle();
    EXPECT_EQ(TextOf(EditField()), L"zz");
    Key(VK_ESCAPE);
    EXPECT_EQ(grid.GetCellText(2, 3), L"Green");
    EXPECT_FALSE(grid.IsModified(2, 3));
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { kBegin, 2, 3 }, { kEnd, 2, 3 } }));
}

// Esc leaves the cell's own text, also when it differs from the choice it opened as only in
// letter case, whatever was typed: a choice in other letters, another choice, nothing.
TEST_F(GridEditTest, ComboEscapeLeavesTheCellsOwnText)
{
    const wchar_t* choices[] = { L"Red", L"Green", L"Blue" };
    const wchar_t* cells[] = { L"green", L"GREEN", L"Green", L"Gre", L"" };
    const wchar_t* openers[] = { L"double click", L"gREEN", L"blue", L"Enter" };
    for (const wchar_t* cell : cells) {
        for (const wchar_t* opener : openers) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(cell) + L" / " + opener));
            CThemeGrid& grid = TextGrid();
            grid.SetColChoices(3, choices, 3);
            grid.SetCellText(2, 3, cell);
            Focus(2, 3);
            Open(opener);
            ASSERT_NE(Editor(), nullptr);
            Key(VK_ESCAPE);
            EXPECT_EQ(Editor(), nullptr);
            EXPECT_EQ(grid.GetCellText(2, 3), cell);
            EXPECT_FALSE(grid.IsModified(2, 3));
            ASSERT_FALSE(m_host.notices.empty());
            EXPECT_EQ(m_host.notices.back(), (Notice { kEnd, 2, 3 }));
        }
    }
}

// The combo's start keys: where the caret stands and what the key typed, as the cell opens.
TEST_F(GridEditTest, ComboStartKeysPlaceTheCaretOrTypeTheKey)
{
    const wchar_t* choices[] = { L"Red", L"Green", L"Blue" };
    const struct {
        UINT key;
        const wchar_t* text;
        int selStart, selEnd;
    } cases[] = {
        { VK_LBUTTON, L"Green", 5, 5 },
        { VK_RETURN, L"Green", 5, 5 },
        { VK_BACK, L"Gree", 4, 4 },
        { VK_DOWN, L"Green", 0, 5 },
        { VK_PRIOR, L"Green", 0, 5 },
        { 'k', L"k", 1, 1 },
        { VK_TAB, L"Green", 0, 5 }, // a control character types nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CThemeGrid& grid = TextGrid();
        grid.SetColChoices(2, choices, 3);
        grid.SetCellText(3, 2, L"green");
        grid.SetFocus();
        grid.BeginCellEdit(3, 2, c.key);
        PumpUntilIdle();
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(TextOf(EditField()), c.text);
        DWORD start = 0, end = 0;
        ::SendMessageW(EditField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(static_cast<int>(start), c.selStart);
        EXPECT_EQ(static_cast<int>(end), c.selEnd);
        EXPECT_EQ(::GetFocus(), EditField());
    }
}

TEST_F(GridEditTest, ComboArrowsWalkTheChoicesAndCtrlArrowMovesOn)
{
    const wchar_t* choices[] = { L"Red", L"Green", L"Blue" };
    CThemeGrid& grid = TextGrid();
    grid.SetColChoices(2, choices, 3);
    grid.SetCellText(5, 2, L"Red");
    Focus(5, 2);
    DoubleClickCell(5, 2);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(TextOf(EditField()), L"Blue");
    EXPECT_EQ(EditorCell(), CCellID(5, 2)) << "plain arrows stay in the combo";
    Key(VK_DOWN, VK_CONTROL);
    EXPECT_EQ(grid.GetCellText(5, 2), L"Blue");
    EXPECT_EQ(grid.GetFocusCell(), CCellID(6, 2));
    EXPECT_EQ(EditorCell(), CCellID(6, 2));
    Key(VK_ESCAPE);
}

TEST_F(GridEditTest, CheckBoxCellsToggleWithoutAnEditor)
{
    const struct {
        const wchar_t* how;
        bool readOnly;
        int image;
        std::vector<UINT> codes;
    } cases[] = {
        { L"click on the focus", false, 1, { kBegin, GRID_NOTIFY_LBUTTONUP } },
        { L"Space", false, 1, { kBegin } },
        { L"double click", false, 1, { GRID_NOTIFY_LBUTTONDBLCLK, kBegin, GRID_NOTIFY_LBUTTONUP } },
        { L"click on the focus", true, 0, { GRID_NOTIFY_LBUTTONUP } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CThemeGrid& grid = TextGrid();
        grid.SetCheckColumn(4);
        if (c.readOnly)
            grid.SetCellState(3, 4, GRID_CELL_READONLY);
        Focus(3, 4);
        Open(c.how);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(grid.GetCellImage(3, 4), c.image);
        EXPECT_FALSE(grid.IsModified(3, 4));
        EXPECT_EQ(m_host.Codes(), c.codes);
    }
    // Twice flips back.
    CThemeGrid& grid = TextGrid();
    grid.SetCheckColumn(4);
    Focus(3, 4);
    Key(VK_SPACE);
    Key(VK_SPACE);
    EXPECT_EQ(grid.GetCellImage(3, 4), 0);
}

TEST_F(GridEditTest, ListViewModeAlsoReportsItemChangedAfterAnEdit)
{
    CThemeGrid& grid = TextGrid();
    grid.SetListViewNotify(TRUE);
    Focus(2, 2);
    Key(VK_RETURN);
    Key(VK_RETURN);
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { kBegin, 2, 2 }, { LVN_ITEMCHANGED, 2, 2 }, { kEnd, 2, 2 } }));
    EXPECT_FALSE(grid.IsModified(2, 2));
}

// Both ways of losing the focus end a combo; the grid hears of it once.
TEST_F(GridEditTest, AnEditorReportsItsEndOnce)
{
    const wchar_t* choices[] = { L"Red", L"Green" };
    CThemeGrid& grid = TextGrid();
    grid.SetColChoices(2, choices, 2);
    Focus(2, 2);
    TypeText(L"Green");
    PumpUntilIdle();
    auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(Editor()));
    ASSERT_NE(combo, nullptr);
    combo->Leave(VK_TAB); // the grid takes the focus: the edit part's loss ends the edit
    combo->EndEdit();     // and a second end, as the combo's own loss would make, says nothing
    PumpUntilIdle();
    EXPECT_EQ(grid.GetCellText(2, 2), L"Green");
    const std::vector<UINT> codes = m_host.Codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kEnd), 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 3)) << "the focus moved once";
    EXPECT_EQ(EditorCell(), CCellID(2, 3));
}

// A drop-down-list combo (no edit part): its open list holds the focus without ending the
// edit; the focus leaving the list ends it, once.
TEST_F(GridEditTest, DropDownListComboEndsWhenTheFocusLeavesItsList)
{
    CThemeGrid& grid = TextGrid();
    CStringArray choices;
    choices.Add(L"Red");
    choices.Add(L"Green");
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(2, 2, &cell));
    grid.SetFocus();
    auto* combo = new CBaseCombo(&grid, cell, CBS_DROPDOWNLIST, CThemeGrid::kEditorId, 2, 2, choices, L"Red", VK_LBUTTON);
    ASSERT_NE(combo->GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetFocus(), combo->GetSafeHwnd());
    combo->ShowDropDown(TRUE);
    PumpUntilIdle();
    EXPECT_NE(::GetFocus(), combo->GetSafeHwnd()) << "the list holds the focus";
    EXPECT_NE(Editor(), nullptr);
    Key(VK_DOWN);
    EXPECT_NE(Editor(), nullptr);
    EXPECT_TRUE(m_host.notices.empty());
    Key(VK_RETURN); // chooses in the list; its release, back in the box, ends the edit
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(grid.GetCellText(2, 2), L"Green");
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { kEnd, 2, 2 } }));

    combo = new CBaseCombo(&grid, cell, CBS_DROPDOWNLIST, CThemeGrid::kEditorId, 2, 2, choices, L"Green", VK_LBUTTON);
    combo->ShowDropDown(TRUE);
    PumpUntilIdle();
    m_host.notices.clear();
    grid.SetFocus(); // straight from the open list
    PumpUntilIdle();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { kEnd, 2, 2 } }));
}

// The Edit menu's Select All: the command selects every normal cell; its update follows
// whether selection is enabled.
TEST_F(GridEditTest, SelectAllCommandAndItsUpdate)
{
    struct Probe : CCmdUI {
        int enabled { -1 };
        void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    };
    CThemeGrid& grid = TextGrid();
    for (BOOL selection : { TRUE, FALSE }) {
        grid.EnableSelection(selection);
        Probe probe;
        probe.m_nID = ID_EDIT_SELECT_ALL;
        EXPECT_TRUE(probe.DoUpdate(&grid, TRUE));
        EXPECT_EQ(probe.enabled, selection ? 1 : 0);
    }
    grid.EnableSelection(TRUE);
    grid.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(1, 1, 9, 5));
}

TEST_F(GridEditTest, AReportForAGoneCellOrAGoingGridChangesNothing)
{
    {
        CThemeGrid& grid = TextGrid();
        Focus(8, 2);
        TypeText(L"q");
        PumpUntilIdle();
        ASSERT_NE(Editor(), nullptr);
        grid.SetRowCount(5);
        m_host.notices.clear();
        Key(VK_TAB);
        EXPECT_EQ(Editor(), nullptr) << "no next editor";
        EXPECT_TRUE(m_host.notices.empty());
        EXPECT_FALSE(grid.IsModified());
    }
    {
        CThemeGrid& grid = TextGrid();
        Focus(2, 2);
        TypeText(L"q");
        PumpUntilIdle();
        HWND editor = Editor();
        ASSERT_NE(editor, nullptr);
        m_host.notices.clear();
        grid.DestroyWindow();
        PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(editor));
        EXPECT_TRUE(m_host.notices.empty());
        EXPECT_EQ(grid.GetCellText(2, 2), L"r2c2");
    }
}

} // namespace
