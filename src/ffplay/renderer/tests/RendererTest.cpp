/*
 * Builds a real window and a D3D9RenderImpl on it, and feeds the renderer pictures from memory.
 * Open must run before the upload helpers, which use m_renderer unchecked. TearDown also copes
 * with a test that never opened a window.
 */
#include "RendererTest.h"

namespace morvel::testing {

void RendererTest::Open(D3DFORMAT format, int surfaceWidth, int surfaceHeight, int clientWidth, int clientHeight)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = L"ChannelTestWindow";
    // A second Open in the same process finds the class already registered; this call then fails
    // and the window uses the existing class.
    RegisterClassW(&windowClass);
    m_window = CreateWindowExW(0, L"ChannelTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, clientWidth, clientHeight,
        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    PumpUntilIdle();
    g_screen_cx = surfaceWidth;
    g_screen_cy = surfaceHeight;
    m_renderer = std::make_unique<D3D9RenderImpl>();
    ASSERT_EQ(m_renderer->Initialize(m_window, 1), S_OK);
    ASSERT_EQ(m_renderer->CreateVideoSurface(surfaceWidth, surfaceHeight, format), S_OK);
    m_renderer->SetFillWindow(1);
}

void RendererTest::TearDown()
{
    // The renderer goes first, since it was initialised on this window.
    m_renderer.reset();
    if (m_window)
        DestroyWindow(m_window);
    PlatformTest::TearDown();
}

HRESULT RendererTest::UploadPicture(int index, std::vector<uint32_t>& pixels, int width, int height)
{
    return m_renderer->UploadRGB(index, reinterpret_cast<BYTE*>(pixels.data()), nullptr, nullptr, width, height);
}

HRESULT RendererTest::UploadYuv(int index, int width, int height, BYTE y, BYTE u, BYTE v)
{
    // Chroma is halved both ways: 320x180 luma needs two planes of 160 * 90 = 14400 bytes. Odd
    // sizes round down.
    std::vector<BYTE> luma(size_t(width) * height, y), cb(size_t(width / 2) * (height / 2), u),
        cr(size_t(width / 2) * (height / 2), v);
    const int lineSizes[3] = { width, width / 2, width / 2 };
    return m_renderer->UploadYUV(index, luma.data(), cb.data(), cr.data(), width, height, lineSizes);
}

} // namespace morvel::testing
