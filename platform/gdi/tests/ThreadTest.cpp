/*
 * Checks that one piece of GDI drawing gives the same pixels whether a thread runs it alone or
 * four run it at once. A lambda draws text and a line into a memory canvas and copies the pixels
 * out. A first call on the test's own thread makes the reference; the workers then fill a vector
 * each, and the comparison waits until they have all joined.
 */
#include "MemoryCanvas.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using morvel::gdi::testing::MemoryCanvas;

namespace {

// Worker threads (an animated picture, video overlays) draw into their own memory DCs while
// others do the same: the handle tables and the font machinery are shared underneath.
TEST(Threads, MemoryDCsOnSeveralThreadsDrawTheSamePicture)
{
    auto draw = [](std::vector<COLORREF>& out) {
        for (int round = 0; round < 20; ++round) {
            MemoryCanvas canvas(48, 16);
            HFONT font = CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"나눔 고딕");
            HGDIOBJ old = SelectObject(canvas.dc(), font);
            RECT r { 0, 0, 48, 16 };
            DrawText(canvas.dc(), L"재생 42%", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
            HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
            MoveToEx(canvas.dc(), 0, 15, nullptr);
            LineTo(canvas.dc(), 47, 15);
            // The previous objects go back into the DC first, since GDI must not be asked to
            // delete a pen or font that is still selected.
            SelectObject(canvas.dc(), oldPen);
            DeleteObject(pen);
            SelectObject(canvas.dc(), old);
            DeleteObject(font);
            // Emptied each round, so the comparison sees only the 48 * 16 = 768 pixels of the last
            // one.
            out.clear();
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 48; ++x)
                    out.push_back(canvas.At(x, y));
            }
        }
    };
    std::vector<COLORREF> reference;
    draw(reference);
    std::vector<std::vector<COLORREF>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back(draw, std::ref(result));
    for (auto& t : threads)
        t.join();
    for (const auto& result : results)
        EXPECT_EQ(result, reference);
}

} // namespace
