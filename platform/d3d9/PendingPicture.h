// A 4:2:0 picture on its way into a 32-bit surface, converted only when something needs the
// surface's pixels. It holds the planes of the surface it came from, which writes elsewhere from
// then on, so that surface may change meanwhile without a copy of the picture; Present can scale and
// convert it in one pass at the window's size and never make the full-size picture at all.
#pragma once

#include <memory>

#include "d3d9/D3D9Types.h"
#include "d3d9/YuvConverter.h"

namespace morvel::d3d9 {

class PendingPicture {
public:
    // Width x height pixels of `source`, which starts on a chroma sample; `owner` keeps the planes
    // alive and unchanged.
    PendingPicture(const Yuv420Source& source, int width, int height, std::shared_ptr<const void> owner);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The whole picture as B, G, R, 0xFF pixels.
    void convert(uint8_t* out, int outStride) const;
    // `part` of the picture scaled bilinearly to width x height and converted. False when `part`
    // does not start on a chroma sample, and the caller converts first.
    bool scale(const RECT& part, uint8_t* out, int outStride, int width, int height) const;
    bool canScale(const RECT& part) const { return part.left % 2 == 0 && part.top % 2 == 0; }

private:
    int m_width { 0 };
    int m_height { 0 };
    Yuv420Source m_planes {};
    std::shared_ptr<const void> m_owner;
};

} // namespace morvel::d3d9
