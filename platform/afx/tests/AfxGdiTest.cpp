/*
 * Checks the GDI wrappers by drawing into memory bitmaps and reading pixels back, and by asking
 * GetObjectType whether a handle is still alive. The second kind pins down ownership: a wrapper
 * from FromHandle leaves its handle alone, while one that created or attached a handle deletes it
 * unless it is detached first. Each test builds its own objects; only the bitmap resource is set
 * up outside them, during static initialisation.
 */
#include "afx/AfxGdi.h"

#include "core/CString.h"
#include "core/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(CDC, MemoryDCWithObjectsSelectedAndRestoredTheMfcWay)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 32, nullptr));
    // Even a fresh memory DC has a bitmap selected, so there is an old one to keep and put back.
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(oldBitmap, nullptr);

    dc.FillSolidRect(0, 0, 8, 4, RGB(10, 20, 30));
    // FillSolidRect fills by way of the background colour and leaves it set on the DC.
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30));
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    EXPECT_EQ(oldPen->m_hObject, GetStockObject(BLACK_PEN));
    dc.MoveTo(0, 1);
    // LineTo leaves out its end point, so a line to x = 8 is needed to paint the last column, 7.
    dc.LineTo(8, 1);
    EXPECT_EQ(dc.GetPixel(7, 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(7, 2), RGB(10, 20, 30));
    // The old objects go back before the locals are destroyed: pen and bitmap die before the DC,
    // and GDI does not delete a bitmap that is still selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBitmap);
}

TEST(CDC, FromHandleWrapsWithoutOwning)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    CDC* wrapper = CDC::FromHandle(hdc);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->GetSafeHdc(), hdc);
    // The same handle gives the same wrapper until the map is cleared. After that the pointer
    // dangles, so the checks below use only hdc.
    EXPECT_EQ(CDC::FromHandle(hdc), wrapper);
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(hdc), static_cast<DWORD>(OBJ_MEMDC)); // still alive
    EXPECT_TRUE(DeleteDC(hdc));
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

TEST(CDC, AttachOwnsDetachGivesBack)
{
    HDC hdc = CreateCompatibleDC(nullptr);
    {
        CDC dc;
        dc.Attach(hdc);
        EXPECT_EQ(dc.Detach(), hdc);
    }
    // Succeeds only if the emptied wrapper did not delete the DC at the end of its scope.
    EXPECT_TRUE(DeleteDC(hdc));
    {
        CDC owner;
        owner.Attach(CreateCompatibleDC(nullptr));
        // Copies the handle without detaching it, so the owner still deletes the DC. GetObjectType
        // then answers 0.
        hdc = owner.m_hDC;
    }
    EXPECT_EQ(GetObjectType(hdc), 0u);
}

TEST(CDC, Draw3dRectColoursTopLeftAndBottomRightEdges)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 3, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 4, 3, RGB(0, 0, 0));
    const COLORREF tl = RGB(255, 255, 255), br = RGB(128, 128, 128);
    // In this 4 by 3 rectangle the top-left colour covers x 0 to 2 of the top row and y 0 to 1 of
    // the left column. The corners (3, 0) and (0, 2) belong to the other colour, and the inside
    // stays untouched.
    dc.Draw3dRect(0, 0, 4, 3, tl, br);
    EXPECT_EQ(dc.GetPixel(0, 0), tl);
    EXPECT_EQ(dc.GetPixel(2, 0), tl);
    EXPECT_EQ(dc.GetPixel(0, 1), tl);
    EXPECT_EQ(dc.GetPixel(3, 0), br);
    EXPECT_EQ(dc.GetPixel(0, 2), br);
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
}

TEST(CGdiObject, DestructorDeletesAndDetachKeeps)
{
    HGDIOBJ kept = nullptr;
    HGDIOBJ deleted = nullptr;
    {
        CBrush a(RGB(1, 2, 3));
        CBrush b(RGB(4, 5, 6));
        // The detached brush outlives its wrapper and must be deleted by hand at the end.
        kept = b.Detach();
        deleted = a.m_hObject;
    }
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(deleted), 0u);
    DeleteObject(kept);
}

TEST(CFont, LogFontRoundTrip)
{
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, L"돋움");
    LOGFONT lf {};
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, 13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(std::wstring(lf.lfFaceName), L"돋움");
}

// A bitmap resource as the resource compiler stores it: a DIB without the file header.
const unsigned char kDib[] = {
    40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    255, 0, 0, 0, 255, 0, 0, 0,
};
// Its constructor registers the bitmap before any test runs, so LoadBitmap can find it by id.
const morvel::ResourceRegistration kDibResource(RT_BITMAP, 31001, kDib, sizeof kDib);

TEST(CBitmap, LoadsBitmapResourcesByIdAndFailsForUnknownOnes)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(31001));
    BITMAP info {};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 255, 0));
    dc.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(31002));
}

TEST(CRgn, CombineThroughTheWrappers)
{
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 4, 4);
    b.CreateRectRgn(2, 2, 6, 6);
    // CombineRgn writes into an existing region, so the target is created empty first.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    // The squares 0 to 4 and 2 to 6 overlap from 2 to 4 on both axes.
    EXPECT_EQ(box, CRect(2, 2, 4, 4));
}

} // namespace
