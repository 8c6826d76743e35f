/*
 * Registers a callback for one scan, copies and parses each message it reports, and counts the
 * records. The receiver lives on the stack, so the callback is cleared before returning.
 */
#include "SeiDriver.h"

#include "FFMpegPlayer.h"
#include "SeiRecord.h"
#include "SeiScan.h"

#include <algorithm>
#include <array>

namespace {

struct Receiver {
    SeiSamples samples;
    int records { 0 };
};

void Receive(void* user, int length)
{
    auto* receiver = static_cast<Receiver*>(user);
    // A longer message is cut to the array's size.
    const size_t kept = std::min<size_t>(static_cast<size_t>(length), kSeiBufferBytes);
    std::array<BYTE, kSeiBufferBytes> payload {};
    FFMPCopySeiData(static_cast<int>(kept), payload.data());
    const std::optional<SeiRecord> record = ParseSeiRecord(payload.data(), kept);
    if (!record)
        return;
    ++receiver->records;
    // A record counts even when its values are not stored.
    if (IsStorableG(record->GX) && IsStorableG(record->GY) && IsStorableG(record->GZ))
        receiver->samples.Add(record->GX, record->GY, record->GZ);
    // May be negative: a byte of 3 seeks to -5.
    receiver->samples.SeekTo(static_cast<int>(payload[kSeiGpsOffset]) - 8);
}

} // namespace

int DriveSeiPacket(const uint8_t* data, size_t size)
{
    Receiver receiver;
    receiver.samples.Reset(4);
    FFMPSetSeiCallback(Receive, &receiver);
    scan_sei_user_data(data, size);
    FFMPSetSeiCallback(nullptr, nullptr);
    return receiver.records;
}
