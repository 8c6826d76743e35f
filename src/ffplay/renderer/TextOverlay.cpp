/*
 * Creates the font once and draws the kept text with it each time; a font that could not be made
 * is reported by Draw, not by the constructor.
 */
#include "TextOverlay.h"

namespace {

constexpr UINT kBold = 700;
constexpr DWORD kDefaultCharset = 1;
constexpr DWORD kDefaultPrecision = 0;
constexpr DWORD kDefaultQuality = 0;
constexpr DWORD kLeftTop = 0;

} // namespace

// A null text becomes an empty one, because a wstring cannot be built from a null pointer.
TextOverlay::TextOverlay(IDirect3DDevice9* device, LPCWSTR text, const RECT& rect, int fontHeight, DWORD rgb,
    LPCWSTR faceName, BYTE alpha)
    : Overlay(device, rgb, alpha)
    , m_text(text ? text : L"")
    , m_rect(rect)
{
    D3DXCreateFontW(device, fontHeight, 0, kBold, 0, FALSE, kDefaultCharset, kDefaultPrecision, kDefaultQuality, 0,
        faceName, m_font.put());
}

HRESULT TextOverlay::Draw()
{
    // 1 is not negative, so FAILED does not catch it; a caller has to compare with S_OK.
    if (!m_font)
        return 1;
    // The call takes a pointer to a rectangle it may write to, so it gets a copy and m_rect stays
    // the same for the next draw.
    RECT rect = m_rect;
    m_font->DrawTextW(nullptr, m_text.c_str(), -1, &rect, kLeftTop, m_color);
    return S_OK;
}
