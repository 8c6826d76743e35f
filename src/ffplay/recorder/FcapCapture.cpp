// The capture thread: composed pictures into the ring, each with the frame index its time falls on.
#include "FcapState.h"

#include "core/Trace.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A source set in the state replaces the composed channels. Either way an empty result means no
// picture for now, and the time comes back in seconds.
std::optional<ComposedPicture> NextPicture(fcap_state& state, double* time)
{
    if (state.source)
        return state.source(time);
    return compose_channel_pictures(time, state.compose_channels, state.two_channel_layout);
}

// The answer stays usable after the lock is released: only the capture thread adds frames, so a
// free slot can't vanish before it stores one.
bool RingFull(fcap_state& state)
{
    std::lock_guard lock(state.ring_lock);
    return state.count >= FCAP_RING_SLOTS;
}

} // namespace

void fcap_capture_thread(fcap_state& state)
{
    using std::chrono::milliseconds;
    const bool composing = !state.source;
    if (composing)
        g_keep_slot_pictures = 1;
    std::this_thread::sleep_for(milliseconds(200));
    state.first_frame = true;
    int64_t first_ms = 0;
    // Frames per second as the period rounds it: 30 fps is a 33 ms period, 30.303 frames a second.
    const double frames_per_second = 1000.0 / state.frame_period;
    while (state.recording) {
        if (RingFull(state)) {
            std::unique_lock lock(state.ring_lock);
            // The 20 ms limit lets the loop notice a cleared `recording` even when nothing signals
            // slot_freed.
            state.slot_freed.wait_for(lock, milliseconds(20), [&] { return state.count < FCAP_RING_SLOTS || !state.recording; });
            continue;
        }
        double pts = 0;
        std::optional<ComposedPicture> picture = NextPicture(state, &pts);
        if (!picture) {
            std::this_thread::sleep_for(milliseconds(1));
            continue;
        }
        if (picture->width != state.width || picture->height != state.height) {
            TRACE_ERR_AT("fcap_capture_thread", L"picture %dx%d is not the recorded %dx%d: skipped\n", picture->width,
                picture->height, state.width, state.height);
            continue;
        }
        // Indices count from the first picture, so a recording begins at its first frame.
        const int64_t ms = int64_t(pts * 1000);
        if (state.first_frame)
            first_ms = ms;
        // With a 33 ms period, a picture 100 ms after the first gets int64_t(3.03) = 3. Late
        // pictures leave gaps in the indices instead of shifting the frames after them.
        const int64_t index = state.first_frame ? 0 : int64_t(frames_per_second * double(ms - first_ms) / 1000);
        // Pictures that fall on an index already stored are dropped. The first one is stored
        // whatever last_stored holds.
        if (state.first_frame || index > state.last_stored) {
            {
                std::lock_guard lock(state.ring_lock);
                // The slot after the newest frame, wrapping round: read_index 2 with count 1 gives
                // slot 0.
                fcap_frame& slot = state.ring[size_t((state.read_index + state.count) % FCAP_RING_SLOTS)];
                slot.picture = std::move(*picture);
                slot.index = index;
                slot.time = float(double(ms - first_ms) / 1000);
                slot.pts = pts;
                ++state.count;
            }
            state.frame_ready.notify_all();
            state.last_stored = index;
        }
        // Reached only with a picture of the right size, so skipped pictures never set the start
        // time.
        state.first_frame = false;
    }
    if (composing)
        g_keep_slot_pictures = 0;
    {
        // Set after the last store into the ring, because the writer takes this flag to mean that
        // no more frames will come.
        std::lock_guard lock(state.done_lock);
        state.capture_done = true;
    }
    state.done.notify_all();
}
