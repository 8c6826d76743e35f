// The arithmetic of a thumb that travels along a track, shared by the slider and the scroll
// bar: position to pixel, pixel to position, where the thumb lies at a point, and how far the
// progress of a position reaches. One axis at a time: the width for a horizontal control, the
// height for a vertical one.
#pragma once

struct ThemeTrackAxis {
    int length { 0 };  // client width (height)
    int thumb { 0 };   // thumb width (height)
    int lead { 0 };    // space before the travel: the previous arrow of a scroll bar
    int tail { 0 };    // space after it: the next arrow

    // Pixels the thumb's centre can move over.
    int Travel() const { return length - lead - tail - thumb; }
};

// The thumb centre of a position; 0 when the track is shorter than the thumb, the range is
// empty or reversed, or the position lies outside it.
int ThemeTrackPixelFromPos(const ThemeTrackAxis& axis, int minimum, int maximum, int position);

// The position under a pixel, within [minimum, maximum]; 0 when the track is shorter than the
// thumb or the range empty or reversed, the minimum when the travel is 0.
int ThemeTrackPosFromPixel(const ThemeTrackAxis& axis, int minimum, int maximum, int pixel);

// The thumb's first pixel when it is centred on a pixel, kept between the arrows.
int ThemeTrackThumbStartAt(const ThemeTrackAxis& axis, int pixel);

// How far of `length` pixels a position fills: the share of the range, within [0, length];
// 0 for an empty or reversed range.
int ThemeTrackProgressEnd(int length, int minimum, int maximum, int position);
