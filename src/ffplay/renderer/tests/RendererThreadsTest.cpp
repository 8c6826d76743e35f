#include <atomic>
#include <thread>

#include "RendererTest.h"

namespace morvel::testing {
namespace {

// The four threads that reach a renderer, all at once: the decoder uploads, the event loop displays
// and changes the geometry, the UI thread captures, redisplays and edits overlays, the magnifier
// captures rectangles. The sanitizer builds watch for races; the results must stay well formed.
class RendererThreads : public RendererTest { };

TEST_F(RendererThreads, UploadsDisplaysCapturesAndOverlaysRunTogether)
{
    constexpr int W = 320, H = 180, kRounds = 150;
    Open(D3DFMT_YV12, 384, 216, 160, 90);
    m_renderer->SetVideoRect(0, 0, W, H);
    std::atomic<bool> failed { false };
    auto expect = [&](bool ok) {
        if (!ok)
            failed = true;
    };

    std::thread decoder([&] {
        for (int i = 0; i < kRounds; ++i)
            expect(UploadYuv(i % 2, W, H, BYTE(16 + i % 200), 128, 128) == S_OK);
    });
    std::thread eventLoop([&] {
        for (int i = 0; i < kRounds; ++i) {
            expect(SUCCEEDED(m_renderer->DisplaySurface(i % 2)));
            m_renderer->SetVideoRect(0, 0, W - (i % 3) * 2, H);
            if (i % 10 == 0)
                m_renderer->SetMirror(W, H);
            else if (i % 10 == 5)
                m_renderer->ResetTransform(W, H);
        }
    });
    std::thread ui([&] {
        std::vector<BYTE> frame(size_t(W) * H * 4);
        for (int i = 0; i < kRounds; ++i) {
            int width = W, height = H, stride = 0;
            HRESULT hr = m_renderer->CaptureVideoFrame(frame.data(), &width, &height, &stride);
            expect(hr == S_OK || hr == 1);
            m_renderer->AddRectangle(1, RECT { 10, 10, 100, 60 }, 6.0f, 0xFFFFFF, 0xFF);
            m_renderer->AddText(2, L"12:00", 4, 4, 200, 40, 16, 0xFFFF00, L"DejaVu Sans", 0xC0);
            expect(SUCCEEDED(m_renderer->Redisplay()));
            m_renderer->RemoveOverlay(1);
            if (i % 50 == 49)
                m_renderer->ClearSurfaces();
        }
    });
    std::thread magnifier([&] {
        std::vector<BYTE> region(300 * 300 * 3);
        for (int i = 0; i < kRounds; ++i) {
            int width = 300, height = 300, stride = 0;
            HRESULT hr = m_renderer->CaptureRect(region.data(), i - 50, i, &width, &height, &stride);
            expect(hr == S_OK || hr == 1);
        }
    });
    for (auto* thread : { &decoder, &eventLoop, &ui, &magnifier })
        thread->join();
    EXPECT_FALSE(failed.load());
    m_renderer->RemoveAllOverlays();
}

} // namespace
} // namespace morvel::testing
