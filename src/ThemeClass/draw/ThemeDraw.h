// The skin's drawing toolkit: skin images into bitmaps, copies with the magenta colour key,
// the four fill types by which an image or one block of an image strip covers a rectangle,
// outlines, lines, bevels, rounded rectangles, ellipses and text in bands.
//
// Fill types: 0 nine-grid (corners a third of the image, at their own size; edges stretched
// one way, the centre both ways), 1 stretched, 2 tiled, 3 at its own size, aligned by
// DT_RIGHT/DT_CENTER and DT_BOTTOM/DT_VCENTER. Every copy of image pixels except
// gf_DrawTiledImage leaves the destination as it is where the image is exactly magenta.
// Rectangles are left, top, right, bottom with right and bottom exclusive unless said
// otherwise; empty ones draw nothing. The device context's selected objects, colours and
// modes are as they were afterwards, except where a function says it sets them.
#pragma once

#include "Afx.h"

// The colour key of every skin image, and "no colour" in a skin's colour values.
constexpr COLORREF kSkinKeyColor = RGB(255, 0, 255);

// Loads a BMP, PNG, JPEG or GIF (first frame) file into the bitmap. On failure (missing,
// empty, truncated, undecodable or oversized) FALSE with a trace; the bitmap keeps its image.
BOOL gf_LoadPictureFile(LPCWSTR fileName, CBitmap* bitmap);

// The source part of the image stretched into the destination, colour-keyed.
void gf_DrawTransparentStretch(CDC* dc, CBitmap* image, CRect source, CRect destination);
// A destination-sized part of the image from the source's left and top, at its own size.
void gf_DrawTransparentBlock(CBitmap* image, CRect source, CRect destination, CDC* dc);
void gf_DrawTransparentBlockStretch(CBitmap* image, CRect source, CRect destination, CDC* dc);

// Fill types for a whole image.
void gf_DrawImageNineGrid(CDC* dc, CBitmap* image, int left, int top, int right, int bottom);
void gf_DrawImageStretch(CDC* dc, CBitmap* image, int left, int top, int right, int bottom);
// A pattern brush from the image, starting at the brush origin; no colour key.
void gf_DrawTiledImage(CDC* dc, CBitmap* image, int left, int top, int right, int bottom);
void gf_DrawImageAligned(CDC* dc, CBitmap* image, int left, int top, int right, int bottom, UINT align);
// The whole image in `rect` by a control's fill type: 0 nine-grid, 1 stretched, 2 tiled,
// 3 aligned by `align`; any other type draws nothing.
void ThemeDrawImageFilled(CDC* dc, CBitmap* image, int fillType, UINT align, const CRect& rect);

// Fill types for one block of an image strip. The nine-grid of a block uses only the
// destination's size and draws from (0, 0).
void gf_DrawBlockNineGrid(CDC* dc, CBitmap* image, CRect block, CRect destination);
void gf_DrawBlockTiled(CDC* dc, CBitmap* image, CRect block, CRect destination);
void gf_DrawBlockAligned(CDC* dc, CBitmap* image, CRect block, CRect destination, UINT align);
// A nine-grid of any source rectangle whose corners are 50 pixels once the source is wider
// (or taller) than 102 pixels, a third of it otherwise.
void gf_DrawNineGrid(CDC* dc, CBitmap* image, CRect source, CRect destination);

// A one-pixel outline of the closed rectangle (right and bottom included), one colour an edge.
void gf_DrawRectOutline(int left, int top, int right, int bottom, COLORREF leftColor, COLORREF topColor, COLORREF rightColor,
    COLORREF bottomColor, CDC* dc);
// A solid line, end point excluded.
void gf_DrawLine(int x1, int y1, int x2, int y2, COLORREF color, int width, CDC* dc);
// The rectangle filled, then `thickness` nested one-pixel rings: left and top edges in one
// colour, right and bottom in the other.
void gf_DrawFilledRect(CDC* dc, COLORREF fill, COLORREF leftTopColor, COLORREF rightBottomColor, int thickness, CRect rect);
// A filled rounded rectangle whose outline of `penWidth` stays inside the rectangle.
void gf_DrawRoundRect(CDC* dc, COLORREF fill, COLORREF penColor, int penWidth, int round, CRect rect);
// A control's colour background: rounded by `round` with the left-top outline when `round` is
// above 0, else square with both outline colours.
void ThemeDrawBackColor(CDC* dc, COLORREF fill, COLORREF outlineLT, COLORREF outlineRB, int thickness, int round, const CRect& rect);
void gf_DrawEllipse(int left, int top, int right, int bottom, COLORREF penColor, int penWidth, COLORREF fill, CDC* dc);

// At most this many lines of a text are drawn; the rest of a longer text is dropped, so the
// bands keep a readable height.
constexpr int kMaxTextLines = 50;
// The text cut into lines at its line feeds and at backslash-n pairs; each line is drawn
// single-line with `format` on its own band of equal height, the bands centred in the
// rectangle. Leaves the background mode transparent and the text colour set.
void gf_DrawMultiLineText(CDC* dc, CString text, int fontSize, COLORREF color, CRect rect, UINT format, BOOL bold);
