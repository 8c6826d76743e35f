// ID3DXFont: text in a face, weight and cell height, laid out by pango and drawn through cairo.
#pragma once

#include <string>

#include "d3d9/D3DX9.h"
#include "d3d9/RefCounted.h"

using PangoFontDescription = struct _PangoFontDescription;

namespace morvel::d3d9 {

class Font final : public RefCounted<ID3DXFont> {
public:
    Font(IDirect3DDevice9* device, int height, UINT weight, BOOL italic, const wchar_t* face);

    INT DrawTextW(ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect, DWORD format, D3DCOLOR color) override;
    HRESULT OnLostDevice() override { return D3D_OK; }
    HRESULT OnResetDevice() override { return D3D_OK; }

    // DrawText's format bits that this font honours.
    static constexpr DWORD kCenter = 0x1;
    static constexpr DWORD kRight = 0x2;
    static constexpr DWORD kVerticalCenter = 0x4;
    static constexpr DWORD kBottom = 0x8;
    static constexpr DWORD kWordBreak = 0x10;
    static constexpr DWORD kSingleLine = 0x20;
    static constexpr DWORD kNoClip = 0x100;
    static constexpr DWORD kCalculateRect = 0x400;

private:
    ~Font() override;

    IDirect3DDevice9* m_device { nullptr };
    PangoFontDescription* m_description { nullptr };
};

} // namespace morvel::d3d9
