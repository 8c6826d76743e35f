// CDlgResizeWnd: the resize band of a themed dialog. A hidden, topmost popup owned by the
// dialog; during a border drag it shows a dotted outline of the dialog's new window rectangle,
// its inside see-through through the colour key. Screen coordinates throughout.
#pragma once

#include "Afx.h"

class CThemeDialog;

// Border codes, shared by the dialog and its band: 0 none, 1 left, 2 top, 3 right, 4 bottom,
// 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right.
namespace border {

// The code of a point within `grip` pixels of the rectangle's edges (both ends included);
// corners first.
int CodeAt(const CRect& rect, int grip, int x, int y);

inline bool MovesLeft(int code) { return code == 1 || code == 5 || code == 7; }
inline bool MovesTop(int code) { return code == 2 || code == 5 || code == 6; }
inline bool MovesRight(int code) { return code == 3 || code == 6 || code == 8; }
inline bool MovesBottom(int code) { return code == 4 || code == 7 || code == 8; }

} // namespace border

class CDlgResizeWnd : public CWnd {
    DECLARE_DYNAMIC(CDlgResizeWnd)

public:
    CDlgResizeWnd() = default;
    ~CDlgResizeWnd() override = default;

    BOOL SetLayeredColorKey(COLORREF key);

    // The border code (as CThemeDialog::HitTestBorder) of a screen point against the owner's
    // window rectangle.
    int HitTest(CThemeDialog* owner, int x, int y) const;
    void BeginTrack(CThemeDialog* owner, int x, int y);
    // The owner's window rectangle with the dragged edges moved by the mouse's travel since
    // BeginTrack, each kept within the owner's size limits.
    CRect CalcTrackRect(CThemeDialog* owner, int x, int y) const;
    void Track(CThemeDialog* owner, int x, int y);
    // Hides the band; the rectangle to move the owner to.
    CRect EndTrack(CThemeDialog* owner, int x, int y);
    void CoverWindow(CWnd* window);
    void CoverParent();

    void DrawBand(CDC* dc);
    static void DrawFrame(int left, int top, int right, int bottom, COLORREF leftColor, COLORREF topColor,
        COLORREF rightColor, COLORREF bottomColor, CDC* dc, int penStyle);

    int GetBorderCode() const { return m_nBorderCode; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Cover(const CRect& screen);

    CPoint m_ptStart { 0, 0 };
    int m_nBorderCode { 0 };
    int m_nGripWidth { 7 };
};
