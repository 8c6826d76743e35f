// The one event-loop thread of the engine: picture-slot allocation, every display and timing
// decision of every channel, and the watch for a lost Direct3D device.
#include "EngineInternal.h"
#include "EventLoop.h"

#include <SDL/SDL.h>

#include <vector>

namespace {

// Engine events travel with the channel in the first user-data pointer.
VideoState* payload(const SDL_Event& event) { return static_cast<VideoState*>(event.user.data1); }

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
    if (is->ended || video_refresh(is) != -1)
        is->refresh_pending = 0;
}

void handle_resume(VideoState* is)
{
    SdlLock lock(is->pictq_mutex);
    is->paused = 0;
    is->frame_timer = relative_now();
}

} // namespace

void push_engine_event(int type, VideoState* is)
{
    SDL_Event event {};
    event.user.type = static_cast<Uint8>(type);
    event.user.data1 = is;
    if (is)
        is->events_in_flight += 1;
    if (SDL_PushEvent(&event) < 0 && is)
        is->events_in_flight -= 1;
}

bool take_back_engine_event(int type, VideoState* is)
{
    SDL_Event events[128];
    int count = SDL_PeepEvents(events, 128, SDL_GETEVENT, SDL_EVENTMASK(type));
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (!found && payload(events[i]) == is) {
            found = true;
            is->events_in_flight -= 1;
            continue;
        }
        SDL_PeepEvents(&events[i], 1, SDL_ADDEVENT, 0);
    }
    return found;
}

void take_back_all_engine_events(VideoState* is)
{
    for (int type : { FFMP_EVENT_ALLOC, FFMP_EVENT_REFRESH, FFMP_EVENT_RESUME })
        while (take_back_engine_event(type, is)) { }
}

void event_loop()
{
    for (;;) {
        SDL_Delay(1);
        SDL_Event event;
        if (!SDL_WaitEvent(&event))
            continue;
        watch_device_loss();
        VideoState* is = payload(event);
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
        case SDL_QUIT:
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
