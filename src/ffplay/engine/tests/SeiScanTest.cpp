// User data (SEI) in video packets: the scan over byte layouts, and user data injected into an
// H.264 stream reaching the registered receiver while the engine plays it.
#include "EngineTest.h"
#include "SeiScan.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>

namespace morvel::testing {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kUuid = { 0x4D, 0x4F, 0x52, 0x56, 0x45, 0x4C, 0x2D, 0x47, 0x50, 0x53, 0x2D, 0x55, 0x55, 0x49, 0x44, 0x21 };

// What the receiver was told and what it copied.
struct Received {
    std::mutex lock;
    std::vector<Bytes> messages;
};
// Shared by both kinds of test. The playback test reads it while the engine is still playing, so
// there every access to the messages goes through the lock.
Received g_received;

// The callback is told only a length, so it fetches the bytes itself with FFMPCopySeiData into a
// buffer of exactly that size. The user pointer must come back as it was registered, which is why
// both tests register &g_received.
void receive(void* user, int length)
{
    Bytes copy(static_cast<size_t>(length), 0);
    FFMPCopySeiData(length, copy.data());
    std::lock_guard lock(g_received.lock);
    g_received.messages.push_back(copy);
    EXPECT_EQ(user, &g_received);
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A user-data message as it reaches the receiver: type 5, the size bytes, identifier and data.
Bytes message(const Bytes& data)
{
    Bytes out = { 5 };
    // The size counts identifier and data, written as FF bytes worth 255 each and a last byte
    // below 255. kGps gives 16 + 14 = 30, one byte 1E; kLong gives 16 + 300 = 316, written FF 3D.
    // An exact 255 would be FF 00, because the last byte is always written.
    size_t size = kUuid.size() + data.size();
    for (; size >= 255; size -= 255)
        out.push_back(0xFF);
    out.push_back(uint8_t(size));
    return concat({ out, kUuid, data });
}

// An SEI unit holding that message, escaped as in a stream (00 00 0x becomes 00 00 03 0x).
Bytes sei_unit(const Bytes& data)
{
    Bytes unit = { 0x06 };
    int zeros = 0;
    // The closing 0x80 is the unit's trailing bits, not part of the message. With kZeros the data
    // 61 00 00 01 00 00 00 02 62 becomes 61 00 00 03 01 00 00 03 00 02 62.
    for (uint8_t byte : concat({ message(data), { 0x80 } })) {
        if (zeros >= 2 && byte <= 3) {
            unit.push_back(3);
            // The inserted 3 breaks the run, so a zero that follows it counts as the first of a
            // new run.
            zeros = 0;
        }
        zeros = byte == 0 ? zeros + 1 : 0;
        unit.push_back(byte);
    }
    return unit;
}

Bytes start_code4(const Bytes& unit) { return concat({ { 0, 0, 0, 1 }, unit }); }
Bytes start_code3(const Bytes& unit) { return concat({ { 0, 0, 1 }, unit }); }
Bytes length_prefix(const Bytes& unit)
{
    // Four bytes, most significant first, in place of a start code.
    const size_t n = unit.size();
    return concat({ { uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n) }, unit });
}

const Bytes kSlice = { 0x65, 0x88, 0x84, 0x00, 0x21, 0xFF };
const Bytes kGps = { 'G', 'P', 'S', ' ', '3', '7', '.', '5', ',', '1', '2', '7', '.', '0' };
// Holds runs of two and three zeros followed by small values, so its unit can't be built without
// escapes and the receiver must get it back without them.
const Bytes kZeros = { 'a', 0, 0, 1, 0, 0, 0, 2, 'b' };
const Bytes kLong(300, 'x');
// FF bytes that sum past INT_MAX: 8.4 MB.
constexpr size_t kHugeRun = (size_t(INT32_MAX) / 255) + 2;

class SeiScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_received.messages.clear();
        FFMPSetSeiCallback(receive, &g_received);
    }
    void TearDown() override { FFMPSetSeiCallback(nullptr, nullptr); }
};

TEST_F(SeiScan, UserDataReachesTheReceiverWhateverThePacketLayout)
{
    // Named because an expected value below takes two iterators into it; two separate calls of
    // message() would give iterators of different vectors.
    const Bytes longMessage = message(kLong);
    const Bytes gpsUnit = sei_unit(kGps);
    // In the damaged cases the stated sizes exceed what is there: 0x40 promises 64 bytes where
    // three follow, and the prefix 00 00 01 00 promises 256 where two follow. In the last case the
    // type is 255 + 255 + 16 = 526 with two bytes of data, and the kGps message follows in the
    // same unit, without a second 0x06.
    struct Case {
        const char* name;
        Bytes packet;
        std::vector<Bytes> expected;
    } cases[] = {
        { "four-byte start codes", concat({ start_code4(sei_unit(kGps)), start_code4(kSlice) }), { message(kGps) } },
        { "three-byte start codes", concat({ start_code3(kSlice), start_code3(sei_unit(kGps)) }), { message(kGps) } },
        { "length prefixes", concat({ length_prefix(sei_unit(kGps)), length_prefix(kSlice) }), { message(kGps) } },
        { "emulation prevention removed", start_code4(sei_unit(kZeros)), { message(kZeros) } },
        { "longer than the buffer", start_code4(sei_unit(kLong)), { Bytes(longMessage.begin(), longMessage.begin() + 256) } },
        { "two messages", concat({ start_code4(sei_unit(kGps)), start_code4(sei_unit(kZeros)) }),
            { message(kGps), message(kZeros) } },
        { "no SEI", concat({ start_code4(kSlice), start_code4(kSlice) }), {} },
        { "other SEI type", start_code4({ 0x06, 0x01, 0x01, 0x00, 0x80 }), {} },
        { "size past the unit", start_code4({ 0x06, 0x05, 0x40, 'a', 'b', 0x80 }), {} },
        { "length prefix past the packet", Bytes { 0, 0, 1, 0, 0x06, 0x05 }, {} },
        { "truncated header", Bytes { 0, 0, 0, 1, 0x06 }, {} },
        // A type or size of 255 and more: its FF bytes add up past what a signed counter holds
        // in a packet of 8.4 MB.
        { "type of FF bytes to the end", concat({ { 0, 0, 0, 1, 0x06 }, Bytes(kHugeRun, 0xFF) }), {} },
        { "size of FF bytes to the end", concat({ { 0, 0, 0, 1, 0x06, 0x05 }, Bytes(kHugeRun, 0xFF), { 0x00 } }), {} },
        { "long type skipped, user data after it",
            start_code4(concat({ { 0x06, 0xFF, 0xFF, 0x10, 0x02, 'a', 'b' }, Bytes(gpsUnit.begin() + 1, gpsUnit.end()) })),
            { message(kGps) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts empty, so the comparison also catches a message delivered where none is
        // expected.
        g_received.messages.clear();
        // The messages are compared right after this call and without the lock, so the scan must
        // call the receiver before it returns.
        scan_sei_user_data(c.packet.data(), c.packet.size());
        EXPECT_EQ(g_received.messages, c.expected);
    }
}

TEST_F(SeiScan, TheCopyIsZeroFilledAndCutToTheBuffer)
{
    const Bytes packet = start_code4(sei_unit(kGps));
    scan_sei_user_data(packet.data(), packet.size());
    // The 0xEE filling tells bytes the copy wrote from bytes it left alone. The message takes 1 +
    // 1 + 30 = 32 bytes, so bytes 32 to 255 must be zero and those from 256 on still 0xEE,
    // although 300 were asked for.
    Bytes copy(300, 0xEE);
    FFMPCopySeiData(300, copy.data());
    const Bytes expected = message(kGps);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), copy.begin()));
    EXPECT_TRUE(std::all_of(copy.begin() + expected.size(), copy.begin() + 256, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(copy.begin() + 256, copy.end(), [](uint8_t b) { return b == 0xEE; }));
}

// Injects a user-data unit before every picture of an Annex B stream.
std::string inject_user_data(const std::string& source, const Bytes& data)
{
    std::ifstream in(source, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const Bytes stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes out;
    size_t p = find_next_start_code(stream.data(), stream.size(), 0);
    while (p < stream.size()) {
        size_t begin = p;
        // Moves from the start code's zeros to its 01 byte, so three- and four-byte codes are
        // treated alike and begin + 1 is the unit's header byte.
        while (stream[begin] == 0)
            ++begin;
        const size_t end = find_next_start_code(stream.data(), stream.size(), begin + 1);
        // The low five bits of an H.264 unit header are its type: 1 is a slice of an ordinary
        // picture, 5 one of an IDR picture. Parameter sets and other units pass through with
        // nothing put before them.
        const int type = stream[begin + 1] & 0x1F;
        if (type == 1 || type == 5)
            out = concat({ out, start_code4(sei_unit(data)) });
        out.insert(out.end(), stream.begin() + ptrdiff_t(p), stream.begin() + ptrdiff_t(end));
        p = end;
    }
    const std::string path = source + ".sei.h264";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return path;
}

using SeiPlayback = EngineTest;

TEST_F(SeiPlayback, UserDataOfAPlayingStreamReachesTheReceiver)
{
    g_received.messages.clear();
    // Registered before the file is opened, so that the first pictures' messages are not missed.
    // This fixture doesn't share SeiScan's SetUp, hence the clearing and registering here.
    FFMPSetSeiCallback(receive, &g_received);
    const std::string file = inject_user_data(Fixtures().h264Raw, kZeros);
    VideoState* is = Open(file, 0);
    ASSERT_NE(is, nullptr);
    EXPECT_TRUE(WaitFor([] {
        std::lock_guard lock(g_received.lock);
        return g_received.messages.size() >= 5;
    }));
    // The channel is closed before the receiver is taken away, and the messages are checked after
    // both.
    Close(0);
    FFMPSetSeiCallback(nullptr, nullptr);
    std::lock_guard lock(g_received.lock);
    for (const Bytes& received : g_received.messages)
        EXPECT_EQ(received, message(kZeros));
}

} // namespace
} // namespace morvel::testing
