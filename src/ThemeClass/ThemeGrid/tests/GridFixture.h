// A grid in a host window with sizes fixed by the test: rows 20 pixels high, columns 60 wide,
// one header row and one header column unless the test asks otherwise.
#pragma once

#include "GridHost.h"
#include "ThemeGrid.h"
#include "testing/PlatformTest.h"

#include <initializer_list>
#include <memory>

namespace grid::testing {

class GridFixture : public morvel::PlatformTest {
protected:
    static constexpr int kRow = 20;
    static constexpr int kCol = 60;

    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_host.CreateAt({ 100, 100, 700, 600 }));
    }
    void TearDown() override
    {
        if (m_grid)
            m_grid->DestroyWindow();
        m_grid.reset();
        m_host.DestroyWindow();
        PlatformTest::TearDown();
    }
    // A grid of `rows` x `cols` with a client area of `width` x `height`.
    CThemeGrid& MakeGrid(int rows, int cols, int width = 400, int height = 300, int fixedRows = 1, int fixedCols = 1)
    {
        m_grid = std::make_unique<CThemeGrid>();
        EXPECT_TRUE(m_grid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, width, height), &m_host, 77));
        m_grid->SetRowCount(rows);
        m_grid->SetColCount(cols);
        m_grid->SetFixedRowCount(fixedRows);
        m_grid->SetFixedColCount(fixedCols);
        m_grid->SetCellHeight(kRow);
        m_grid->SetCellWidth(kCol);
        m_grid->UpdateScrollBars();
        PumpUntilIdle();
        m_host.notices.clear();
        return *m_grid;
    }
    HWND Hwnd() const { return m_grid->GetSafeHwnd(); }
    POINT At(int x, int y) const { return ClientToScreenPoint(Hwnd(), x, y); }
    // The centre of a cell as it lies now.
    POINT CellPoint(int row, int col) const
    {
        CRect rect;
        EXPECT_TRUE(m_grid->GetCellRect(row, col, &rect)) << row << "," << col;
        return At(rect.CenterPoint().x, rect.CenterPoint().y);
    }
    // Clicks far enough apart in time never pair into a double click.
    void ClickCell(int row, int col, int modifier = 0)
    {
        AdvanceClock(1000);
        if (modifier)
            KeyDown(modifier);
        Click(CellPoint(row, col));
        if (modifier)
            KeyUp(modifier);
        PumpUntilIdle();
    }
    // A press, moves through the points (each delivered: queued moves are coalesced) and a release.
    void Drag(std::initializer_list<POINT> points)
    {
        AdvanceClock(1000);
        const POINT* p = points.begin();
        MouseDown(*p);
        PumpUntilIdle();
        for (++p; p != points.end(); ++p) {
            MouseMove(*p);
            PumpUntilIdle();
        }
        MouseUp(*(points.end() - 1));
        PumpUntilIdle();
    }
    void Key(int key, int modifier = 0)
    {
        if (modifier)
            KeyDown(modifier);
        PressKey(key);
        if (modifier)
            KeyUp(modifier);
        PumpUntilIdle();
    }
    int VPos() const { return m_grid->GetScrollPos32(SB_VERT); }
    int HPos() const { return m_grid->GetScrollPos32(SB_HORZ); }

    GridHost m_host;
    std::unique_ptr<CThemeGrid> m_grid;
};

} // namespace grid::testing
