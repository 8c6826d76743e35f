// The D3DX helpers the renderer uses: matrices, screen-space lines and text.
#pragma once

#include "d3d9/D3D9Interfaces.h"

struct D3DXVECTOR2 {
    float x { 0 };
    float y { 0 };
};

struct D3DXPLANE {
    float a { 0 };
    float b { 0 };
    float c { 0 };
    float d { 0 };
};

struct D3DXMATRIX : D3DMATRIX {
    D3DXMATRIX() : D3DMATRIX {} { }
    D3DXMATRIX(const D3DMATRIX& matrix) : D3DMATRIX(matrix) { }
    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    D3DXMATRIX operator*(const D3DXMATRIX& other) const;
    bool operator==(const D3DXMATRIX& other) const;
};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
    float zNear, float zFar);
// Reflection about a plane, which is normalised first; an all-zero plane gives the identity.
D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane);
D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* plane);

struct ID3DXSprite;

// Polylines of a given width drawn in render-target pixels; the device transforms do not apply.
struct ID3DXLine : morvel::d3d9::Unknown {
    virtual HRESULT Begin() = 0;
    virtual HRESULT Draw(const D3DXVECTOR2* points, DWORD count, D3DCOLOR color) = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT SetWidth(float width) = 0;
    virtual float GetWidth() = 0;
    virtual HRESULT SetAntialias(BOOL antialias) = 0;
    virtual BOOL GetAntialias() = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// Text in a face and cell height, drawn in render-target pixels; format bits are DrawText's.
struct ID3DXFont : morvel::d3d9::Unknown {
    virtual INT DrawTextW(ID3DXSprite* sprite, LPCWSTR text, INT count, RECT* rect, DWORD format, D3DCOLOR color) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

using LPD3DXLINE = ID3DXLine*;
using LPD3DXFONT = ID3DXFont*;
using LPD3DXSPRITE = ID3DXSprite*;

HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line);
HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels, BOOL italic,
    DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName, ID3DXFont** font);
