/*
 * Holds one owned link behind a mutex: Install swaps it and hands back the old one, while Current
 * lends a bare pointer.
 */
#include "user/ForeignWindows.h"

#include <mutex>

namespace morvel {

namespace {

std::mutex g_linkMutex;
std::unique_ptr<ForeignWindows> g_link;

} // namespace

ForeignWindows* ForeignWindows::Current()
{
    std::lock_guard lock(g_linkMutex);
    return g_link.get();
}

std::unique_ptr<ForeignWindows> ForeignWindows::Install(std::unique_ptr<ForeignWindows> link)
{
    std::lock_guard lock(g_linkMutex);
    std::swap(g_link, link);
    return link;
}

} // namespace morvel
