// The FTP client's test fixture: a loopback FTP peer over a scratch root and its command log.
#pragma once

#include "VeskFtp.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"
#include "testing/PlatformTest.h"

#include <algorithm>
#include <fstream>
#include <sstream>

// Bytes that differ at every offset, so that a misplaced block shows.
inline std::string TestPattern(size_t size, unsigned seed = 1)
{
    std::string bytes(size, '\0');
    // Unsigned arithmetic wraps, so a size and seed give the same bytes on each run, and a shorter
    // pattern is a prefix of a longer one with the same seed.
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is kept because the low bits of such a generator repeat quickly: with an
        // odd factor and an odd addend the lowest bit just alternates.
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

class FtpPeerTest : public morvel::PlatformTest {
protected:
    void SetUp() override
    {
        morvel::PlatformTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test goes on
        // without the folders made below.
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3-pyftpdlib is not installed";
        std::filesystem::create_directories(m_files / "root");
        std::filesystem::create_directories(m_files / "local");
    }

    std::unique_ptr<morvel::LoopbackPeer> StartPeer(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { "--root", (m_files / "root").string(), "--log", (m_files / "log").string() };
        args.insert(args.end(), extra.begin(), extra.end());
        auto peer = morvel::LoopbackPeer::Start("ftp_peer.py", args);
        // ASSERT_* cannot be used in a function that returns a value, so a failed start is
        // recorded here and the pointer is still handed back.
        EXPECT_TRUE(peer);
        return peer;
    }

    int Connect(CVeskFtp& ftp, const morvel::LoopbackPeer& peer, HWND progress = nullptr, int passive = 0)
    {
        return ftp.Connect(L"127.0.0.1", L"user", L"secret", peer.port(), progress, 1, passive);
    }

    CString Local(const std::string& name) const { return CString::FromUtf8((m_files / "local" / name).string()); }
    std::string ReadLocal(const std::string& name) const { return m_files.Read("local/" + name); }

    // Reads the log afresh on each call, so a vector taken earlier does not grow with later
    // commands.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_files.Read("log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    void ClearCommands() const { m_files.Write("log", ""); }
    size_t CountCommands(const std::string& prefix) const
    {
        const auto lines = Commands();
        // Searching backwards from position 0 can match at the start of the line alone. "REST"
        // therefore counts "REST 100000", and so would "REST 1".
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }

    morvel::testing::ScratchFolder m_files;
};
