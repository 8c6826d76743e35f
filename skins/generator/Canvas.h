// An opaque drawing surface for one image file, drawn with cairo and written as a 24-bit BMP,
// a PNG (with alpha) or a JPEG. Skin images use exact magenta RGB(255,0,255) as "no pixel":
// shapes are antialiased against the colour they will sit on, and only the cut to magenta is
// hard-edged, so no pixel lies between a shape and magenta.
#pragma once

#include "Palette.h"

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

class Canvas {
public:
    Canvas(int width, int height, bool withAlpha = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    cairo_t* Cr() const { return m_Cr; }

    void Fill(Rgb colour);
    void FillRect(double x, double y, double w, double h, Rgb colour);
    // Everything outside the rounded rectangle becomes exact magenta, pixel by pixel: a pixel
    // whose centre lies outside the shape is cut, any other keeps what was drawn.
    void CutOutsideRoundRect(double x, double y, double w, double h, double radius);

    // Bottom-up 24-bit rows padded to four bytes, with or without the 14-byte file header.
    std::vector<std::uint8_t> Dib() const;
    std::vector<std::uint8_t> BmpFile() const;
    std::vector<std::uint8_t> PngFile() const;
    std::vector<std::uint8_t> JpegFile(int quality) const;

    Rgb PixelAt(int x, int y) const;

private:
    void SetPixel(int x, int y, Rgb colour);

    int m_Width;
    int m_Height;
    cairo_surface_t* m_Surface;
    cairo_t* m_Cr;
};

void SetSource(cairo_t* cr, Rgb colour, double alpha = 1.0);
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);

} // namespace skingen
