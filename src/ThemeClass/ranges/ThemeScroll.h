// CThemeScroll: the skin's scroll bar. It paints a track (one colour or one image) and holds
// three CThemeButton children: the thumb and the previous and next arrows. Drags, arrow
// presses (one step, then after 500 ms one every 50 ms while held) and track clicks become a
// position within an integer range, sent to the parent as WM_NOTIFY NM_CUSTOMDRAW; the end of
// a thumb drag or a track press as NM_RELEASEDCAPTURE (ST_POS_NOTIFY); mouse moves over the
// track are posted as WM_USER_SCROLL_MOUSEMOVE. SetPos and the other setters send nothing.
#pragma once

#include "ThemePosNotify.h"
#include "ThemeToolTip.h"
#include "ThemeTrackGeometry.h"

#include "Afx.h"

#include <memory>

class CThemeButton;

inline constexpr UINT IDC_SCROLL_THUMB = 1006;
inline constexpr UINT IDC_SCROLL_PREV = 1007;
inline constexpr UINT IDC_SCROLL_NEXT = 1008;

inline constexpr UINT_PTR TIMER_SCROLL_PREV_DELAY = 1128;
inline constexpr UINT_PTR TIMER_SCROLL_PREV_REPEAT = 1129;
inline constexpr UINT_PTR TIMER_SCROLL_NEXT_DELAY = 1130;
inline constexpr UINT_PTR TIMER_SCROLL_NEXT_REPEAT = 1131;

// Posted to the parent on every mouse move over the track: wParam the control id, lParam the
// point in the scroll bar's client coordinates.
inline constexpr UINT WM_USER_SCROLL_MOUSEMOVE = WM_USER + 115;

class CThemeScroll : public CWnd {
    DECLARE_DYNAMIC(CThemeScroll)

public:
    CThemeScroll();
    ~CThemeScroll() override;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context = nullptr);
    void ResetSkin();
    void SetName(CString name) { m_Property.strSkinName = name; }
    CString GetName() const { return m_Property.strSkinName; }
    // The four raw values of the "(Pos)" key, kept for the dialog's relayout.
    void SetSkinRect(int left, int top, int right, int bottom) { m_Property.rcSkinPos.SetRect(left, top, right, bottom); }
    CRect GetSkinRect() const { return m_Property.rcSkinPos; }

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
    // Steps of 1 or more; smaller values are ignored.
    void SetLineUnit(int unit);
    void SetVertical(int vertical) { m_nVertical = vertical; }
    int IsVertical() const { return m_nVertical; }

    void SetBackColor(COLORREF color);
    void SetBackDrawType(int type) { m_Property.nBackDrawType = type; }
    void SetBackImageFillType(int type) { m_nBackImageFillType = type; }
    void SetBackImageAlignFormat(UINT format) { m_nBackImageAlignFormat = format; }
    void SetOutlineThick(int thickness) { m_nOutlineThick = thickness; }
    void SetEdgeRoundValue(int round) { m_nEdgeRoundValue = round; }
    void SetOutlineColor(COLORREF color) { m_crOutlineLT = m_crOutlineRB = color; }
    void SetOutlineLTColor(COLORREF color) { m_crOutlineLT = color; }
    void SetOutlineRBColor(COLORREF color) { m_crOutlineRB = color; }
    // Back draw type 2 on success, 1 on failure; no repaint.
    BOOL SetBackImage(CString file);
    BOOL SetBackImage(UINT bitmapId);

    // A child's image strip; the child takes the size of one block. A failed load leaves the
    // child as it was.
    BOOL SetBarImage(CString file);
    BOOL SetBarImage(UINT bitmapId);
    BOOL SetPrevImage(CString file);
    BOOL SetPrevImage(UINT bitmapId);
    BOOL SetNextImage(CString file);
    BOOL SetNextImage(UINT bitmapId);
    // 1 to 4 blocks, as the buttons take them; other counts are ignored.
    void SetBarImageBlockCount(int count);
    void SetPrevImageBlockCount(int count);
    void SetNextImageBlockCount(int count);

    void SetAutoToolTip(int enable);
    void SetToolTipText(CString text);
    void RemoveToolTip();

    LRESULT NotifyParent(int position, UINT code);
    void NotifyReleased() { NotifyParent(m_nPos, NM_RELEASEDCAPTURE); }
    // One step toward the minimum and the repeat delay, when the window is the previous arrow.
    BOOL PressPrev(HWND window);
    int GetPosFromPoint(int x, int y) const;

    int GetPixelFromPos(int position) const;
    int GetPosFromPixel(int pixel) const;
    CRect GetThumbRect() const;
    CRect GetThumbRectAt(int x, int y) const;
    CRect GetPrevRect() const;
    CRect GetNextRect() const;

    CThemeButton* GetThumb() const { return m_Parts[kThumb].button.get(); }
    CThemeButton* GetPrev() const { return m_Parts[kPrev].button.get(); }
    CThemeButton* GetNext() const { return m_Parts[kNext].button.get(); }
    CSize GetThumbSize() const { return m_Parts[kThumb].size; }
    CSize GetPrevSize() const { return m_Parts[kPrev].size; }
    CSize GetNextSize() const { return m_Parts[kNext].size; }
    int IsDragging() const { return m_nDragging; }

    struct ST_SKIN_PROPERTY {
        int nBackDrawType { 1 };
        CBitmap bmpBack;
        CString strSkinName;
        CRect rcSkinPos { -1, -1, -1, -1 };
    };
    const ST_SKIN_PROPERTY& GetProperty() const { return m_Property; }

    void Paint(CDC* dc);

protected:
    enum PartIndex { kThumb = 0, kPrev = 1, kNext = 2 };
    // A child button with the source of its image strip and its size.
    struct Part {
        std::unique_ptr<CThemeButton> button;
        UINT imageId { 0 };
        CString imageFile;
        int blockCount { 4 };
        CSize size;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    void CreateButtons();
    void Layout();
    void MoveThumbTo(int x, int y);
    void StepPrev();
    void StepNext();
    // Stops an arrow's repeat: both its timers go.
    void StopRepeat(PartIndex arrow);
    void OnTrackClick(CPoint point);
    ThemeTrackAxis Axis() const;
    // A point of a child's client area in the scroll bar's.
    CPoint FromChild(PartIndex part, LPARAM packed) const;
    BOOL SetPartImage(PartIndex part, CString file);
    BOOL SetPartImage(PartIndex part, UINT bitmapId);
    void SetPartBlockCount(PartIndex part, int count);
    void UpdatePartSize(PartIndex part);
    // The child rectangle of a size at a place along the axis, centred across it.
    CRect ChildRect(CSize size, int along) const;

    void DrawBackColor(CDC* dc, const CRect& client);
    void DrawBackImage(CDC* dc, const CRect& client);

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnButtonDblClk(WPARAM wParam, LPARAM lParam);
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
    int m_nLineUnit { 1 };
    int m_nAutoToolTip { 0 };
    int m_nDragging { 0 };
    Part m_Parts[3];
    CThemeToolTip m_ToolTip;
};
