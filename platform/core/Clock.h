// The millisecond clock behind GetTickCount and timeGetTime (and the window manager's timers).
// Real time by default; tests switch it to virtual time and move it forward by hand.
#pragma once

#include "core/WinTypes.h"

#include <cstdint>

namespace morvel {

class Clock {
public:
    // Milliseconds since the clock was first read.
    static uint64_t Now();
    // Entering virtual time freezes the clock at its current reading; leaving resumes real time from there.
    static void SetVirtual(bool on);
    static bool IsVirtual();
    static void Advance(uint64_t milliseconds);
};

} // namespace morvel

DWORD GetTickCount();
ULONGLONG GetTickCount64();
DWORD timeGetTime();
// Always a real sleep, even in virtual time.
void Sleep(DWORD milliseconds);
