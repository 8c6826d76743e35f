// Cut, copy and paste through the clipboard: the CF_TEXT bytes a selection makes, what a paste
// writes (read-only cells, the grid's edge, bytes that are not text), cuts the clipboard
// refuses, and the Edit commands' update states.
#include "GridFixture.h"
#include "shell/ShellHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using grid::testing::GridFixture;
using grid::testing::Notice;

// The clipboard's CF_TEXT block, byte for byte; nothing when it holds no text.
std::optional<std::string> ClipboardBytes()
{
    // A clipboard that cannot be opened also gives nothing, the same as one without text.
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::string> bytes;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
        // Takes the block's full size rather than stopping at the first 0, so the terminator and
        // anything after it take part in the comparison. The copy is made before the clipboard is
        // closed, because the block belongs to the clipboard.
        bytes = std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

// Puts raw bytes on the clipboard as CF_TEXT, as another program might.
void PutClipboardBytes(const std::string& bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Exactly the given bytes, with no 0 added, so a case can test a block that lacks its
    // terminator.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // Once this succeeds the clipboard owns the block, so it is not freed here.
    ASSERT_TRUE(SetClipboardData(CF_TEXT, block));
    ASSERT_TRUE(CloseClipboard());
}

// The cast is to a reference, so a shell host of another type throws instead of giving null.
morvel::ScriptedShellHost& Host() { return dynamic_cast<morvel::ScriptedShellHost&>(morvel::ShellHost::Current()); }

// Records what an update handler answered.
class RecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        enabled = on != FALSE;
    }
    // Starts as false, so a handler that never calls Enable counts as disabled.
    bool enabled { false };
};

class GridClipboardTest : public GridFixture {
protected:
    // A 10 x 6 grid (one header row and column) whose normal cells read "r,c".
    CThemeGrid& Filled()
    {
        // The counts include the headers: the normal cells are rows 1 to 9 and columns 1 to 5.
        CThemeGrid& grid = MakeGrid(10, 6);
        for (int row = 1; row < 10; ++row)
            for (int col = 1; col < 6; ++col)
                grid.SetCellText(row, col, Text(row, col));
        return grid;
    }
    static CString Text(int row, int col)
    {
        CString text;
        text.Format(L"%d,%d", row, col);
        return text;
    }
    // Adds the selected bit and keeps the other state bits, so repeated calls build up one
    // selection. Needs a grid from Filled.
    void Select(std::initializer_list<CCellID> cells)
    {
        for (const CCellID& cell : cells)
            m_grid->SetCellState(cell.row, cell.col, m_grid->GetCellState(cell.row, cell.col) | GRID_CELL_SELECTED);
    }
    bool Update(UINT id)
    {
        // A new object for each query keeps the answer for one command from showing up in the
        // next. DoUpdate must also report that the grid handled the command, which tells a
        // disabled command from an unknown one.
        RecordingCmdUI ui;
        ui.m_nID = id;
        EXPECT_TRUE(ui.DoUpdate(m_grid.get(), FALSE));
        return ui.enabled;
    }
};

TEST_F(GridClipboardTest, CopyWritesTheSelectedBlockAsText)
{
    struct Case {
        const char* name;
        std::vector<CCellID> selected;
        std::vector<std::pair<CCellID, CString>> texts;
        std::string bytes;
    };
    // The text covers the smallest rectangle around the selection. The corners of rows 2 to 4 and
    // columns 2 to 4 give three lines with two tabs each, even for row 3, where nothing is
    // selected. The final 0 is added with + because a std::string made from a literal stops before
    // it.
    const Case cases[] = {
        { "a whole block, no return and no trailing separators", { { 2, 2 }, { 2, 3 }, { 3, 2 }, { 3, 3 } }, {},
          std::string("2,2\t2,3\n3,2\t3,3") + '\0' },
        { "only the corners of 3 x 3: unselected cells keep their separators", { { 2, 2 }, { 2, 4 }, { 4, 2 }, { 4, 4 } }, {},
          std::string("2,2\t\t2,4\n\t\t\n4,2\t\t4,4") + '\0' },
        { "one empty cell gives a blank", { { 5, 5 } }, { { { 5, 5 }, L"" } }, std::string(" ") + '\0' },
        { "Hangul in the ANSI code page (UTF-8 here)", { { 1, 1 }, { 1, 2 } }, { { { 1, 1 }, L"블랙박스" }, { { 1, 2 }, L"a b" } },
          std::string("\xEB\xB8\x94\xEB\x9E\x99\xEB\xB0\x95\xEC\x8A\xA4\ta b") + '\0' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CThemeGrid& grid = Filled();
        for (const auto& [cell, text] : c.texts)
            grid.SetCellText(cell.row, cell.col, text);
        Select({});
        for (const CCellID& cell : c.selected)
            Select({ cell });
        grid.CopySelection();
        EXPECT_EQ(ClipboardBytes(), c.bytes);
        // Other programs read the same text.
        EXPECT_EQ(Host().ClipboardText(), morvel::Utf8ToWide(c.bytes.substr(0, c.bytes.size() - 1)));
        // The window is destroyed before its object, and m_grid is left empty for the next case,
        // which builds its own grid.
        m_grid->DestroyWindow();
        m_grid.reset();
    }
}

TEST_F(GridClipboardTest, CopyWithoutSelectionLeavesTheClipboard)
{
    Filled();
    // Text put there first shows that a copy without a selection does not even empty the
    // clipboard.
    ASSERT_TRUE(morvel::SetClipboardText(L"before"));
    m_grid->CopySelection();
    EXPECT_EQ(morvel::ClipboardText(), L"before");
}

TEST_F(GridClipboardTest, PasteWritesTokensFromTheTargetOn)
{
    struct Case {
        const char* name;
        std::string bytes;
        CCellID at;
        BOOL result;
        // Also lists neighbours that must keep their "r,c" text, so a paste that writes too far
        // fails.
        std::vector<std::pair<CCellID, CString>> expected;
    };
    // A tab or comma moves one column right, a line break moves to the next row at the target's
    // column. "x,,y" at (5,2) fills (5,2) and (5,3) and leaves (5,4). Three by three tokens at
    // (8,4) keep only a, b, d and e, since the last row is 9 and the last column 5. The invalid
    // bytes need an explicit length of 7, as they contain a 0; even the readable "ok" before them
    // is not written.
    const Case cases[] = {
        { "lines and commas; an empty line empties its first cell", std::string("a,b\n\nc") + '\0', { 2, 1 }, TRUE,
          { { { 2, 1 }, L"a" }, { { 2, 2 }, L"b" }, { { 2, 3 }, L"2,3" }, { { 3, 1 }, L"" }, { { 3, 2 }, L"3,2" }, { { 4, 1 }, L"c" } } },
        { "a doubled comma is one separator", std::string("x,,y") + '\0', { 5, 2 }, TRUE,
          { { { 5, 2 }, L"x" }, { { 5, 3 }, L"y" }, { { 5, 4 }, L"5,4" } } },
        { "tabs, spaces and CR LF are trimmed", std::string(" p \t q\r\nr\r\n") + '\0', { 1, 1 }, TRUE,
          { { { 1, 1 }, L"p" }, { { 1, 2 }, L"q" }, { { 2, 1 }, L"r" }, { { 3, 1 }, L"3,1" } } },
        { "what passes the grid's edge is dropped", std::string("a\tb\tc\nd\te\tf\ng\th\ti") + '\0', { 8, 4 }, TRUE,
          { { { 8, 4 }, L"a" }, { { 8, 5 }, L"b" }, { { 9, 4 }, L"d" }, { { 9, 5 }, L"e" }, { { 7, 4 }, L"7,4" } } },
        { "bytes after the first 0 are not text", std::string("k") + '\0' + "junk", { 6, 1 }, TRUE,
          { { { 6, 1 }, L"k" }, { { 6, 2 }, L"6,2" } } },
        { "a block without its 0 ends at its size", std::string("u,v"), { 6, 1 }, TRUE, { { { 6, 1 }, L"u" }, { { 6, 2 }, L"v" } } },
        { "Hangul", std::string("\xEC\xB9\xB4\xEB\xA9\x94\xEB\x9D\xBC") + '\0', { 1, 5 }, TRUE, { { { 1, 5 }, L"카메라" } } },
        { "bytes that are not text change nothing", std::string("ok,\xFF\xFE\x00\x01", 7) + '\0', { 2, 2 }, FALSE,
          { { { 2, 2 }, L"2,2" }, { { 2, 3 }, L"2,3" } } },
        { "a target outside the normal cells' grid", std::string("z") + '\0', { 10, 1 }, FALSE, { { { 9, 1 }, L"9,1" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CThemeGrid& grid = Filled();
        PutClipboardBytes(c.bytes);
        // Attached after the bytes are in place, so it reads this case's block.
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        EXPECT_EQ(grid.PasteClipboardData(c.at.row, c.at.col, &data), c.result);
        for (const auto& [cell, text] : c.expected)
            EXPECT_EQ(grid.GetCellText(cell.row, cell.col), text) << cell.row << "," << cell.col;
        m_grid->DestroyWindow();
        m_grid.reset();
    }
}

TEST_F(GridClipboardTest, PasteSkipsEveryReadOnlyTargetAndNotifiesTheOthers)
{
    CThemeGrid& grid = Filled();
    grid.SetCellState(2, 3, GRID_CELL_READONLY);
    // SetCellState replaces the whole state, so the selected bit is given here together with
    // read-only.
    grid.SetCellState(3, 2, GRID_CELL_READONLY | GRID_CELL_SELECTED);
    Select({ { 2, 2 }, { 3, 3 } });
    // Laid over (2,2) to (3,3), b meets read-only (2,3) and c meets read-only (3,2). Both are
    // dropped and do not move on to another cell, so d still lands at (3,3).
    PutClipboardBytes(std::string("a\tb\nc\td") + '\0');
    COleDataObject data;
    data.AttachClipboard();
    ASSERT_TRUE(grid.PasteClipboardData(2, 2, &data));
    EXPECT_EQ(grid.GetCellText(2, 2), L"a");
    EXPECT_EQ(grid.GetCellText(2, 3), L"2,3");
    EXPECT_EQ(grid.GetCellText(3, 2), L"3,2");
    EXPECT_EQ(grid.GetCellText(3, 3), L"d");
    // The whole list is compared: one begin and one end for each written cell, row by row, and
    // none for the skipped ones.
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { LVN_GRID_BEGINLABELEDIT, 2, 2 }, { LVN_GRID_ENDLABELEDIT, 2, 2 },
                                  { LVN_GRID_BEGINLABELEDIT, 3, 3 }, { LVN_GRID_ENDLABELEDIT, 3, 3 } }));
    // Pasted cells leave the selection and are marked modified; the read-only one keeps both as it was.
    EXPECT_EQ(grid.GetCellState(2, 2) & (GRID_CELL_SELECTED | GRID_CELL_MODIFIED), GRID_CELL_MODIFIED);
    EXPECT_EQ(grid.GetCellState(3, 2), GRID_CELL_READONLY | GRID_CELL_SELECTED);

    // A read-only top-left target refuses the whole paste.
    m_host.notices.clear();
    // From here b would fall on the writable cell (2,4), which must stay unchanged as well.
    EXPECT_FALSE(grid.PasteClipboardData(2, 3, &data));
    EXPECT_TRUE(m_host.notices.empty());
    EXPECT_EQ(grid.GetCellText(2, 4), L"2,4");

    // Cell (4,4) is writable itself, so the refusal comes from the grid as a whole.
    grid.SetEditable(FALSE);
    EXPECT_FALSE(grid.PasteClipboardData(4, 4, &data));
    EXPECT_EQ(grid.GetCellText(4, 4), L"4,4");
}

TEST_F(GridClipboardTest, KeysCopyCutAndPasteAtTheFocus)
{
    CThemeGrid& grid = Filled();
    grid.SetFocus();
    // Dragging across the two corners selects the 2 x 2 block that Ctrl+C then copies.
    Drag({ CellPoint(2, 2), CellPoint(3, 3) });
    Key('C', VK_CONTROL);
    EXPECT_EQ(morvel::ClipboardText(), L"2,2\t2,3\n3,2\t3,3");

    // Another program's text lands at the focus cell.
    Host().SetForeignClipboardText(L"from\telsewhere");
    // The click moves the focus cell to (6,4), which is where Ctrl+V starts writing.
    ClickCell(6, 4);
    Key('V', VK_CONTROL);
    EXPECT_EQ(grid.GetCellText(6, 4), L"from");
    EXPECT_EQ(grid.GetCellText(6, 5), L"elsewhere");

    Drag({ CellPoint(4, 1), CellPoint(4, 2) });
    // Drops the notices of the paste above, so that the comparison below sees the cut alone.
    m_host.notices.clear();
    Key('X', VK_CONTROL);
    EXPECT_EQ(morvel::ClipboardText(), L"4,1\t4,2");
    EXPECT_EQ(grid.GetCellText(4, 1), L"");
    EXPECT_EQ(grid.GetCellText(4, 2), L"");
    // A cut clears each cell as an edit of its own, with a begin and an end notice.
    EXPECT_EQ(m_host.notices, (std::vector<Notice> { { LVN_GRID_BEGINLABELEDIT, 4, 1 }, { LVN_GRID_ENDLABELEDIT, 4, 1 },
                                  { LVN_GRID_BEGINLABELEDIT, 4, 2 }, { LVN_GRID_ENDLABELEDIT, 4, 2 } }));
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST_F(GridClipboardTest, CutClearsOnlyOnceTheClipboardHoldsTheText)
{
    CThemeGrid& grid = Filled();
    Select({ { 2, 2 }, { 2, 3 } });
    // Selected and read-only at once: this cell belongs in the copied text but must not be
    // cleared.
    grid.SetCellState(2, 3, grid.GetCellState(2, 3) | GRID_CELL_READONLY);

    // The desktop refuses the text: nothing is lost.
    Host().RefuseClipboard(true);
    grid.CutSelection();
    Host().RefuseClipboard(false);
    EXPECT_EQ(grid.GetCellText(2, 2), L"2,2");
    // The refused text must not stay behind as if it had been put on the clipboard.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    // Another window holds the clipboard open: nothing is lost either.
    ASSERT_TRUE(OpenClipboard(m_host.GetSafeHwnd()));
    grid.CutSelection();
    // Without this close the next cut would be refused as well.
    CloseClipboard();
    // The selection must outlast both failed cuts, because the next cut uses it without selecting
    // again.
    EXPECT_EQ(grid.GetCellText(2, 2), L"2,2");

    // A cut that lands clears the cells it may; the read-only one stays.
    grid.CutSelection();
    EXPECT_EQ(morvel::ClipboardText(), L"2,2\t2,3");
    EXPECT_EQ(grid.GetCellText(2, 2), L"");
    EXPECT_EQ(grid.GetCellText(2, 3), L"2,3");
    // Clearing by a cut counts as a change of the cell.
    EXPECT_TRUE(grid.IsModified(2, 2));

    // A grid that is not editable cuts nothing and puts nothing on the clipboard.
    Select({ { 5, 5 } });
    grid.SetEditable(FALSE);
    grid.CutSelection();
    EXPECT_EQ(grid.GetCellText(5, 5), L"5,5");
    // Still the text of the earlier cut, not "5,5".
    EXPECT_EQ(morvel::ClipboardText(), L"2,2\t2,3");
}

TEST_F(GridClipboardTest, CommandUpdatesFollowSelectionFocusAndClipboard)
{
    struct Case {
        const char* name;
        bool select;
        bool focus;
        bool editable;
        bool readOnlyFocus;
        bool clipboardText;
        bool copy, cut, paste;
    };
    // Copy needs only a selection. Cut needs a selection and an editable grid, and a read-only
    // focus cell does not disable it while (3,4) is selected too. Paste needs an editable grid,
    // text on the clipboard and a focus cell that is not read-only; the selection does not matter
    // to these rules as long as the focus is set.
    const Case cases[] = {
        { "nothing selected, empty clipboard", false, false, true, false, false, false, false, false },
        { "a selection, empty clipboard", true, true, true, false, false, true, true, false },
        { "a selection and text", true, true, true, false, true, true, true, true },
        { "text but no focus cell", true, false, true, false, true, true, true, false },
        { "a read-only focus cell", true, true, true, true, true, true, true, false },
        { "not editable", true, true, false, false, true, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CThemeGrid& grid = Filled();
        // Removes what an earlier case left, so the foreign text set next, or its absence, decides
        // what paste sees.
        morvel::clipboard::Reset();
        Host().SetForeignClipboardText(c.clipboardText ? std::optional<std::wstring>(L"t") : std::nullopt);
        if (c.select)
            Select({ { 3, 3 }, { 3, 4 } });
        if (c.focus)
            grid.SetCurrentCell(3, 3);
        // The bit is added to the state, since replacing it would take (3,3) out of the selection.
        if (c.readOnlyFocus)
            grid.SetCellState(3, 3, grid.GetCellState(3, 3) | GRID_CELL_READONLY);
        grid.SetEditable(c.editable);
        EXPECT_EQ(Update(ID_EDIT_COPY), c.copy);
        EXPECT_EQ(Update(ID_EDIT_CUT), c.cut);
        EXPECT_EQ(Update(ID_EDIT_PASTE), c.paste);
        m_grid->DestroyWindow();
        m_grid.reset();
    }
}

TEST_F(GridClipboardTest, EditCommandsReachTheGrid)
{
    CThemeGrid& grid = Filled();
    grid.SetCellText(7, 1, L"seven");
    Select({ { 7, 1 } });
    // The command id travels in wParam with a zero lParam, as from a menu.
    grid.SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
    EXPECT_EQ(morvel::ClipboardText(), L"seven");
    grid.SetCurrentCell(8, 2);
    grid.SendMessage(WM_COMMAND, ID_EDIT_PASTE, 0);
    EXPECT_EQ(grid.GetCellText(8, 2), L"seven");
    // Moving the current cell to (8,2) did not change the selection, so the cut clears (7,1).
    grid.SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
    EXPECT_EQ(grid.GetCellText(7, 1), L"");
}

} // namespace
