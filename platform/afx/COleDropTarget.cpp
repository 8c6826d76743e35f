/*
 * Connects a window's drag events to the overridable handlers of a drop target. Register gives the
 * window manager a raw pointer to a Sink, which turns each event into a handler call with a client
 * point. DragEnter attaches the data that DragOver then reuses, and DragLeave or Drop releases it.
 */
#include "afx/COleDropTarget.h"

#include "afx/CWnd.h"

// The window manager's view of the target: screen points become client points, and the data
// of the drag over the window stays attached to one data object until it leaves or drops.
class COleDropTarget::Sink final : public morvel::DropSink {
public:
    explicit Sink(COleDropTarget& target) : m_target(target) { }

    DROPEFFECT DragEnter(HWND hwnd, const std::shared_ptr<morvel::DragPayload>& data, DWORD keys, POINT screen) override
    {
        m_data.Attach(data);
        return m_target.OnDragEnter(CWnd::FromHandle(hwnd), &m_data, keys, Client(hwnd, screen));
    }
    DROPEFFECT DragOver(HWND hwnd, DWORD keys, POINT screen) override
    {
        return m_target.OnDragOver(CWnd::FromHandle(hwnd), &m_data, keys, Client(hwnd, screen));
    }
    void DragLeave(HWND hwnd) override
    {
        // The data is released after the handler, so it is still attached while OnDragLeave runs.
        m_target.OnDragLeave(CWnd::FromHandle(hwnd));
        m_data.Release();
    }
    DROPEFFECT Drop(HWND hwnd, const std::shared_ptr<morvel::DragPayload>& data, DROPEFFECT effect, DWORD, POINT screen) override
    {
        // Attaches afresh, so the handler sees the payload passed with the drop itself.
        m_data.Attach(data);
        const BOOL dropped = m_target.OnDrop(CWnd::FromHandle(hwnd), &m_data, effect, Client(hwnd, screen));
        m_data.Release();
        // The handler only accepts or refuses: with DROPEFFECT_COPY, TRUE reports a copy and FALSE
        // reports DROPEFFECT_NONE.
        return dropped ? effect : DROPEFFECT_NONE;
    }

private:
    static CPoint Client(HWND hwnd, POINT screen)
    {
        ScreenToClient(hwnd, &screen);
        return CPoint(screen.x, screen.y);
    }

    COleDropTarget& m_target;
    COleDataObject m_data;
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* wnd)
{
    const HWND hwnd = AfxSafeHwnd(wnd);
    // One target serves one window at a time; Revoke must come before another Register.
    if (!hwnd || m_hwnd)
        return FALSE;
    auto sink = std::make_unique<Sink>(*this);
    if (!morvel::RegisterDropSink(hwnd, sink.get()))
        return FALSE;
    // Stored only once registration has succeeded. On failure the sink is destroyed and the target
    // stays unregistered, so Register can be tried again.
    m_sink = std::move(sink);
    m_wnd = wnd;
    m_hwnd = hwnd;
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // The window may have a different sink by now, which must be left alone. This comes before the
    // reset because the window manager holds a raw pointer to the sink.
    if (m_hwnd && morvel::DropSinkOf(m_hwnd) == m_sink.get())
        morvel::RevokeDropSink(m_hwnd);
    m_sink.reset();
    m_wnd = nullptr;
    m_hwnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void COleDropTarget::OnDragLeave(CWnd*) { }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
