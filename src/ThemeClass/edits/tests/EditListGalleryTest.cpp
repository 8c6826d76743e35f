// One picture of the themed edits and list controls in their looks, against the committed PNG.
// MORVEL_UPDATE_SNAPSHOTS=1 rewrites it.
#include "ControlHost.h"
#include "ThemeEdit.h"
#include "ThemeListCtrl.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using skin::testing::ControlHost;

// Owns the host window and the controls laid out on it. The helpers fill the vectors and hand out
// plain pointers, which stay valid while the vectors grow because each control has its own
// allocation.
class EditListGallery : public morvel::PlatformTest {
protected:
    // The controls are released while their parent window still exists, then the host window goes,
    // and the platform is torn down last.
    void TearDown() override
    {
        m_edits.clear();
        m_lists.clear();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        PlatformTest::TearDown();
    }

    CThemeEdit* Edit(CRect rect, const wchar_t* text, DWORD style = ES_AUTOHSCROLL)
    {
        auto edit = std::make_unique<CThemeEdit>();
        // The id comes from the number of edits so far, giving 3000, 3001 and so on without
        // clashes. The lists count from 3100 in the same way.
        EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | style, rect, &m_host, 3000 + static_cast<UINT>(m_edits.size())));
        edit->SetText(text);
        m_edits.push_back(std::move(edit));
        return m_edits.back().get();
    }
    CThemeListCtrl* List(CRect rect, int rows)
    {
        auto list = std::make_unique<CThemeListCtrl>();
        EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE, rect, &m_host, 3100 + static_cast<UINT>(m_lists.size())));
        const wchar_t* headings[] = { L"NO", L"NAME", L"CAMERA", L"GO" };
        const int widths[] = { 60, 110, 90, 60 };
        // The columns must exist before the per-column settings and the row texts below refer to
        // them. Columns 2 and 3 are centred.
        for (int c = 0; c < 4; ++c)
            list->InsertColumn(c, headings[c], c >= 2 ? LVCFMT_CENTER : LVCFMT_LEFT, widths[c]);
        list->SetColumnEdit(1);
        list->SetColumnCombo(2, L"전방\n후방");
        list->SetColumnButton(3);
        const wchar_t* names[] = { L"REC_0001.MP4", L"REC_0002.MP4", L"주차 녹화", L"EVENT_17.AVI", L"REC_0005.MP4", L"REC_0006.MP4" };
        // The six names repeat, so in a list of eight rows, row 6 shows the first name again. Rows
        // alternate between the two camera texts.
        for (int r = 0; r < rows; ++r) {
            list->InsertItem(r, std::to_wstring(r + 1).c_str());
            list->SetItemText(r, 1, names[r % 6]);
            list->SetItemText(r, 2, r % 2 ? L"후방" : L"전방");
            list->SetItemText(r, 3, L"Play");
        }
        m_lists.push_back(std::move(list));
        return m_lists.back().get();
    }

    ControlHost m_host;
    std::vector<std::unique_ptr<CThemeEdit>> m_edits;
    std::vector<std::unique_ptr<CThemeListCtrl>> m_lists;
};

// Builds the controls, lets them settle, holds a button cell down and gives one edit the focus,
// then compares the whole host window in that state. Pressing and focusing come last because
// pumped messages or later setup could disturb them.
TEST_F(EditListGallery, EveryLookMatchesTheSnapshot)
{
    ASSERT_TRUE(m_host.CreateAt({ 0, 0, 640, 330 }, RGB(236, 236, 236), L"EditListGalleryHost"));

    // Edits: normal, focused with a selection and the caret, read-only, disabled, thick outline.
    Edit({ 10, 10, 190, 34 }, L"Normal edit");
    CThemeEdit* focused = Edit({ 10, 44, 190, 68 }, L"Focused 블랙박스");
    CThemeEdit* readOnly = Edit({ 10, 78, 190, 102 }, L"Read-only", ES_AUTOHSCROLL | ES_READONLY);
    readOnly->SetBackColor(RGB(240, 240, 240));
    CThemeEdit* disabled = Edit({ 10, 112, 190, 136 }, L"Disabled");
    // Disabling a parent window does not set the disabled state of its child, so the inner edit
    // has to be disabled as well to be drawn that way.
    disabled->EnableWindow(FALSE);
    disabled->GetInnerEdit()->EnableWindow(FALSE);
    CThemeEdit* skinned = Edit({ 10, 146, 190, 176 }, L"Skin colours");
    skinned->SetOutlineThick(3);
    skinned->SetOutlineLTColor(RGB(40, 80, 160));
    skinned->SetOutlineRBColor(RGB(160, 200, 240));
    // The inner edit exists by now, so this rebuilds the brush at once; the outline and font
    // colours are only stored and show at the next paint.
    skinned->SetBackColor(RGB(20, 30, 50));
    skinned->SetFontColor(RGB(250, 220, 120));
    skinned->SetFontSize(16);
    skinned->SetFontBold(1);

    // A list with a two-row header of merged cells and its check box, drawn checks, the
    // selection, a row colour, a cell colour and a pressed button cell.
    CThemeListCtrl* list = List({ 200, 10, 630, 200 }, 8);
    list->SetHeadRowCount(2);
    CHeadCtrl& head = list->GetHeader();
    for (int c = 0; c < 4; ++c)
        head.ClearColumn(c);
    list->SetHeadCellText(0, 0, L"NO");
    // The cells run from the first row and column to the last: 0, 0, 1, 0 joins both rows of
    // column 0, while 0, 1, 0, 2 below joins columns 1 and 2 of the top row above NAME and CAMERA.
    list->MergeHeadCells(0, 0, 1, 0);
    list->SetHeadCellText(0, 1, L"RECORDING");
    list->MergeHeadCells(0, 1, 0, 2);
    list->SetHeadCellText(1, 1, L"NAME");
    list->SetHeadCellText(1, 2, L"CAMERA");
    list->SetHeadCellText(0, 3, L"PLAY\nNOW");
    list->MergeHeadCells(0, 3, 1, 3);
    list->SetCheckBoxOn(1);
    list->SetHeadCheckBoxOn(1);
    list->SetRowCheck(1, TRUE);
    list->SetRowCheck(3, TRUE);
    list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    list->SetRowColor(5, RGB(255, 240, 200));
    list->SetCellColor(3, 1, RGB(200, 0, 0), RGB(255, 255, 160));
    list->SetCellColor(4, 2, RGB(0, 120, 0), 0);

    // A second list with image check boxes.
    CThemeListCtrl* imaged = List({ 200, 210, 630, 320 }, 4);
    // The check strip: unchecked and checked halves, 11 pixels each.
    const std::string file = std::string(::testing::TempDir()) + "gallery_check.png";
    {
        cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 22, 11);
        auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(strip));
        // Cairo gives the stride in bytes; dividing by 4 turns it into 32-bit pixels for the index
        // below, which may exceed the width of 22.
        const int stride = cairo_image_surface_get_stride(strip) / 4;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 22; ++x) {
                // The remainder by 11 frames both halves alike: columns 0, 10, 11 and 21 are
                // edges.
                const bool edge = y == 0 || y == 10 || x % 11 == 0 || x % 11 == 10;
                // Starting at x 13 keeps the mark in the right half, the checked one. At x 15, for
                // instance, the pixel at y 4 is set.
                const bool tick = x >= 13 && x <= 19 && (y == x - 11 || y == 28 - x);
                pixels[y * stride + x] = edge ? 0x1E3C78 : tick ? 0x009600 : 0xE6F0FF;
            }
        // Cairo must be told that the pixels were changed directly, before it reads the surface
        // again for the file.
        cairo_surface_mark_dirty(strip);
        ASSERT_EQ(cairo_surface_write_to_png(strip, file.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(strip);
    }
    ASSERT_TRUE(imaged->SetCheckImage(CString(file.c_str())));
    imaged->SetCheckBoxOn(1);
    imaged->SetRowCheck(0, TRUE);
    imaged->SetRowCheck(2, TRUE);
    imaged->SetHeadColors(RGB(60, 60, 60), RGB(70, 80, 96), RGB(255, 255, 255));
    imaged->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    // Pending layout and paint work is finished first, so the cell rectangle asked for next is the
    // one on screen.
    PumpUntilIdle();

    // Hold a button cell down, then put the focus in the edit with a selection.
    CRect button;
    list->GetSubItemRect(1, 3, LVIR_BOUNDS, button);
    MouseDown(ClientToScreenPoint(list->GetSafeHwnd(), button.CenterPoint().x, button.CenterPoint().y));
    PumpUntilIdle();
    // The point holds the column as x and the row as y, the reverse of the order GetSubItemRect
    // takes.
    ASSERT_EQ(list->GetPressedButtonCell(), CPoint(3, 1));
    list->SetRowCheck(1, TRUE); // the press toggled it
    focused->SetEditFocus(TRUE);
    // Seven characters cover the word "Focused" and leave the Hangul unselected.
    focused->SetSel(0, 7);
    // Several setters above store a value without invalidating, so everything is repainted here,
    // children included, before the picture is taken.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpUntilIdle();

    EXPECT_TRUE(morvel::testing::MatchesSnapshot(m_host.GetSafeHwnd(), std::string(CONTROLS_EXPECTED_DIR) + "/edit_list_gallery.png"));
    // Released only after the comparison, since the picture has to show the button cell pressed.
    MouseUp(ClientToScreenPoint(list->GetSafeHwnd(), button.CenterPoint().x, button.CenterPoint().y));
}

} // namespace
