// COleDropTarget: a window's side of drag and drop. Register it with the window; the drags that
// pass over the window call the handlers below with points in the window's client area. The
// handlers' defaults refuse everything: a target derives and answers.
#pragma once

#include "afx/COleDataObject.h"

#include <memory>

class CWnd;

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // FALSE when the window is gone or already has a target.
    BOOL Register(CWnd* wnd);
    void Revoke();
    CWnd* GetRegisteredWnd() const { return m_wnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);

private:
    class Sink;
    std::unique_ptr<Sink> m_sink;
    CWnd* m_wnd { nullptr };
    HWND m_hwnd { nullptr };
};
