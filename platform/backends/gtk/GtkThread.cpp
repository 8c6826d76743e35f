#include "backends/gtk/GtkThread.h"

#include <gtk/gtk.h>

#include <mutex>

namespace morvel::gtk {

std::unique_ptr<GtkThread> GtkThread::Start()
{
    std::unique_ptr<GtkThread> thread(new GtkThread);
    std::promise<bool> opened;
    auto result = opened.get_future();
    std::promise<void> stopped;
    thread->m_stopped = stopped.get_future();
    thread->m_thread = std::thread([&thread = *thread, &opened, stopped = std::move(stopped)]() mutable {
        thread.Run(opened, stopped);
    });
    if (!result.get()) {
        thread->m_thread.join();
        return nullptr;
    }
    return thread;
}

void GtkThread::Run(std::promise<bool>& opened, std::promise<void>& stopped)
{
    // Windows are placed by the program at screen coordinates, which only X11 allows. GDK keeps
    // a copy of the setting and drops the one before without freeing it: once per process.
    static std::once_flag x11Only;
    std::call_once(x11Only, [] { gdk_set_allowed_backends("x11"); });
    if (!gtk_init_check(nullptr, nullptr)) {
        opened.set_value(false);
        return;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    m_loop = loop;
    opened.set_value(true);
    g_main_loop_run(loop);
    RunQueued();
    g_main_loop_unref(loop);
    stopped.set_value();
    // The thread stays, parked, until the process ends. Libraries that ran on it tear their
    // per-thread state down when it ends, and the web view's engine then waits for threads of its
    // own that wait for this one: a join would never return.
    std::promise<void> never;
    never.get_future().wait();
}

GtkThread::~GtkThread()
{
    if (!m_thread.joinable())
        return;
    Post([loop = static_cast<GMainLoop*>(m_loop)] { g_main_loop_quit(loop); });
    m_stopped.wait();
    m_thread.detach();
}

void GtkThread::Post(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_queue.push_back(std::move(work));
        if (m_scheduled)
            return;
        m_scheduled = true;
    }
    // One idle source drains the whole queue, so work runs in the order it was posted.
    g_idle_add_full(G_PRIORITY_DEFAULT, [](gpointer self) -> gboolean {
        static_cast<GtkThread*>(self)->RunQueued();
        return G_SOURCE_REMOVE;
    }, this, nullptr);
}

void GtkThread::RunQueued()
{
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_queue.empty()) {
                m_scheduled = false;
                return;
            }
            batch.swap(m_queue);
        }
        for (auto& work : batch)
            work();
    }
}

} // namespace morvel::gtk
