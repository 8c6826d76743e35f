/*
 * Holds the one backend of the process behind a mutex, starting with a screenless one so that
 * Current() has something to return.
 */
#include "user/Backend.h"

#include <mutex>

namespace morvel {

namespace {

// Serves until a real backend is installed: one default monitor, nothing presented.
class ScreenlessBackend final : public Backend {
public:
    std::vector<MonitorDesc> Monitors() const override { return { MonitorDesc {} }; }
};

std::mutex g_mutex;

std::unique_ptr<Backend>& Installed()
{
    static std::unique_ptr<Backend> backend = std::make_unique<ScreenlessBackend>();
    return backend;
}

} // namespace

Backend& Backend::Current()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    // The lock covers only the lookup, so a backend must outlive the callers still using this
    // reference.
    return *Installed();
}

std::unique_ptr<Backend> Backend::Install(std::unique_ptr<Backend> backend)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (!backend)
        backend = std::make_unique<ScreenlessBackend>();
    // After the swap the parameter holds the previous backend, which passes to the caller.
    Installed().swap(backend);
    return backend;
}

} // namespace morvel
