/*
 * Builds and combines 4x4 matrices for row vectors: translation sits in the fourth row and a
 * product applies its left factor first. The functions that make a matrix from numbers or a plane
 * start from D3DXMatrixIdentity and then change only the entries they need. Each function hands
 * back its out pointer.
 */
#include <cmath>

#include "d3d9/D3DX9.h"

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, this, &other);
    return product;
}

bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (m[row][column] != other.m[row][column])
                return false;
    return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out)
{
    *out = D3DXMATRIX {};
    out->_11 = out->_22 = out->_33 = out->_44 = 1.0f;
    return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b)
{
    // The sum is gathered in a local so that out may be the same matrix as a or b.
    D3DXMATRIX product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a->m[row][k] * b->m[k][column];
            product.m[row][column] = sum;
        }
    *out = product;
    return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_41 = x;
    out->_42 = y;
    out->_43 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z)
{
    D3DXMatrixIdentity(out);
    out->_11 = x;
    out->_22 = y;
    out->_33 = z;
    return out;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
    float zNear, float zFar)
{
    // Maps x and y to -1..1 and z to 0..1. With left 0 and right 800, _11 is 0.0025 and _41 is -1,
    // so x = 800 gives 1.
    D3DXMatrixIdentity(out);
    out->_11 = 2.0f / (right - left);
    out->_22 = 2.0f / (top - bottom);
    out->_33 = 1.0f / (zFar - zNear);
    out->_41 = (left + right) / (left - right);
    out->_42 = (top + bottom) / (bottom - top);
    out->_43 = zNear / (zNear - zFar);
    return out;
}

D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* out, const D3DXPLANE* plane)
{
    float length = std::sqrt(plane->a * plane->a + plane->b * plane->b + plane->c * plane->c);
    // A zero normal gives scale 0 and an all-zero plane instead of a division by zero.
    float scale = length > 0 ? 1.0f / length : 0.0f;
    *out = { plane->a * scale, plane->b * scale, plane->c * scale, plane->d * scale };
    return out;
}

D3DXMATRIX* D3DXMatrixReflect(D3DXMATRIX* out, const D3DXPLANE* plane)
{
    D3DXPLANE p;
    // The formula needs a unit normal. Plane (0, 1, 0, -3) gives _22 = -1 and _42 = 6, so y = 5
    // goes to 1.
    D3DXPlaneNormalize(&p, plane);
    const float n[4] = { p.a, p.b, p.c, p.d };
    D3DXMatrixIdentity(out);
    // Points move twice their distance to the plane along its normal: I - 2 n n^T, with the
    // translation row -2 d n.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out->m[row][column] -= 2 * n[row] * n[column];
    for (int column = 0; column < 3; ++column)
        out->m[3][column] = -2 * p.d * n[column];
    return out;
}
