// CVeskImgButton: an owner-drawn push button that shows one of four equal quarters of its own
// copy of a bitmap: normal, hover, pressed, or a forced disabled look. The button must carry
// BS_OWNERDRAW. Clicks reach the parent as BN_CLICKED.
#pragma once

#include "Afx.h"

class CVeskImgButton : public CButton {
    DECLARE_DYNAMIC(CVeskImgButton)

public:
    CVeskImgButton();
    ~CVeskImgButton() override;

    // Copies the source; the four int arguments after it are not used. FALSE, and the image
    // held before kept, for a null or empty source.
    BOOL SetImage(CBitmap* source, int, int, int, int, int normalBlock, int hoverBlock, int pressedBlock, int disabledBlock);
    void SetDisabledLook(int disabled);

    // The quarter drawn for an item state (ODS_SELECTED), or -1 when nothing is drawn.
    int BlockFor(UINT itemState) const;
    int GetBlockWidth() const { return m_nBlockWidth; }
    int IsHover() const { return m_nHover; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    afx_msg void OnMouseHover(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CBitmap m_Image;
    int m_nNormalBlock { 0 };
    int m_nHoverBlock { 0 };
    int m_nPressedBlock { 0 };
    int m_nDisabledBlock { 0 };
    int m_nImageWidth { 0 };
    int m_nImageHeight { 0 };
    int m_nBlockWidth { 0 };
    int m_nHover { 0 };
    int m_nTracking { 0 };
    int m_nDisabledLook { 0 };
};
