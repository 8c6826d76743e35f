// Drives arbitrary bytes as the settings files the player reads: the user's "info.ini" through
// the main window's start settings and the theme folder's choice, and "MapService.ini" through
// the map service's settings and the map page's query. Shared by the fuzzer and the corpus
// replay test; it stops the process on a broken rule.
#pragma once

#include "Win32.h"

#include <cstddef>
#include <cstdint>

// `folder`: an existing folder with a trailing "/" that stands as the user's configuration
// folder while the files are read. Returns the count of values read that differ from the
// defaults.
int DriveSettingsFiles(const uint8_t* data, size_t size, const CString& folder);
