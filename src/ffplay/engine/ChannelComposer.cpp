#include "ChannelComposer.h"

#include "ColourTables.h"
#include "EngineInternal.h"

#include <algorithm>

std::atomic<int> g_keep_slot_pictures { 0 };

namespace {

constexpr int kMaxPixels = 0x300000;

struct Placed {
    ComposedPicture picture;
    int x { 0 };
    int y { 0 };
};

// The channel's current picture as BGR24, or nothing when it has none or it is empty or too large.
std::optional<ComposedPicture> current_picture(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    if (is->pictq_size == 0)
        return std::nullopt;
    const PictureSlot& slot = is->pictq[is->pictq_rindex];
    const int width = std::min(slot.width, slot.buffer_width), height = std::min(slot.height, slot.buffer_height);
    if (width <= 0 || height <= 0 || width * height > kMaxPixels || slot.planes[1].empty())
        return std::nullopt;
    ComposedPicture picture { std::vector<uint8_t>(size_t(width) * size_t(height) * 3), width, height };
    // The slot's third buffer holds U, its second V; rows are as wide as the buffers.
    yuv420_to_bgr24(picture.pixels.data(), width * 3, slot.planes[0].data(), slot.planes[2].data(),
        slot.planes[1].data(), slot.buffer_width, (slot.buffer_width + 1) / 2, width, height);
    return picture;
}

ComposedPicture place(std::vector<Placed>& parts)
{
    ComposedPicture out;
    for (const Placed& part : parts) {
        out.width = std::max(out.width, part.x + part.picture.width);
        out.height = std::max(out.height, part.y + part.picture.height);
    }
    out.pixels.assign(size_t(out.width) * size_t(out.height) * 3, 0);
    for (const Placed& part : parts)
        for (int row = 0; row < part.picture.height; ++row)
            std::copy_n(part.picture.pixels.begin() + ptrdiff_t(row) * part.picture.width * 3, part.picture.width * 3,
                out.pixels.begin() + (ptrdiff_t(part.y + row) * out.width + part.x) * 3);
    return out;
}

} // namespace

std::optional<ComposedPicture> compose_channel_pictures(double* time, int channels, int twoChannelLayout)
{
    VideoState* states[kChannels] = {};
    for (int channel = 0; channel < kChannels; ++channel)
        states[channel] = g_video_states[channel];
    if (!states[0])
        return std::nullopt;
    std::optional<ComposedPicture> pictures[kChannels];
    const int count = channels >= 4 ? 4 : channels == 2 ? 2 : 1;
    for (int channel = 0; channel < count; ++channel)
        if (states[channel] && !(pictures[channel] = current_picture(states[channel])))
            return std::nullopt;

    std::vector<Placed> parts;
    const auto add = [&](int channel, int x, int y) {
        if (pictures[channel])
            parts.push_back({ *pictures[channel], x, y });
    };
    const auto w = [&](int channel) { return pictures[channel] ? pictures[channel]->width : 0; };
    const auto h = [&](int channel) { return pictures[channel] ? pictures[channel]->height : 0; };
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
    if (time) {
        SdlLock lock(states[0]->pictq_mutex);
        *time = states[0]->pictq[states[0]->pictq_rindex].pts;
    }
    for (int channel = 0; channel < count; ++channel)
        if (pictures[channel])
            picture_queue_advance(states[channel]);
    return place(parts);
}
