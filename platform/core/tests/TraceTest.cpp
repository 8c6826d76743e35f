/*
 * Checks trace output by holding a TraceCapture while messages are sent and comparing its
 * collected text. The tests cover the location prefix, the macro that fills in file and line,
 * nested captures, and lines sent from several threads at once.
 */
#include "core/CString.h"
#include "core/Trace.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Trace, LocatedMessagesCarryThePrefix)
{
    morvel::TraceCapture capture;
    morvel::TraceAt("ThemeClass\\ThemeDialog", 88, "CThemeDialog::SetBackImageOnFocus", true,
        L"Load picture failed: %s [%s]\n", CString(L"a.bmp"), L"Main");
    // A narrow format ends up in the same wide text, and a false error flag drops the *ERR* mark.
    morvel::TraceAt("D3D9RenderImpl.cpp", 300, "D3D9RenderImpl::CaptureVideoFrame", false, "OffsetRect %d, %d\n", 4, -2);
    TRACE(L"selected path = %s\n", L"/media/\uD55C");
    TRACE("plain\n");
    EXPECT_EQ(capture.text(),
        L"ThemeClass\\ThemeDialog (88) : <CThemeDialog::SetBackImageOnFocus>*ERR* Load picture failed: a.bmp [Main]\n"
        L"D3D9RenderImpl.cpp (300) : <D3D9RenderImpl::CaptureVideoFrame> OffsetRect 4, -2\n"
        L"selected path = /media/\uD55C\n"
        L"plain\n");
}

TEST(Trace, MacrosUseTheCallersLocation)
{
    morvel::TraceCapture capture;
    // The macro call must stay on the very next line, or the expected number is wrong.
    int line = __LINE__ + 1;
    TRACE_ERR_AT("C::F", L"x=%d\n", 1);
    std::wstring expected = morvel::FormatString(L"%hs (%d) : <C::F>*ERR* x=1\n", __FILE__, line);
    EXPECT_EQ(capture.text(), expected);
}

TEST(Trace, CapturesNestAndKeepLinesWhole)
{
    morvel::TraceCapture outer;
    {
        morvel::TraceCapture inner;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 100; ++i)
                    morvel::TraceAt("f", t, "g", false, L"%d\n", i);
            });
        // All writers must finish before the text is read, or the count could fall short of 4 ×
        // 100 = 400.
        for (auto& thread : threads)
            thread.join();
        std::wstring text = inner.text();
        size_t lines = 0;
        // Walks from newline to newline. A message broken up by another thread would leave a line
        // that does not start with "f (".
        for (size_t at = 0, end; (end = text.find(L'\n', at)) != std::wstring::npos; at = end + 1, ++lines)
            EXPECT_EQ(text.compare(at, 3, L"f ("), 0);
        EXPECT_EQ(lines, 400u);
    }
    TRACE(L"after\n");
    // The inner capture took the threads' messages, so the outer one holds only what came after it
    // ended.
    EXPECT_EQ(outer.text(), L"after\n");
}

} // namespace
