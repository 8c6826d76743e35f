// The open combo editor of a choice column as the screen shows it: the grid's window with the
// combo over its cell and the drop-down list, which reaches past the grid's bottom edge, drawn
// where it lies. Compared with the committed PNG; MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "BaseCombo.h"
#include "GridHost.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using grid::testing::GridHost;

class GridComboSnapshot : public morvel::PlatformTest {
protected:
    // Every visible top-level window over the box `area` (screen coordinates), lower windows first.
    static cairo_surface_t* Compose(const RECT& area, std::initializer_list<HWND> windows)
    {
        // The surface starts white, which remains wherever no window lies. Windows are copied in
        // the given order, so a later one covers an earlier one. The caller must destroy the
        // returned surface.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.right - area.left, area.bottom - area.top);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo has to finish its drawing before the pixels are written directly, and must be told
        // of the change afterwards with mark_dirty.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (HWND hwnd : windows) {
            RECT r;
            ::GetWindowRect(hwnd, &r);
            const auto image = morvel::gdi::PresentedPixels(hwnd);
            for (int y = 0; y < image.height; ++y) {
                // Turns a window row into a picture row: with the window's top at 160 and the
                // area's at 40, row 5 goes to 125. Rows and columns outside the area are skipped,
                // so a window that sticks out is clipped.
                const int sy = r.top + y - area.top;
                if (sy < 0 || sy >= area.bottom - area.top)
                    continue;
                // The stride counts bytes, so the offset is added before the cast to pixels.
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(sy) * static_cast<size_t>(stride));
                for (int x = 0; x < image.width; ++x) {
                    const int sx = r.left + x - area.left;
                    if (sx >= 0 && sx < area.right - area.left)
                        row[sx] = image.pixels[static_cast<size_t>(y) * image.width + x] | 0xFF000000u;
                }
            }
        }
        cairo_surface_mark_dirty(surface);
        return surface;
    }
};

TEST_F(GridComboSnapshot, OpenComboEditorLooksAsCommitted)
{
    GridHost host;
    ASSERT_TRUE(host.CreateAt({ 40, 40, 400, 210 }));
    CThemeGrid grid;
    ASSERT_TRUE(grid.Create(0x50810000, CRect(10, 10, 350, 130), &host, 91));
    grid.SetRowCount(6);
    grid.SetColCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    grid.SetCellWidth(80);
    grid.SetColumnWidth(0, 30);
    const wchar_t* colours[] = { L"Red", L"Green", L"Blue", L"Very long colour name", L"Yellow" };
    // The long name makes the list wider than the 80-pixel cell, which is checked below.
    grid.SetColChoices(2, colours, 5);
    for (int col = 1; col < 4; ++col)
        grid.SetCellText(0, col, CString(L"Col ") + CString(std::to_wstring(col)));
    // The remainder picks from the first three names: rows 1 to 5 read Green, Blue, Red, Green,
    // Blue, so the edited row 4 holds Green.
    for (int row = 1; row < 6; ++row) {
        grid.SetCellText(row, 0, CString(std::to_wstring(row)));
        grid.SetCellText(row, 1, CString(L"item ") + CString(std::to_wstring(row)));
        grid.SetCellText(row, 2, colours[row % 3]);
    }
    grid.UpdateScrollBars();
    PumpUntilIdle();
    grid.SetFocus();
    grid.SetCurrentCell(4, 2);
    grid.BeginCellEdit(4, 2, VK_LBUTTON);
    // The cast also checks the kind of editor: a choice column must open a combo, and another
    // control or none gives null.
    auto* combo = dynamic_cast<CBaseCombo*>(CWnd::FromHandle(::GetDlgItem(grid.GetSafeHwnd(), CThemeGrid::kEditorId)));
    ASSERT_NE(combo, nullptr);
    combo->ShowDropDown(TRUE);
    PumpUntilIdle();

    // The list: found among the top-level windows, wider than the cell, past the grid's bottom.
    HWND list = nullptr;
    ::EnumWindows([](HWND hwnd, LPARAM out) -> BOOL {
        // The list is a top-level window and not a child of the grid, so it is found by its class
        // name. The lambda captures nothing, as a Windows callback requires, and returns its find
        // through the LPARAM.
        wchar_t name[32] {};
        ::GetClassNameW(hwnd, name, 32);
        if (std::wstring(name) == L"ComboLBox" && ::IsWindowVisible(hwnd))
            *reinterpret_cast<HWND*>(out) = hwnd;
        // The search goes on after a match, so the last visible list found is the one used.
        return TRUE;
    }, reinterpret_cast<LPARAM>(&list));
    ASSERT_NE(list, nullptr);
    RECT drop, gridRect, cell;
    ::GetWindowRect(list, &drop);
    ::GetWindowRect(grid.GetSafeHwnd(), &gridRect);
    CRect cellRect;
    grid.GetCellRect(4, 2, &cellRect);
    cell = cellRect;
    EXPECT_GT(drop.bottom, gridRect.bottom);
    EXPECT_GT(drop.right - drop.left, cell.right - cell.left);
    // The focus must be on the combo's inner control, not on the grid or the list.
    EXPECT_EQ(::GetFocus(), ::GetDlgItem(combo->GetSafeHwnd(), 1001));

    RECT area;
    ::GetWindowRect(host.GetSafeHwnd(), &area);
    // Stretches the picture to the right and down, with 10 pixels to spare, so that the part of
    // the list outside the host is not cut off.
    area.bottom = std::max(area.bottom, drop.bottom + 10);
    area.right = std::max(area.right, drop.right + 10);
    cairo_surface_t* actual = Compose(area, { host.GetSafeHwnd(), list });
    const std::string path = std::string(GRID_EXPECTED_DIR) + "/grid_combo_editor.png";
    // Only the presence of the variable counts, not its value. GTEST_SKIP leaves the test at once,
    // so the surface and the windows are released before it.
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        ASSERT_EQ(cairo_surface_write_to_png(actual, path.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(actual);
        grid.DestroyWindow();
        host.DestroyWindow();
        GTEST_SKIP() << "snapshot rewritten: " << path;
    }
    // Cairo returns a surface even for a missing or broken file, so the status is checked rather
    // than the pointer.
    cairo_surface_t* expected = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << path;
    const int width = cairo_image_surface_get_width(actual), height = cairo_image_surface_get_height(actual);
    EXPECT_EQ(cairo_image_surface_get_width(expected), width);
    EXPECT_EQ(cairo_image_surface_get_height(expected), height);
    int different = 0;
    // Pixels are compared only when the sizes agree; otherwise the loops would read past the
    // smaller picture.
    if (cairo_image_surface_get_width(expected) == width && cairo_image_surface_get_height(expected) == height) {
        cairo_surface_flush(expected);
        for (int y = 0; y < height; ++y) {
            // Each picture uses its own stride, as the two may pad their rows differently.
            const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(actual) + y * cairo_image_surface_get_stride(actual));
            const auto* e = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(expected) + y * cairo_image_surface_get_stride(expected));
            // The top byte is masked out because it carries no colour in an RGB24 picture. Each
            // pixel that differs at all adds one, with no tolerance.
            for (int x = 0; x < width; ++x)
                different += (a[x] & 0xFFFFFF) != (e[x] & 0xFFFFFF);
        }
    }
    const std::string saved = ::testing::TempDir() + "grid_combo_editor_actual.png";
    // Saved only on a mismatch, so it can be looked at beside the committed picture.
    if (different != 0)
        cairo_surface_write_to_png(actual, saved.c_str());
    EXPECT_EQ(different, 0) << "actual picture saved as " << saved;
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
    grid.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
