/*
 * Hands every caller the same process-wide mutex, built on first use.
 */
#include "core/FontLock.h"

namespace morvel {

std::mutex& FontLock()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace morvel
