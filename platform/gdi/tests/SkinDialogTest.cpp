// The demo dialog again, this time the way the program's own windows are written: a CDialog
// from a template, its background painted in OnEraseBkgnd through a memory DC, template
// buttons subclassed into owner-painted image-strip buttons, a colour-keyed layered window.
#include "afx/AfxCore.h"
#include "afx/AfxControls.h"
#include "afx/AfxGdi.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"

#include <cairo.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr UINT kSkinDialog = 9301;
constexpr int kPlay = 1001;
// Used twice: TransparentBlt skips this colour in the button strip, and the layered window cuts it
// out of the dialog. Nothing meant to be visible may be painted in it.
constexpr COLORREF kKey = RGB(255, 0, 255);

// Defined at namespace scope so that the template exists before a test creates the dialog by its
// id. Both entries are ordinary buttons; OnInitDialog turns them into skinned ones.
const morvel::DialogTemplateRegistration g_skinDialog { { kSkinDialog, { 0, 0, 160, 90 }, WS_POPUP | DS_SETFONT, 0,
    L"MORVEL G-Sensor", { L"MS Shell Dlg", 8 }, {
        { L"재생", kPlay, L"Button", WS_VISIBLE | WS_TABSTOP, { 16, 64, 56, 16 } },
        { L"닫기", IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP, { 88, 64, 56, 16 } },
    } } };

// Four 40 x 20 blocks: normal, hover, pressed, disabled; magenta corners.
void MakeStrip(CBitmap& strip)
{
    const COLORREF faces[4] = { RGB(52, 92, 150), RGB(72, 120, 190), RGB(30, 60, 110), RGB(110, 110, 110) };
    std::vector<uint32_t> bits(160 * 20);
    for (int b = 0; b < 4; ++b) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                // Marks a 2 x 2 square in each corner of a block: x of 0, 1, 38 or 39 together
                // with y of 0, 1, 18 or 19.
                bool corner = (x < 2 || x > 37) && (y < 2 || y > 17);
                // The upper half is 16 lighter in each channel. The largest channel value is 190,
                // which becomes 206, so no addition carries into the neighbouring channel.
                COLORREF c = corner ? kKey : (y < 10 ? faces[b] + 0x101010 : faces[b]);
                // COLORREF keeps red in the low byte, while a 32-bit bitmap pixel keeps blue
                // there, so the channels are repacked. Block b starts at column b * 40; the
                // disabled block starts at 120.
                bits[y * 160 + b * 40 + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        }
    }
    strip.CreateBitmap(160, 20, 1, 32, bits.data());
}

class CSkinButton : public CButton {
public:
    // Not owned. It must be set before the button first paints and must outlive it.
    CBitmap* m_strip { nullptr };

protected:
    // Claims the erasing as done without painting, so the keyed corners that the blit skips go on
    // showing the dialog's background.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CDC source;
        source.CreateCompatibleDC(&dc);
        CBitmap* old = source.SelectObject(m_strip);
        // An enabled button reads the strip from x = 0, a disabled one from 3 * 40 = 120.
        int block = IsWindowEnabled() ? 0 : 3;
        dc.TransparentBlt(0, 0, client.Width(), client.Height(), &source, block * 40, 0, 40, 20, kKey);
        // A bitmap can be selected into one DC at a time, and both buttons share this strip, so it
        // is released before the other one paints.
        source.SelectObject(old);

        CFont font;
        font.CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
        CFont* oldFont = dc.SelectObject(&font);
        CString caption;
        GetWindowText(caption);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(caption, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // Deselects the local font before its destructor deletes it.
        dc.SelectObject(oldFont);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

class CSkinDialog : public CDialog {
public:
    CSkinDialog() : CDialog(kSkinDialog) { }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        MakeStrip(m_strip);
        // The strips are assigned before subclassing, because from then on a paint message reaches
        // CSkinButton::OnPaint, which reads m_strip.
        m_play.m_strip = &m_strip;
        m_close.m_strip = &m_strip;
        m_play.SubclassDlgItem(kPlay, this);
        m_close.SubclassDlgItem(IDCANCEL, this);
        // Puts the disabled face into the picture beside the normal one.
        m_close.EnableWindow(FALSE);
        // The layered style has to be there first, or setting the attributes fails. With
        // LWA_COLORKEY alone the alpha argument of 255 is ignored.
        ModifyStyleEx(0, WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, kKey, 255, LWA_COLORKEY);
        return TRUE;
    }
    // Composes the whole background in an off-screen bitmap and copies it over in one blit, so no
    // half-drawn state shows. Returning TRUE tells the caller that the erasing is done.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect client;
        GetClientRect(&client);
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap buffer;
        // Made compatible with pDC and not with memory, since a new memory DC holds a monochrome
        // bitmap and would yield another one.
        buffer.CreateCompatibleBitmap(pDC, client.Width(), client.Height());
        CBitmap* old = memory.SelectObject(&buffer);
        // Fills everything with the key first. The gradient is then clipped to the rounded region,
        // so the four corners keep the key colour and are cut out of the window.
        memory.FillSolidRect(&client, kKey);

        CRgn rounded;
        rounded.CreateRoundRectRgn(0, 0, client.Width() + 1, client.Height() + 1, 12, 12);
        memory.SelectClipRgn(&rounded);
        // The high byte of each channel counts: the ramp runs from (36, 40, 48) at the top to (8,
        // 10, 14) at the bottom.
        TRIVERTEX v[2] = { { 0, 0, 0x2400, 0x2800, 0x3000, 0 }, { client.right, client.bottom, 0x0800, 0x0A00, 0x0E00, 0 } };
        GRADIENT_RECT mesh { 0, 1 };
        memory.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
        // The DC clipped with a copy of the region, so rounded is still usable for the frame.
        memory.SelectClipRgn(nullptr);
        CBrush frame(RGB(96, 110, 130));
        memory.FrameRgn(&rounded, &frame, 1, 1);

        CFont font;
        font.CreateFont(13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
        CFont* oldFont = memory.SelectObject(&font);
        memory.SetBkMode(TRANSPARENT);
        CString title;
        GetWindowText(title);
        CRect caption(10, 0, client.right - 10, 24);
        // The black copy, one pixel right and down, is drawn first as a shadow; in the other order
        // it would cover the light text.
        memory.SetTextColor(RGB(0, 0, 0));
        memory.DrawText(title, caption + CPoint(1, 1), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        memory.SetTextColor(RGB(235, 240, 250));
        memory.DrawText(title, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        memory.SelectObject(oldFont);

        CPen axis(PS_SOLID, 2, RGB(50, 50, 50));
        CPen* oldPen = memory.SelectObject(&axis);
        memory.MoveTo(10, 80);
        memory.LineTo(client.right - 10, 80);
        memory.SelectObject(oldPen);

        pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        // Takes the buffer out of the DC before both are destroyed.
        memory.SelectObject(old);
        return TRUE;
    }
    // The CPaintDC does the work: beginning to paint sends the erase message that draws the
    // background, and it validates the update region. With an empty body WM_PAINT would keep
    // coming.
    afx_msg void OnPaint() { CPaintDC dc(this); }

    // Declared before the buttons that point to it, so it is destroyed after them.
    CBitmap m_strip;
    CSkinButton m_play;
    CSkinButton m_close;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

const std::string kExpected = std::string(MORVEL_GDI_EXPECTED_DIR) + "/skin_dialog.png";

class SkinDialog : public morvel::PlatformTest { };

// Returns the number of differing pixels, or -1 when the file can't be read or has another size.
// Zero is thus the one result that means a match.
int DifferentPixels(const morvel::gdi::PresentedImage& image, const std::string& path)
{
    cairo_surface_t* expected = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(expected) != image.width
        || cairo_image_surface_get_height(expected) != image.height) {
        // cairo hands back a surface object even on failure, so it is released on this path too.
        cairo_surface_destroy(expected);
        return -1;
    }
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    int stride = cairo_image_surface_get_stride(expected);
    int different = 0;
    for (int y = 0; y < image.height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row address is worked out
        // before the cast to pixels. The presented pixels are packed without padding.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            different += row[x] != image.pixels[static_cast<size_t>(y) * image.width + x];
    }
    cairo_surface_destroy(expected);
    return different;
}

// MORVEL_UPDATE_SNAPSHOTS=1 rewrites the committed picture.
TEST_F(SkinDialog, LooksAsCommittedAndLetsThePointerThroughItsCorners)
{
    CSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kSkinDialog));
    dialog.SetWindowPos(nullptr, 200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
    // Painting happens in response to messages, so there is no finished picture to read before the
    // queue has run dry.
    PumpUntilIdle();

    auto image = morvel::gdi::PresentedPixels(dialog.m_hWnd);
    if (std::getenv("MORVEL_UPDATE_SNAPSHOTS")) {
        ASSERT_TRUE(morvel::gdi::SavePresentedPng(dialog.m_hWnd, kExpected));
    } else {
        int different = DifferentPixels(image, kExpected);
        // Also taken for -1, so a missing or wrongly sized reference still leaves a picture to
        // look at.
        if (different)
            morvel::gdi::SavePresentedPng(dialog.m_hWnd, testing::TempDir() + "skin_dialog_actual.png");
        EXPECT_EQ(different, 0) << "actual picture saved as " << testing::TempDir() << "skin_dialog_actual.png";
    }

    // The top-left corner carries the key colour and lets the pointer through. No other window
    // lies below in this test, so the lookup there gives null. The centre is above the button row
    // and hits the dialog itself.
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_TRUE(morvel::gdi::IsTransparentAt(dialog.m_hWnd, window.TopLeft()));
    EXPECT_EQ(::WindowFromPoint(window.CenterPoint()), dialog.m_hWnd);
    EXPECT_EQ(::WindowFromPoint(window.TopLeft()), nullptr);
    dialog.DestroyWindow();
}

} // namespace
