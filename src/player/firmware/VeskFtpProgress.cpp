// CVeskFtp::CalcProgress: percent, speed and remaining time of a transfer.
#include "VeskFtp.h"

#include <cmath>
#include <cwchar>

void CVeskFtp::CalcProgress(const TransferState* state, ProgressInfo* out)
{
    const ULONGLONG done = state->nDoneBytes;
    const ULONGLONG total = state->nTotalBytes;
    // The speed unit follows the bytes done, not the speed: small transfers count bytes.
    const ULONGLONG unit = done <= 1024 ? 1 : done <= 0x100000 ? 1024 : 0x100000;
    const double percent = total > 0 ? std::trunc(static_cast<double>(done) / static_cast<double>(total) * 100.0) : 0.0;
    // Unsigned 32-bit difference: a tick counter that wrapped in between still counts right.
    const double elapsed = static_cast<double>(static_cast<DWORD>(state->dwCurrentTick - state->dwStartTick)) / 1000.0;

    uint32_t units = 0;
    double remaining = 0;
    if (elapsed >= 0.1) {
        units = static_cast<uint32_t>(std::trunc(static_cast<double>(done / unit) / elapsed));
        if (units != 0 && total > 0 && total >= done)
            remaining = std::trunc(static_cast<double>((total - done) / unit) / units);
    }

    *out = ProgressInfo {};
    std::wmemcpy(out->szName, state->szName, kMaxPath + 1);
    out->szName[kMaxPath] = 0;
    out->nTotalBytes = total;
    out->nDoneBytes = done;
    out->nBytesPerSecond = static_cast<int>(static_cast<uint32_t>(units * unit));
    out->nPercent = static_cast<int>(percent);

    const double hours = remaining / 3600.0;
    if (std::floor(hours) >= 1) {
        out->nRemainHours = static_cast<int>(std::floor(hours));
        out->nRemainMinutes = static_cast<int>((hours - std::floor(hours)) * 60.0);
        return;
    }
    const double minutes = remaining / 60.0;
    if (std::floor(minutes) >= 1) {
        out->nRemainMinutes = static_cast<int>(std::floor(minutes));
        out->nRemainSeconds = static_cast<int>((minutes - std::floor(minutes)) * 60.0);
        return;
    }
    out->nRemainSeconds = static_cast<int>(std::ceil(remaining));
}
