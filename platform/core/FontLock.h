// The one lock around the font machinery. fontconfig and pango's font maps keep process-wide
// caches; dialog text (gdi) and video overlay text (d3d9) are drawn on different threads, and
// every call that reaches those caches, from either, holds this lock.
#pragma once

#include <mutex>

namespace morvel {

std::mutex& FontLock();

} // namespace morvel
