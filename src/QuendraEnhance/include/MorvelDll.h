/* Region zoom and low-light enhancement of 24-bit pictures for the magnifier.
 *
 * Pictures are 3 bytes per pixel, rows packed without padding (stride = width x 3),
 * top row first. The three bytes are independent 8-bit channels; the player passes
 * blue, green, red. Every result is 300 x 300 pixels: 900-byte rows, 270,000 bytes.
 * The caller owns both buffers; they must not overlap. Every function is reentrant. */
#ifndef MORVELDLL_H
#define MORVELDLL_H

#if defined(MORVELDLL_BUILD)
#define MORVELDLL_API __attribute__((visibility("default")))
#else
#define MORVELDLL_API
#endif

#define MORVEL_OUTPUT_SIDE 300
#define MORVEL_OUTPUT_BYTES (MORVEL_OUTPUT_SIDE * MORVEL_OUTPUT_SIDE * 3)

/* ResizeImg methods. */
#define MORVEL_RESIZE_BILINEAR 2
#define MORVEL_RESIZE_CUBIC 3

/* ResizeImg results. */
#define MORVEL_RESIZE_OK 0
#define MORVEL_RESIZE_BAD_ARGUMENT (-1)

#ifdef __cplusplus
extern "C" {
#endif

/* Low-light enhancement of the 300 x 300 window around (centreX, centreY), which is
 * moved inward to stay inside the source. Writes all of dst. Does nothing when a
 * buffer is null or the source is smaller than 300 x 300. */
MORVELDLL_API void GetEnhancement(const unsigned char* src, unsigned char* dst,
                                  int srcWidth, int srcHeight, int centreX, int centreY);

/* Scales the square around (centreX, centreY) to 300 x 300: zoom 1 takes a 100-pixel
 * square, zoom 2 a 200-pixel square, any other zoom a 300-pixel square (1:1). The square
 * is moved inward to stay inside the source. Returns MORVEL_RESIZE_OK, or
 * MORVEL_RESIZE_BAD_ARGUMENT with dst untouched when a buffer is null, the source is
 * smaller than the square or the method is unknown. */
MORVELDLL_API int ResizeImg(const unsigned char* src, unsigned char* dst,
                            int srcWidth, int srcHeight, int centreX, int centreY,
                            int zoom, int method);

/* Contrast stretch of the 300 x 300 window around (centreX, centreY); same window and
 * argument rules as GetEnhancement. */
MORVELDLL_API void GetEnhancement2(const unsigned char* src, unsigned char* dst,
                                   int srcWidth, int srcHeight, int centreX, int centreY);

#ifdef __cplusplus
}
#endif

#endif
