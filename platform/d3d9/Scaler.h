// Format conversion and scaling between surfaces, done by libswscale.
#pragma once

#include <optional>
#include <vector>

#include "d3d9/Surface.h"
#include "d3d9/YuvConverter.h"

struct SwsContext;

namespace morvel::d3d9 {

struct ImageView {
    PlaneSet planes;
    AVPixelFormat format { AV_PIX_FMT_NONE };
    int width { 0 };
    int height { 0 };
};

class Scaler {
public:
    Scaler() = default;
    Scaler(const Scaler&) = delete;
    Scaler& operator=(const Scaler&) = delete;
    ~Scaler();

    // YUV sources are read as studio-range BT.601 and give full-range RGB.
    bool scale(const ImageView& source, const ImageView& target, D3DTEXTUREFILTERTYPE filter);

private:
    struct Entry {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
        AVPixelFormat sourceFormat, targetFormat;
        int flags;
        SwsContext* context;
    };
    SwsContext* contextFor(const ImageView& source, const ImageView& target, int flags);

    // A display and a capture alternate conversions, so a few contexts are kept, newest last.
    static constexpr size_t kCacheSize = 4;
    std::vector<Entry> m_cache;
};

// The planes of a 4:2:0 view for the converter; nothing for other formats.
std::optional<Yuv420Source> Yuv420Planes(const ImageView& view);

// The view of a rectangle of a surface to read from, and of one that a scale will replace entirely.
ImageView SourceView(Surface& surface, const RECT& rect);
ImageView TargetView(Surface& surface, const RECT& rect);

} // namespace morvel::d3d9
