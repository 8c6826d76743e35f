// Drives arbitrary bytes as the files a card hands the program, in a scratch folder of the
// caller's: as the camera's version file, through the version readers, and as a firmware zip,
// through the extraction. Shared by the fuzzers and the corpus replay tests.
#pragma once

#include "core/CString.h"

#include <cstddef>
#include <cstdint>

// `folder`: an existing empty folder with a trailing "/". The bytes become "card/ver.txt" and
// are read from "card/", from the folder above "card/DCIM/" and as "card/ver.cfg" beside an
// empty "ver.txt"; the folder is emptied again. Returns 1 when a model and a version were read.
int DriveVersionFile(const uint8_t* data, size_t size, const CString& folder);

// The bytes become "package/fw.zip" below `folder` and are unpacked there with small limits. A
// file outside "package/", or a link anywhere, is a fault (the process stops); the folder is
// emptied again. Returns the count of files the extraction left in "package/" besides the zip.
int DriveZipArchive(const uint8_t* data, size_t size, const CString& folder);
