// Drives arbitrary bytes as a grid's text file through the grid's loader, into a grid in a
// hidden window, then reads every cell back. Shared by the fuzzer and the corpus replay test;
// the platform must be started.
#pragma once

#include "Afx.h"

#include <cstddef>
#include <cstdint>

// A hidden top-level window to hold the grid; one serves any number of inputs.
class GridTextHost : public CWnd {
public:
    GridTextHost();
    ~GridTextHost() override;
};

// `folder`: an existing folder with a trailing separator that the file is written to. Returns
// the count of rows loaded, or -1 when the loader refused the file.
int DriveGridTextFile(const uint8_t* data, size_t size, const CString& folder, GridTextHost& host);
