// A 4:2:0 picture on its way into a 32-bit surface, converted only when something needs the
// surface's pixels. It keeps a copy of its planes, so the surface it came from may change meanwhile;
// Present can scale and convert it in one pass at the window's size and never make the full-size
// picture at all.
#pragma once

#include <memory>
#include <vector>

#include "d3d9/D3D9Types.h"
#include "d3d9/YuvConverter.h"

namespace morvel::d3d9 {

class PendingPicture {
public:
    // Copies width x height pixels of `source`, which starts on a chroma sample.
    void assign(const Yuv420Source& source, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The whole picture as B, G, R, 0xFF pixels.
    void convert(uint8_t* out, int outStride) const;
    // `part` of the picture scaled bilinearly to width x height and converted. False when `part`
    // does not start on a chroma sample, and the caller converts first.
    bool scale(const RECT& part, uint8_t* out, int outStride, int width, int height) const;

private:
    Yuv420Source planesFrom(int x, int y) const;

    int m_width { 0 };
    int m_height { 0 };
    std::vector<uint8_t> m_luma;
    std::vector<uint8_t> m_u;
    std::vector<uint8_t> m_v;
};

// Hands out pictures that no surface holds any more, so that a picture a frame allocates nothing.
class PendingPicturePool {
public:
    std::shared_ptr<PendingPicture> take();

private:
    static constexpr size_t kKept = 4;
    std::vector<std::shared_ptr<PendingPicture>> m_pictures;
};

} // namespace morvel::d3d9
