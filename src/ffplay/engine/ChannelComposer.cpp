#include "ChannelComposer.h"

#include "ColourTables.h"
#include "EngineInternal.h"

#include <algorithm>
#include <thread>
#include <vector>

std::atomic<int> g_keep_slot_pictures { 0 };

namespace {

constexpr int kMaxPixels = 0x300000;

struct Size {
    int width { 0 };
    int height { 0 };
};

// The size of the channel's current picture, or nothing when it has none or it is empty or too large.
std::optional<Size> current_size(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    if (is->pictq_size == 0)
        return std::nullopt;
    const PictureSlot& slot = is->pictq[is->pictq_rindex];
    const int width = std::min(slot.width, slot.buffer_width), height = std::min(slot.height, slot.buffer_height);
    if (width <= 0 || height <= 0 || width * height > kMaxPixels || slot.planes[1].empty())
        return std::nullopt;
    return Size { width, height };
}

// Converts the channel's current picture straight into its place in `out`, in bands of rows
// that run side by side; false when the picture went away meanwhile.
bool convert_into(VideoState* is, ComposedPicture& out, int x, int y, Size size)
{
    SdlLock lock(is->pictq_mutex);
    if (is->pictq_size == 0)
        return false;
    const PictureSlot& slot = is->pictq[is->pictq_rindex];
    const int width = std::min({ slot.width, slot.buffer_width, size.width });
    const int height = std::min({ slot.height, slot.buffer_height, size.height });
    if (width <= 0 || height <= 0 || slot.planes[1].empty())
        return false;
    const int stride = out.width * 3;
    const int chromaStride = (slot.buffer_width + 1) / 2;
    // The slot's third buffer holds U, its second V; rows are as wide as the buffers.
    const auto band = [&](int top, int bottom) {
        yuv420_to_bgr24(out.pixels.data() + ptrdiff_t(y + top) * stride + ptrdiff_t(x) * 3, stride,
            slot.planes[0].data() + ptrdiff_t(top) * slot.buffer_width,
            slot.planes[2].data() + ptrdiff_t(top / 2) * chromaStride,
            slot.planes[1].data() + ptrdiff_t(top / 2) * chromaStride, slot.buffer_width, chromaStride, width,
            bottom - top);
    };
    // Bands start on even rows, where a chroma row begins.
    const int bands = int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
    const int rows = std::max(2, (height / bands + 1) & ~1);
    std::vector<std::thread> workers;
    for (int top = rows; top < height; top += rows)
        workers.emplace_back(band, top, std::min(top + rows, height));
    band(0, std::min(rows, height));
    for (std::thread& worker : workers)
        worker.join();
    return true;
}

} // namespace

std::optional<ComposedPicture> compose_channel_pictures(double* time, int channels, int twoChannelLayout)
{
    VideoState* states[kChannels] = {};
    for (int channel = 0; channel < kChannels; ++channel)
        states[channel] = g_video_states[channel];
    if (!states[0])
        return std::nullopt;
    std::optional<Size> sizes[kChannels];
    const int count = channels >= 4 ? 4 : channels == 2 ? 2 : 1;
    for (int channel = 0; channel < count; ++channel)
        if (states[channel] && !(sizes[channel] = current_size(states[channel])))
            return std::nullopt;

    struct Place {
        int channel;
        int x;
        int y;
    };
    std::vector<Place> places;
    const auto add = [&](int channel, int x, int y) {
        if (sizes[channel])
            places.push_back({ channel, x, y });
    };
    const auto w = [&](int channel) { return sizes[channel] ? sizes[channel]->width : 0; };
    const auto h = [&](int channel) { return sizes[channel] ? sizes[channel]->height : 0; };
    if (count == 1) {
        add(0, 0, 0);
    } else if (count == 2) {
        add(0, 0, 0);
        add(1, twoChannelLayout == 1 ? w(0) : 0, twoChannelLayout == 1 ? 0 : h(0));
    } else {
        // Channels 0 and 1 in the middle column one above the other, 2 and 3 left and right at the
        // bottom edge; the composite grows to hold every picture whole.
        const int middle = std::max(w(0), w(1));
        const int height = std::max({ h(0) + h(1), h(2), h(3) });
        add(0, w(2), 0);
        add(1, w(2), h(0));
        add(2, 0, height - h(2));
        add(3, w(2) + middle, height - h(3));
    }
    ComposedPicture out;
    for (const Place& place : places) {
        out.width = std::max(out.width, place.x + w(place.channel));
        out.height = std::max(out.height, place.y + h(place.channel));
    }
    // Black where no picture lies.
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 3, 0);
    for (const Place& place : places)
        if (!convert_into(states[place.channel], out, place.x, place.y, *sizes[place.channel]))
            return std::nullopt;
    if (time) {
        SdlLock lock(states[0]->pictq_mutex);
        *time = states[0]->pictq[states[0]->pictq_rindex].pts;
    }
    for (const Place& place : places)
        picture_queue_advance(states[place.channel]);
    return out;
}
