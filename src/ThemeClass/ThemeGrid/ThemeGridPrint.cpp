// Printing the grid: pages of rows under a header, the fixed rows repeated on every page, and a
// footer with the page number and the time.
#include "ThemeGrid.h"

#include <ctime>
#include <cwchar>

namespace {

constexpr UINT kAppTitleId = 0xE000;
// PrintBegin measures this mixed-case sample to get an average character width, from which the
// page margins follow.
constexpr wchar_t kMeasureText[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

// Without the string resource the title is empty: StartDoc then gets an empty document name and
// PrintPageHeader draws no title.
CString AppTitle()
{
    CString title;
    if (!title.LoadString(kAppTitleId))
        title.Empty();
    return title;
}

// "%c" is the locale's own form of date and time. The footer calls this once per page, so a long
// job can show different times on its pages.
CString LocalTimeText()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    wchar_t text[128] = {};
    std::wcsftime(text, 128, L"%c", &local);
    return text;
}

} // namespace

void CThemeGrid::PrintGrid()
{
    // The dialog offers neither a selection nor a page range, since PrintTo works out its own
    // pages. With PD_USEDEVMODECOPIESANDCOLLATE copies are left to the driver, so the page loop
    // runs once per job.
    CPrintDialog dialog(FALSE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE | PD_HIDEPRINTTOFILE, GetParent());
    if (dialog.DoModal() != IDOK)
        return;
    CDC dc;
    // The caller owns the DC from GetPrinterDC, which is why it is deleted below. If there is
    // none, PrintTo stops at its handle test.
    dc.Attach(dialog.GetPrinterDC());
    PrintTo(&dc);
    dc.DeleteDC();
}

// Runs one print job. The flag ok carries the first failure through the steps: it ends the page
// loop, turns EndDoc into AbortDoc and becomes the return value. PrintBegin must come before the
// pages, because PrintPage reads the font, scale and page breaks it leaves in the members.
BOOL CThemeGrid::PrintTo(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return FALSE;
    dc->m_bPrinting = TRUE;
    const CString title = AppTitle();
    bool ok = dc->StartDoc(title) > 0;
    if (!ok)
        AfxMessageBox(L"The printer could not start the document.", MB_OK | MB_ICONEXCLAMATION);

    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    if (ok)
        PrintBegin(dc, &info);
    // PrintBegin clears m_bContinuePrinting when the header, footer and fixed rows use up the page
    // height. The document has already been started, so it is aborted below.
    if (ok && !info.m_bContinuePrinting) {
        ok = false;
        AfxMessageBox(L"The grid cannot be printed: its header rows leave no room for rows on the page.", MB_OK | MB_ICONEXCLAMATION);
    }
    for (UINT page = info.GetFromPage(); ok && page <= info.GetToPage(); ++page) {
        ok = dc->StartPage() > 0;
        if (!ok)
            break;
        info.m_nCurPage = page;
        PrintPage(dc, &info);
        ok = dc->EndPage() > 0;
    }
    // Called after a failure as well, so that the print font is released either way.
    PrintEnd(dc, &info);
    if (ok)
        ok = dc->EndDoc() > 0;
    else
        dc->AbortDoc();
    return ok ? TRUE : FALSE;
}

void CThemeGrid::PrintBegin(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    LOGFONTW logfont {};
    // A negative height asks for the height of the characters without their internal leading.
    // PrintPage later scales these units, so the printed size depends on the width of the grid.
    logfont.lfHeight = -9;
    logfont.lfWeight = FW_NORMAL;
    logfont.lfCharSet = DEFAULT_CHARSET;
    logfont.lfOutPrecision = OUT_CHARACTER_PRECIS;
    logfont.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    logfont.lfQuality = DEFAULT_QUALITY;
    logfont.lfPitchAndFamily = DEFAULT_PITCH;
    wcscpy_s(logfont.lfFaceName, LF_FACESIZE, L"Times New Roman");
    // A font left from an earlier print must go first, since the new one is attached to the same
    // object.
    m_PrintFont.DeleteObject();
    m_PrintFont.CreateFontIndirect(&logfont);
    CFont* old = dc->SelectObject(&m_PrintFont);

    // An average rounded down by the integer division, good enough for margins but not the width
    // of any particular letter.
    const CSize extent = dc->GetTextExtent(kMeasureText, 52);
    m_nPrintCharWidth = extent.cx / 52;
    m_nPrintCharHeight = extent.cy;
    m_PrinterPageSize = CSize(dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // The logical page is the grid's width plus four character widths on either side, so all
    // columns fit across one sheet and a wider grid prints smaller. With a grid of 760 units and
    // characters 5 wide it is 800 units.
    m_nLogicalPageWidth = GetVirtualWidth() + 8 * m_nPrintCharWidth;
    // The same ratio as the sheet keeps the scale equal in both directions: 800 units on a sheet
    // of 4000 by 6000 pixels give a height of 1200. A width of zero gives 0 here, and the test on
    // the body height then refuses to print.
    m_nLogicalPageHeight = m_PrinterPageSize.cx > 0 ? MulDiv(m_nLogicalPageWidth, m_PrinterPageSize.cy, m_PrinterPageSize.cx) : 0;
    // Three character heights go to the header with its gap, three to the footer with its gap.
    // With a page of 1200, characters 10 high and fixed rows of 40 the body is 1200 - 60 - 40 =
    // 1100.
    m_nPageBodyHeight = m_nLogicalPageHeight - 6 * m_nPrintCharHeight - GetFixedRowHeight();
    dc->SelectObject(old);

    // Rows fill a page while their heights sum to no more than the body; a row taller than
    // the body has a page of its own. A grid without rows below its header gets one page.
    m_PrintPageRows.clear();
    if (m_nPageBodyHeight <= 0) {
        info->m_bContinuePrinting = FALSE;
        info->SetMaxPage(0);
        return;
    }
    // Kept in 64 bits so that adding a row height cannot overflow.
    long long used = 0;
    for (int row = m_nFixedRows; row < m_nRows; ++row) {
        const int height = GetRowHeight(row);
        // Each entry is the first row of a page. The test used > 0 stops a tall row from breaking
        // again on a page that is still empty. With no fixed rows, a body of 100 and rows of 40,
        // 40, 40, 250 and 20, the pages start at rows 0, 2, 3 and 4.
        if (m_PrintPageRows.empty() || (used > 0 && used + height > m_nPageBodyHeight)) {
            m_PrintPageRows.push_back(row);
            used = 0;
        }
        used += height;
    }
    info->SetMinPage(1);
    info->SetMaxPage(static_cast<UINT>(std::max<size_t>(m_PrintPageRows.size(), 1)));
    info->m_nCurPage = 1;
}

// Draws the lines for one printed cell: m_nGridLines 1 gives horizontal lines, 2 vertical ones and
// 3 both. A cell draws its bottom and right edges; the left edge is added for column 0 and the top
// edge when topEdge is set, so neighbours do not draw the same line twice.
void CThemeGrid::PrintCellLines(CDC* dc, int col, const CRect& rect, bool topEdge, bool extendUp)
{
    if (m_nGridLines == 1 || m_nGridLines == 3) {
        // The rectangles passed in end one unit before the next cell starts. If column 0 is 40
        // wide its right edge is at 39 and column 1 starts at 40, so the line starts at 39 to join
        // up.
        const int left = col == 0 ? rect.left : rect.left - 1;
        dc->MoveTo(left, rect.bottom);
        dc->LineTo(rect.right, rect.bottom);
        if (topEdge) {
            dc->MoveTo(left, rect.top);
            dc->LineTo(rect.right, rect.top);
        }
    }
    if (m_nGridLines == 2 || m_nGridLines == 3) {
        // LineTo leaves out its end point, and the row above ended one unit higher; starting at
        // top - 1 closes that gap.
        dc->MoveTo(rect.right, extendUp ? rect.top - 1 : rect.top);
        dc->LineTo(rect.right, rect.bottom);
        if (col == 0) {
            dc->MoveTo(rect.left, rect.top);
            dc->LineTo(rect.left, rect.bottom);
        }
    }
}

// Draws one page in four bands: header, fixed rows, body and footer. The window origin is moved
// before each band, so each one draws from y = 0 and need not know where it lies on the sheet.
void CThemeGrid::PrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    CFont* old = dc->SelectObject(&m_PrintFont);
    // The mapping mode has to come first, because fixed modes such as MM_TEXT ignore the extents
    // set next.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(m_nLogicalPageWidth, m_nLogicalPageHeight);
    dc->SetViewportExt(m_PrinterPageSize.cx, m_PrinterPageSize.cy);
    // A negative origin moves the drawing right: logical x = 0 lands four character widths from
    // the left edge.
    dc->SetWindowOrg(-4 * m_nPrintCharWidth, 0);

    info->m_rectDraw.SetRect(0, 0, m_nLogicalPageWidth - 8 * m_nPrintCharWidth, 2 * m_nPrintCharHeight);
    PrintPageHeader(dc, info);
    dc->SetWindowOrg(-4 * m_nPrintCharWidth, -3 * m_nPrintCharHeight);

    info->m_rectDraw.bottom = GetFixedRowHeight();
    PrintFixedRows(dc, info);
    dc->SetWindowOrg(-4 * m_nPrintCharWidth, -3 * m_nPrintCharHeight - GetFixedRowHeight());

    // Page numbers start at 1 and the break list at 0. Page number 0, or the single page of a grid
    // without rows, fails the next test and prints no body.
    const size_t page = info->m_nCurPage >= 1 ? info->m_nCurPage - 1 : m_PrintPageRows.size();
    if (page < m_PrintPageRows.size()) {
        const int first = m_PrintPageRows[page];
        const int end = page + 1 < m_PrintPageRows.size() ? m_PrintPageRows[page + 1] : m_nRows;
        // Saved so that the clip set for the body is gone again before the footer is drawn.
        const int saved = dc->SaveDC();
        // A row taller than the body is cut at the body's bottom.
        dc->IntersectClipRect(-1, -1, GetVirtualWidth() + 1, m_nPageBodyHeight + 1);
        int top = 0;
        for (int row = first; row < end; ++row) {
            const int height = GetRowHeight(row);
            int left = 0;
            for (int col = 0; col < m_nCols; ++col) {
                const int width = GetColumnWidth(col);
                const CRect rect(left, top, left + width - 1, top + height - 1);
                // Fixed columns in these rows also go through PaintNormalCell; PaintFixedCell is
                // used just for the fixed rows.
                PaintNormalCell(dc, row, col, rect);
                PrintCellLines(dc, col, rect, row == first, row != first);
                left += width;
            }
            top += height;
        }
        dc->RestoreDC(saved);
    }

    info->m_rectDraw.SetRect(0, 0, m_nLogicalPageWidth - 8 * m_nPrintCharWidth, 2 * m_nPrintCharHeight);
    // Puts y = 0 two character heights above the end of the page: with a height of 1200 and
    // characters 10 high the origin is -1180, and the footer takes the last 20 units.
    dc->SetWindowOrg(-4 * m_nPrintCharWidth, 2 * m_nPrintCharHeight - m_nLogicalPageHeight);
    PrintPageFooter(dc, info);
    dc->SetWindowOrg(0, 0);
    dc->SelectObject(old);
}

// Repeats the fixed rows at the top of a page, from y = 0 of the origin PrintPage has set.
void CThemeGrid::PrintFixedRows(CDC* dc, CPrintInfo*)
{
    CFont* old = dc->SelectObject(&m_PrintFont);
    int top = 0;
    for (int row = 0; row < m_nFixedRows; ++row) {
        const int height = GetRowHeight(row);
        int left = 0;
        for (int col = 0; col < m_nCols; ++col) {
            const int width = GetColumnWidth(col);
            const CRect rect(left, top, left + width - 1, top + height - 1);
            PaintFixedCell(dc, row, col, rect);
            PrintCellLines(dc, col, rect, row == 0, row != 0);
            left += width;
        }
        top += height;
    }
    dc->SelectObject(old);
}

void CThemeGrid::PrintPageHeader(CDC* dc, CPrintInfo* info)
{
    CRect rect = info->m_rectDraw;
    LOGFONTW logfont {};
    m_PrintFont.GetLogFont(&logfont);
    logfont.lfWeight = FW_BOLD;
    // The bold font is local, so the old font must be selected again before the method ends and
    // the object is destroyed.
    CFont bold;
    bold.CreateFontIndirect(&logfont);
    CFont* old = dc->SelectObject(&bold);
    dc->SetTextColor(RGB(0, 0, 0));
    const int mode = dc->SetBkMode(TRANSPARENT);

    const CString title = AppTitle();
    if (!title.IsEmpty())
        dc->DrawText(title, rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Walks up the parents and centres the first window text that is not empty, so a parent
    // without a caption is passed over.
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
        CString caption;
        parent->GetWindowText(caption);
        if (!caption.IsEmpty()) {
            dc->DrawText(caption, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            break;
        }
    }
    dc->SetBkMode(mode);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.right, rect.bottom);
    dc->SelectObject(oldPen);
    dc->SelectObject(old);
}

void CThemeGrid::PrintPageFooter(CDC* dc, CPrintInfo* info)
{
    CRect rect = info->m_rectDraw;
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    LOGFONTW logfont {};
    m_PrintFont.GetLogFont(&logfont);
    logfont.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&logfont);
    CFont* old = dc->SelectObject(&bold);
    dc->SetTextColor(RGB(0, 0, 0));
    const int mode = dc->SetBkMode(TRANSPARENT);
    // The line above was drawn at the unmoved top; the text moves down half a character height to
    // stand clear of it.
    rect.OffsetRect(0, m_nPrintCharHeight / 2);
    CString page;
    page.Format(L"Page %d of %d", info->m_nCurPage, info->GetMaxPage());
    dc->DrawText(page, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    dc->DrawText(LocalTimeText(), rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

void CThemeGrid::PrintEnd(CDC*, CPrintInfo*)
{
    m_PrintFont.DeleteObject();
}
