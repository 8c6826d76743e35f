// CThemeSlider: the skin's track bar. It paints a track (one colour, one image, an image with a
// progress image up to the thumb, or three-piece track and progress images) and holds one
// CThemeButton as its thumb. Presses, drags and track clicks become a position within an
// integer range; every change the user makes is sent to the parent as WM_NOTIFY NM_CUSTOMDRAW
// and the end of a press as NM_RELEASEDCAPTURE (ST_POS_NOTIFY). SetPos and the other setters
// send nothing.
#pragma once

#include "ThemePosNotify.h"
#include "ThemeToolTip.h"
#include "ThemeTrackGeometry.h"

#include "Afx.h"

#include <memory>

class CThemeButton;

inline constexpr UINT IDC_SLIDER_THUMB = 1003;

class CThemeSlider : public CWnd {
    DECLARE_DYNAMIC(CThemeSlider)

public:
    CThemeSlider();
    ~CThemeSlider() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();
    void SetName(CString name) { m_strSkinName = name; }
    CString GetName() const { return m_strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_rcSkinPos; }

    // The position is stored as given, even outside the range; no notification.
    void SetPos(int position);
    int GetPos() const { return m_nPos; }
    void SetRange(int minimum, int maximum);
    void SetRangeMin(int minimum);
    void SetRangeMax(int maximum);
    void GetRange(int* minimum, int* maximum) const;
    void GetRangeMin(int* minimum) const;
    void GetRangeMax(int* maximum) const;
    void SetPageUnit(int unit) { m_nPageUnit = unit; }
    void SetVertical(int vertical) { m_nVertical = vertical; }
    int IsVertical() const { return m_nVertical; }

    void SetBackColor(COLORREF color);
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    void SetOutlineColor(COLORREF color) { m_crOutlineLT = m_crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_crOutlineRB = color; }
    void SetOutlineThick(int thickness) { m_nOutlineThick = thickness; }
    void SetEdgeRoundValue(int round) { m_nEdgeRoundValue = round; }
    void SetBackImageFillType(int type) { m_nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_nBackImageAlignFormat = format; }

    // Image loaders: the back draw type follows the result (back image 2, progress image 3,
    // any piece 4; 1 on failure). None repaints.
    BOOL SetBackImage(CString file);
    BOOL SetBackImage(UINT bitmapId);
    BOOL SetBackProgImage(CString file);
    BOOL SetBackLeftImage(CString file);
    BOOL SetBackRightImage(CString file);
    BOOL SetBackProgLeftImage(CString file);
    BOOL SetBackProgRightImage(CString file);

    // The thumb's image strip; the thumb takes the size of one block.
    BOOL SetBarImage(CString file);
    BOOL SetBarImage(UINT bitmapId);
    // 1 to 4 blocks, as the thumb takes them; other counts are ignored.
    void SetBarImageBlockCount(int count);

    void SetAutoToolTip(int enable);
    void SetToolTipText(CString text);
    void RemoveToolTip();
    void Refresh();

    LRESULT NotifyParent(int position, UINT code);
    void NotifyReleased() { NotifyParent(m_nPos, NM_RELEASEDCAPTURE); }
    // The position under a point of the client area.
    int GetPosFromPoint(int x, int y) const;

    // Geometry of the current client area, thumb size and range.
    int GetPixelFromPos(int position) const;
    int GetPosFromPixel(int pixel) const;
    CRect GetThumbRect() const;
    CRect GetThumbRectAt(int x, int y) const;
    // Where the progress image ends, 0 to the client width.
    int GetProgressEnd() const;

    CThemeButton* GetThumb() const { return m_pThumb.get(); }
    CSize GetThumbSize() const { return { m_nThumbWidth, m_nThumbHeight }; }
    int IsDragging() const { return m_nDragging; }

    struct ST_SKIN_PROPERTY {
        int nBackDrawType { 1 };
        CBitmap bmpBackLeft;
        CBitmap bmpBack;
        CBitmap bmpBackRight;
        CBitmap bmpProgLeft;
        CBitmap bmpProg;
        CBitmap bmpProgRight;
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

    void Paint(CDC* dc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void CreateThumb();
    void MoveThumb();
    void MoveThumbToPoint(int x, int y);
    // The progress end the track draws for the current position (tracks with progress only).
    int DrawnProgressEnd(const CRect& client) const;
    // Paints again the part of the track between the progress end on the screen and the one
    // the position now gives, so that no stale progress stays beyond the thumb.
    void InvalidateProgressChange();
    void UpdateThumbSize();
    void OnTrackClick(CPoint point);
    ThemeTrackAxis Axis() const;
    // A point of the thumb's client area in the slider's.
    CPoint FromThumb(LPARAM packed) const;
    // Loads a file into `target`; sets the back draw type to `loaded` or 1.
    BOOL LoadTrackImage(CString file, CBitmap& target, int loaded);

    void DrawBackColor(CDC* dc, const CRect& client);
    void DrawBackImage(CDC* dc, const CRect& client);
    void DrawBackProg(CDC* dc, const CRect& client);
    void DrawBackPieces(CDC* dc, const CRect& client);

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonUp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonMouseMove(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    ST_SKIN_PROPERTY m_Property;
    int m_nBackImageFillType { 0 };
    UINT m_nBackImageAlignFormat { DT_CENTER | DT_VCENTER };
    COLORREF m_crBack { 0xFFFFFF };
    COLORREF m_crOutlineLT { 0xC8C8C8 };
    COLORREF m_crOutlineRB { 0xC8C8C8 };
    int m_nOutlineThick { 1 };
    int m_nEdgeRoundValue { 0 };
    int m_nVertical { 0 };
    int m_nRangeMin { 0 };
    int m_nRangeMax { 100 };
    int m_nPos { 0 };
    int m_nPageUnit { 0 };
    int m_nAutoToolTip { 0 };
    CString m_strSkinName;
    CRect m_rcSkinPos { -1, -1, -1, -1 };
    UINT m_nBarImageId { 0 };
    CString m_strBarImageFile;
    int m_nBarImageBlockCount { 4 };
    int m_nThumbWidth { 20 };
    int m_nThumbHeight { 30 };
    int m_nDragging { 0 };
    // The progress end last painted; -1 before the first paint.
    int m_nPaintedProgressEnd { -1 };
    std::unique_ptr<CThemeButton> m_pThumb;
    CThemeToolTip m_ToolTip;
};
