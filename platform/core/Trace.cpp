/*
 * Sends trace text to one process-wide sink, or to standard error when none is installed.
 * TraceCapture borrows that sink for its lifetime and gathers the text under a mutex of its own.
 */
#include "core/Trace.h"

#include "core/Utf.h"

#include <cstdio>
#include <cstdlib>

namespace morvel {

namespace {

struct TraceState {
    std::mutex mutex;
    TraceSink sink;
};

TraceState& State()
{
    // Created on first use, so tracing already works while other static objects are being
    // constructed.
    static TraceState state;
    return state;
}

void DefaultSink(std::wstring_view text)
{
    // The environment is read once, at the first trace that gets here; setting the variable later
    // has no effect.
    static const bool enabled = std::getenv("MORVEL_TRACE") != nullptr;
    if (!enabled)
        return;
    std::string utf8 = WideToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

} // namespace

TraceSink SetTraceSink(TraceSink sink)
{
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    // After the swap the parameter holds the old sink.
    std::swap(state.sink, sink);
    return sink;
}

// Traces come from every thread; one lock keeps each call's text in one piece.
void TraceWrite(std::wstring_view text)
{
    TraceState& state = State();
    std::lock_guard lock(state.mutex);
    // The sink runs with the lock held, so it must not trace or replace the sink itself: the mutex
    // is not recursive.
    if (state.sink)
        state.sink(text);
    else
        DefaultSink(text);
}

std::wstring TracePrefix(const char* file, int line, const char* function, bool error)
{
    return FormatString(error ? L"%hs (%d) : <%hs>*ERR* " : L"%hs (%d) : <%hs> ", file, line, function);
}

TraceCapture::TraceCapture()
{
    m_previous = SetTraceSink([this](std::wstring_view text) {
        std::lock_guard lock(m_mutex);
        m_text += text;
    });
}

TraceCapture::~TraceCapture()
{
    // Waits for a trace in progress, so the lambda no longer runs when the members are destroyed.
    // Nested captures must end in reverse order, or an outdated sink is put back.
    SetTraceSink(std::move(m_previous));
}

std::wstring TraceCapture::text() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

void TraceCapture::clear()
{
    std::lock_guard lock(m_mutex);
    m_text.clear();
}

} // namespace morvel
