/*
 * Paints a window many times so that the MFC layer creates temporary wrappers for handles it has
 * no objects for, then checks that clearing them leaves none. CBusyPanel's handlers produce the
 * wrappers while painting, and Temporaries sums the window, device context and GDI object counts.
 * The test runs once for OnIdle and once for ExitInstance, since either must empty the maps.
 */
#include "AfxTestSupport.h"

namespace morvel::afxtest {
namespace {

// A panel that paints the way skinned windows do: a CDC from OnEraseBkgnd, a colour for its
// static child from OnCtlColor, fonts and pens selected in OnPaint. Each hands out temporaries.
class CBusyPanel : public CWnd {
public:
    CBusyPanel()
    {
        m_font.CreatePointFont(90, L"MS Shell Dlg");
        m_pen.CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(240, 240, 240));
        return TRUE;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT)
    {
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        // The previous font and pen come back as pointers to wrappers, which may be temporary, so
        // they are put back within this same handler and not stored.
        CFont* oldFont = dc.SelectObject(&m_font);
        CPen* oldPen = dc.SelectObject(&m_pen);
        dc.MoveTo(0, 0);
        dc.LineTo(50, 50);
        dc.TextOut(2, 2, L"busy");
        dc.SelectObject(oldPen);
        dc.SelectObject(oldFont);
    }

    CFont m_font;
    CPen m_pen;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBusyPanel, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

size_t Temporaries()
{
    return CWnd::TemporaryCount() + CDC::TemporaryCount() + CGdiObject::TemporaryCount();
}

struct ClearingCase {
    const char* name;
    void (*clear)(CWinThread& thread);
};

TEST_F(AfxTest, IdleAndExitFreeEveryTemporaryWrapper)
{
    const ClearingCase cases[] = {
        { "OnIdle", [](CWinThread& thread) { thread.OnIdle(0); } },
        { "ExitInstance", [](CWinThread& thread) { thread.ExitInstance(); } },
    };
    for (const ClearingCase& clearing : cases) {
        SCOPED_TRACE(clearing.name);
        CBusyPanel panel;
        ASSERT_TRUE(panel.CreateEx(0, nullptr, L"Panel", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr));
        // Created through the raw API, so no CWnd is bound to it and FromHandle below has to make
        // a temporary one.
        HWND label = CreateWindowExW(0, L"Static", L"label", WS_CHILD | WS_VISIBLE, 10, 60, 80, 20, panel.m_hWnd,
            nullptr, nullptr, nullptr);
        ASSERT_NE(label, nullptr);
        for (int i = 0; i < 50; ++i) {
            // RDW_UPDATENOW paints before the call returns, so each pass runs the handlers instead
            // of merging into one later paint.
            panel.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            CWnd::FromHandle(label)->GetParent();
        }
        PumpUntilIdle();
        // Without these checks the zero expected below could pass merely because nothing had been
        // created.
        ASSERT_GT(CDC::TemporaryCount(), 0u);
        ASSERT_GT(CGdiObject::TemporaryCount(), 0u);
        ASSERT_GT(CWnd::TemporaryCount(), 0u);

        CWinThread thread;
        // The counts fall although this CWinThread object was not the one running when the
        // wrappers were made.
        clearing.clear(thread);
        EXPECT_EQ(Temporaries(), 0u);
        panel.DestroyWindow();
    }
}

} // namespace
} // namespace morvel::afxtest
