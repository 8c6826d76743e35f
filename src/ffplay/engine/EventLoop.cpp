// The one event-loop thread of the engine: picture-slot allocation, every display and timing
// decision of every channel, and the watch for a lost Direct3D device.
#include "EngineInternal.h"
#include "EventLoop.h"

#include "Wakeup.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace {

struct EngineEvent {
    int type { 0 };
    VideoState* is { nullptr };
};

// The loop's queue: engine threads and the user-interface thread push, the loop waits for the next.
class EngineEventQueue {
public:
    void Push(EngineEvent event)
    {
        {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
        }
        m_pushed.notify_one();
    }

    EngineEvent WaitNext()
    {
        std::unique_lock lock(m_mutex);
        m_pushed.wait(lock, [&] { return !m_events.empty(); });
        count_engine_wakeup();
        const EngineEvent event = m_events.front();
        m_events.pop_front();
        return event;
    }

    // Takes back the first queued event of `type` for `is`.
    bool TakeBack(int type, VideoState* is)
    {
        std::lock_guard lock(m_mutex);
        const auto found = std::find_if(m_events.begin(), m_events.end(),
            [&](const EngineEvent& event) { return event.type == type && event.is == is; });
        if (found == m_events.end())
            return false;
        m_events.erase(found);
        return true;
    }

    std::deque<EngineEvent> TakeAll()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_events, {});
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_pushed;
    std::deque<EngineEvent> m_events;
};

EngineEventQueue g_engine_events;

void suspend_all_and_ask_for_reset()
{
    for (auto& suspended : g_render_suspended)
        suspended = 1;
    post_to_main_window(WM_USER_RESET_RENDERER);
}

bool any_channel_suspended()
{
    for (auto& suspended : g_render_suspended)
        if (suspended)
            return true;
    return false;
}

// Before each event: a lost device of renderer 0 suspends every channel and asks the main window for a
// reset; after a failed reset the countdown runs down and asks again.
void watch_device_loss()
{
    int countdown = g_reset_countdown;
    if (countdown <= 0) {
        std::lock_guard lock(renderer_lock(0));
        if (g_renderers[0] && g_renderers[0]->m_deviceLost == 1 && !any_channel_suspended())
            suspend_all_and_ask_for_reset();
    } else if (countdown == 1) {
        g_reset_countdown = 0;
        suspend_all_and_ask_for_reset();
    } else {
        g_reset_countdown = countdown - 1;
    }
}

void handle_refresh(VideoState* is)
{
    if (is->ended || video_refresh(is) != -1) {
        is->refresh_pending = 0;
        is->wake().Notify();
    }
}

void handle_resume(VideoState* is)
{
    {
        SdlLock lock(is->pictq_mutex);
        is->paused = 0;
        is->frame_timer = relative_now();
    }
    request_refresh(is);
}

} // namespace

void push_engine_event(int type, VideoState* is)
{
    if (is)
        is->events_in_flight += 1;
    g_engine_events.Push({ type, is });
}

bool take_back_engine_event(int type, VideoState* is)
{
    if (!g_engine_events.TakeBack(type, is))
        return false;
    is->events_in_flight -= 1;
    return true;
}

void drain_engine_events()
{
    for (const EngineEvent& event : g_engine_events.TakeAll())
        if (event.is)
            event.is->events_in_flight -= 1;
}

void take_back_all_engine_events(VideoState* is)
{
    for (int type : { FFMP_EVENT_ALLOC, FFMP_EVENT_REFRESH, FFMP_EVENT_RESUME })
        while (take_back_engine_event(type, is)) { }
}

void event_loop()
{
    for (;;) {
        const EngineEvent event = g_engine_events.WaitNext();
        watch_device_loss();
        VideoState* is = event.is;
        switch (event.type) {
        case FFMP_EVENT_ALLOC:
            update_display_geometry(is);
            allocate_picture_buffers(is);
            break;
        case FFMP_EVENT_REFRESH:
            if (!is) {
                TRACE("event_loop :: Force to exit, cur_stream is null");
                return;
            }
            handle_refresh(is);
            break;
        case FFMP_EVENT_RESUME:
            handle_resume(is);
            break;
        case FFMP_EVENT_QUIT:
            return;
        default:
            continue;
        }
        // The handler is done with the channel; it may now be freed.
        if (is)
            is->events_in_flight -= 1;
    }
}

void event_loop_thread() { event_loop(); }
