/*
 * Keeps one creation hook per thread in a thread_local, so neither installing nor running it needs
 * a lock.
 */
#include "user/CreationHook.h"

namespace morvel {

namespace {
thread_local CreationHook t_hook { nullptr };
}

CreationHook SetCreationHook(CreationHook hook)
{
    CreationHook previous = t_hook;
    t_hook = hook;
    return previous;
}

void RunCreationHook(HWND hwnd, const CREATESTRUCTW& create)
{
    if (t_hook)
        t_hook(hwnd, create);
}

} // namespace morvel
