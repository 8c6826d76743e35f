/*
 * Holds one observer for the whole program, empty until set; SetSkinReadObserver swaps it and
 * returns the old one, and NotifySkinRead does nothing while it is empty.
 */
#include "SkinReadObserver.h"

#include <utility>

namespace skin {

namespace {

SkinReadObserver& Observer()
{
    static SkinReadObserver observer;
    return observer;
}

} // namespace

SkinReadObserver SetSkinReadObserver(SkinReadObserver observer)
{
    return std::exchange(Observer(), std::move(observer));
}

void NotifySkinRead(const CString& file, const CString& section, const CString& key, bool found)
{
    if (const SkinReadObserver& observer = Observer())
        observer(file, section, key, found);
}

} // namespace skin
