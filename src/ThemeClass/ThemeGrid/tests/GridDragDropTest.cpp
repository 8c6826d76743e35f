// Dragging a block within the grid as a person does, headless: a move, a copy with Ctrl, Esc,
// drops the grid refuses, and a grid that never enabled drag and drop.
#include "GridFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using grid::testing::GridFixture;
using grid::testing::Notice;

class GridDragDropTest : public GridFixture {
protected:
    // A 12 x 6 grid whose normal cells read "rc", with (2, 2)-(3, 3) selected by the mouse and
    // the focus on (3, 3).
    CThemeGrid& Prepared(bool enable = true)
    {
        CThemeGrid& grid = MakeGrid(12, 6);
        for (int row = 1; row < 12; ++row)
            for (int col = 1; col < 6; ++col) {
                CString text;
                text.Format(L"%d%d", row, col);
                grid.SetCellText(row, col, text);
            }
        if (enable)
            grid.EnableDragAndDrop();
        grid.SetFocus();
        Drag({ CellPoint(2, 2), CellPoint(3, 3) });
        m_host.notices.clear();
        return grid;
    }
    // Queues a whole gesture and lets the drag loop run it: a press on (2, 2), moves through the
    // cells, the keys held from the second point on, and the release over the last point.
    void DragBlock(std::initializer_list<POINT> points, int heldKey = 0, bool escape = false)
    {
        AdvanceClock(1000);
        const POINT* p = points.begin();
        MouseDown(CellPoint(2, 2));
        for (; p != points.end(); ++p) {
            MouseMove(*p);
            if (p == points.begin() && heldKey)
                KeyDown(heldKey);
        }
        if (escape) {
            KeyDown(VK_ESCAPE);
            KeyUp(VK_ESCAPE);
        }
        MouseUp(*(points.end() - 1));
        if (heldKey)
            KeyUp(heldKey);
        PumpUntilIdle();
    }
    CString Text(int row, int col) const { return m_grid->GetCellText(row, col); }
};

TEST_F(GridDragDropTest, MoveDropsTheBlockAndEmptiesItsSource)
{
    CThemeGrid& grid = Prepared();
    DragBlock({ CellPoint(4, 2), CellPoint(7, 4) });
    EXPECT_EQ(Text(7, 4), L"22");
    EXPECT_EQ(Text(7, 5), L"23");
    EXPECT_EQ(Text(8, 4), L"32");
    EXPECT_EQ(Text(8, 5), L"33");
    for (CCellID source : { CCellID(2, 2), CCellID(2, 3), CCellID(3, 2), CCellID(3, 3) })
        EXPECT_EQ(Text(source.row, source.col), L"") << source.row << "," << source.col;
    // The press moved the focus; the drag told the owner where the block starts.
    EXPECT_EQ(std::count(m_host.notices.begin(), m_host.notices.end(), Notice { LVN_GRID_BEGINDRAG, 2, 2 }), 1);
    EXPECT_FALSE(grid.GetCellState(7, 4) & GRID_CELL_DROPHILITED);
    EXPECT_FALSE(grid.GetCellState(4, 2) & GRID_CELL_DROPHILITED);
    EXPECT_EQ(grid.GetMouseMode(), GRID_MOUSE_IDLE);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GridDragDropTest, MoveOntoItselfKeepsWhatItOverwrote)
{
    Prepared();
    // One cell down: the block's lower row lands on its own upper row's targets.
    DragBlock({ CellPoint(3, 2) });
    EXPECT_EQ(Text(2, 2), L"");
    EXPECT_EQ(Text(2, 3), L"");
    EXPECT_EQ(Text(3, 2), L"22");
    EXPECT_EQ(Text(3, 3), L"23");
    EXPECT_EQ(Text(4, 2), L"32");
    EXPECT_EQ(Text(4, 3), L"33");
}

TEST_F(GridDragDropTest, CtrlCopiesAndKeepsTheSource)
{
    Prepared();
    DragBlock({ CellPoint(5, 2), CellPoint(6, 1) }, VK_CONTROL);
    EXPECT_EQ(Text(6, 1), L"22");
    EXPECT_EQ(Text(7, 2), L"33");
    EXPECT_EQ(Text(2, 2), L"22");
    EXPECT_EQ(Text(3, 3), L"33");
}

TEST_F(GridDragDropTest, DropsThatTakeNothingLoseNothing)
{
    struct Case {
        const char* name;
        bool escape;
        bool readOnlyTarget;
        bool outside;
    };
    const Case cases[] = {
        { "Esc cancels", true, false, false },
        { "a read-only cell takes no drop", false, true, false },
        { "the host window is no target", false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CThemeGrid& grid = Prepared();
        if (c.readOnlyTarget)
            grid.SetCellState(8, 3, GRID_CELL_READONLY);
        const POINT last = c.outside ? At(450, 350) : CellPoint(8, 3);
        DragBlock({ CellPoint(6, 3), last }, 0, c.escape);
        EXPECT_EQ(Text(2, 2), L"22");
        EXPECT_EQ(Text(3, 3), L"33");
        EXPECT_EQ(Text(6, 3), L"63");
        EXPECT_EQ(Text(8, 3), L"83");
        EXPECT_EQ(Text(8, 4), L"84");
        EXPECT_FALSE(grid.GetCellState(6, 3) & GRID_CELL_DROPHILITED);
        EXPECT_FALSE(grid.GetCellState(8, 3) & GRID_CELL_DROPHILITED);
        EXPECT_EQ(GetCapture(), nullptr);
        m_grid->DestroyWindow();
        m_grid.reset();
    }
}

TEST_F(GridDragDropTest, WithoutDragAndDropAPressOnTheSelectionSelectsAgain)
{
    CThemeGrid& grid = Prepared(false);
    DragBlock({ CellPoint(5, 4) });
    EXPECT_EQ(Text(5, 4), L"54");
    EXPECT_EQ(Text(2, 2), L"22");
    EXPECT_EQ(grid.GetSelectedCellBlock(), CCellBlock(2, 2, 5, 4));
}

TEST_F(GridDragDropTest, DragOverAnswersByKeysAndCells)
{
    CThemeGrid& grid = Prepared();
    grid.SetCellState(9, 1, GRID_CELL_READONLY);
    auto data = morvel::MakeTextPayload(L"x");
    COleDataObject object;
    object.Attach(data);
    auto client = [&](int row, int col) {
        CRect rect;
        grid.GetCellRect(row, col, &rect);
        return rect.CenterPoint();
    };
    EXPECT_EQ(grid.OnDragEnter(&object, 0, client(4, 4)), DROPEFFECT_MOVE);
    EXPECT_TRUE(grid.GetCellState(4, 4) & GRID_CELL_DROPHILITED);
    EXPECT_EQ(grid.OnDragOver(&object, MK_CONTROL, client(5, 4)), DROPEFFECT_COPY);
    EXPECT_FALSE(grid.GetCellState(4, 4) & GRID_CELL_DROPHILITED);
    EXPECT_TRUE(grid.GetCellState(5, 4) & GRID_CELL_DROPHILITED);
    EXPECT_EQ(grid.OnDragOver(&object, 0, client(9, 1)), DROPEFFECT_NONE);
    // Header cells are no targets: the highlight goes.
    EXPECT_EQ(grid.OnDragOver(&object, 0, client(0, 3)), DROPEFFECT_NONE);
    EXPECT_FALSE(grid.GetCellState(5, 4) & GRID_CELL_DROPHILITED);
    EXPECT_EQ(grid.GetDropTargetCell(), CCellID(-1, -1));

    COleDataObject empty;
    EXPECT_EQ(grid.OnDragEnter(&empty, 0, client(4, 4)), DROPEFFECT_NONE);
    grid.SetEditable(FALSE);
    EXPECT_EQ(grid.OnDragEnter(&object, 0, client(4, 4)), DROPEFFECT_NONE);
}

} // namespace
