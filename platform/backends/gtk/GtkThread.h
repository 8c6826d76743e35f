// The one thread that touches GTK: it opens the X11 display, runs GLib's default main context
// and runs, in order, the work other threads hand it.
#pragma once

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace morvel::gtk {

class GtkThread {
public:
    // Opens the display on a new thread; null when no X11 display can be opened.
    static std::unique_ptr<GtkThread> Start();
    // Runs the work still queued and stops the loop; the thread itself stays parked (see Run).
    ~GtkThread();

    GtkThread(const GtkThread&) = delete;
    GtkThread& operator=(const GtkThread&) = delete;

    // Any thread; runs `work` on the GTK thread after everything posted before it.
    void Post(std::function<void()> work);
    // Runs `work` on the GTK thread and waits for its result; never from the GTK thread itself.
    template<typename Work>
    auto Call(Work work) -> decltype(work())
    {
        std::packaged_task<decltype(work())()> task(std::move(work));
        auto result = task.get_future();
        Post([&task] { task(); });
        return result.get();
    }
    bool OnThisThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    GtkThread() = default;
    void Run(std::promise<bool>& opened, std::promise<void>& stopped);
    void RunQueued();

    std::thread m_thread;
    std::future<void> m_stopped; // ready once the loop has ended and the queue has run
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    bool m_scheduled { false };
    void* m_loop { nullptr }; // GMainLoop, owned by the thread
};

} // namespace morvel::gtk
