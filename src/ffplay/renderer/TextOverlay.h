#pragma once

#include <string>

#include "Overlay.h"

// Bold text at the top left of a rectangle. The text is copied, so the caller's may go away.
class TextOverlay : public Overlay {
public:
    TextOverlay(IDirect3DDevice9* device, LPCWSTR text, const RECT& rect, int fontHeight, DWORD rgb, LPCWSTR faceName,
        BYTE alpha);
    HRESULT Draw() override;

private:
    morvel::d3d9::ComPtr<ID3DXFont> m_font;
    std::wstring m_text;
    RECT m_rect {};
};
