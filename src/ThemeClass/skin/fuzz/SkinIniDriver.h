// Drives arbitrary text through the skin readers as all five skin files of a theme folder:
// every section and key found is read as text, colour, image name, rectangle and number, and
// the rectangle is decoded and tested. Shared by the fuzzer and the corpus replay test.
#pragma once

#include "Win32.h"

#include <cstddef>
#include <cstdint>

// `folder`: an existing folder, with a trailing separator, that the five files are written to.
// Returns the number of keys read.
int DriveSkinReaders(const uint8_t* data, size_t size, const CString& folder);
