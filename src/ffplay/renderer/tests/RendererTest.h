// A channel window with its renderer, on the headless screen.
#pragma once

#include <vector>

#include "D3D9RenderImpl.h"
#include "ScreenSize.h"
#include "testing/PlatformTest.h"

namespace morvel::testing {

class RendererTest : public PlatformTest {
protected:
    // A window of clientWidth x clientHeight and a renderer whose surfaces have the screen's size.
    void Open(D3DFORMAT format, int surfaceWidth, int surfaceHeight, int clientWidth, int clientHeight);
    void TearDown() override;

    // A packed A8R8G8B8 picture, one colour per pixel from `color(x, y)`.
    template <typename Color>
    static std::vector<uint32_t> Picture(int width, int height, Color color)
    {
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * width + x] = 0xFF000000 | color(x, y);
        return pixels;
    }
    HRESULT UploadPicture(int index, std::vector<uint32_t>& pixels, int width, int height);
    // A 4:2:0 picture of one colour.
    HRESULT UploadYuv(int index, int width, int height, BYTE y, BYTE u, BYTE v);

    uint32_t Shown(int x, int y) { return PixelAt(m_window, x, y) & 0xFFFFFF; }

    HWND m_window { nullptr };
    std::unique_ptr<D3D9RenderImpl> m_renderer;
};

} // namespace morvel::testing
