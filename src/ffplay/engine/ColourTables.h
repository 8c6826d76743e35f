// Colour tables of the engine: the colour-adjustment tables (built at start-up at their neutral
// settings) and the fixed-point YUV-to-RGB tables used to compose channel pictures.
#pragma once

#include <cstdint>

struct ColourAdjustment {
    double brightness { 0 };
    double contrast { 1.0 };
    double saturation { 1.0 };
    double hue { 0 }; // in units of pi radians
};
extern ColourAdjustment g_colour_adjustment;

extern uint8_t g_luma_lut[256];
// Rows and columns indexed -128 to 127: g_chroma_lut_a[i][j] with i, j in that range.
extern uint8_t* g_chroma_lut_a[256];
extern uint8_t* g_chroma_lut_b[256];
inline uint8_t chroma_a(int i, int j) { return g_chroma_lut_a[i + 128][j + 128]; }
inline uint8_t chroma_b(int i, int j) { return g_chroma_lut_b[i + 128][j + 128]; }

void alloc_lut_buffers();
void free_lut_buffers();
void build_color_luts(double brightness, double contrast, double saturation, double hue);

// Fixed point with 13 fraction bits.
struct YuvTables {
    int32_t luma[256];
    int32_t u_to_blue[256];
    int32_t u_to_green[256];
    int32_t v_to_green[256];
    int32_t v_to_red[256];
};
extern YuvTables g_yuv_tables;
void build_yuv_tables();

// 4:2:0 planes to rows of blue, green, red bytes; an odd width or height is done as the next even one
// within the planes the caller provides (the destination holds width x height pixels).
void yuv420_to_bgr24(uint8_t* destination, int destinationStride, const uint8_t* y, const uint8_t* u,
    const uint8_t* v, int yStride, int chromaStride, int width, int height);
