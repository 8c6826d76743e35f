// A watcher of every skin and settings read, for tests: each read reports the file it looked
// in, the section, the key and whether a value was found. User interface thread only.
#pragma once

#include "Win32.h"

#include <functional>

namespace skin {

using SkinReadObserver = std::function<void(const CString& file, const CString& section, const CString& key, bool found)>;

// Installs the observer (an empty one removes it) and returns the previous one.
SkinReadObserver SetSkinReadObserver(SkinReadObserver observer);
void NotifySkinRead(const CString& file, const CString& section, const CString& key, bool found);

} // namespace skin
