// One packed 24-bit picture (blue, green, red; rows top first) of the current pictures of the open
// channels, for the recorder.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

struct ComposedPicture {
    std::vector<uint8_t> pixels;
    int width { 0 };
    int height { 0 };
};

// Channels composed: 1, 2 or 4. Two channels lie side by side (1) or one above the other (0).
inline constexpr int kComposedChannels = 1;
inline constexpr int kTwoChannelLayout = 1;

// Pictures the decoder hands straight to the renderer keep a copy in their slot while this is set,
// so that there is something to compose; the recorder sets it while it records.
extern std::atomic<int> g_keep_slot_pictures;

// Channel 0 must be open and every open channel must have a queued picture; the pictures are consumed.
// `time` receives channel 0's picture time.
std::optional<ComposedPicture> compose_channel_pictures(double* time, int channels = kComposedChannels,
    int twoChannelLayout = kTwoChannelLayout);
