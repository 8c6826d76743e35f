/*
 * Runs HttpSession against a local HTTP peer, a Python script, and checks what a caller sees of
 * status, range, body and the ways a request can end. The fixture writes the file to serve, Peer
 * starts a server over that folder, Url points at its port, and Fetch makes one request while
 * collecting the body. A last test exercises the Content-Range parser by itself.
 */
#include "net/HttpSession.h"

#include "testing/LoopbackPeer.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using morvel::LoopbackPeer;
using morvel::net::HttpHead;
using morvel::net::HttpResult;
using morvel::net::HttpSession;

class HttpSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test here starts a peer without
        // python3.
        if (!morvel::PeersAvailable())
            GTEST_SKIP() << "python3 is not installed";
        // The tests' sizes and offsets all count from these 100000 bytes.
        m_files.Write("root/pkg.bin", std::string(100000, 'p'));
    }

    std::string Url(const LoopbackPeer& peer, const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(peer.port()) + path;
    }

    // Extra options follow the common ones. The result can be null, so tests assert on it before
    // they use the port.
    std::unique_ptr<LoopbackPeer> Peer(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args { "--root", (m_files / "root").string(), "--log", (m_files / "log").string() };
        args.insert(args.end(), extra.begin(), extra.end());
        return LoopbackPeer::Start("http_peer.py", args);
    }

    // Each call has a session of its own, so nothing carries over between requests. The body is
    // appended to, not replaced: a caller that reuses the string clears it first. The empty third
    // argument means no head sink.
    HttpResult Fetch(const std::string& url, std::optional<uint64_t> from, std::string& body)
    {
        HttpSession session({ 5000, 5000 });
        return session.Get(url, from, {}, [&](const char* data, size_t size) {
            body.append(data, size);
            return true;
        });
    }

    // The peers are locals of the test bodies, so they are gone before this folder is.
    morvel::testing::ScratchFolder m_files;
};

TEST_F(HttpSessionTest, RangesAnsweredOrIgnored)
{
    auto ranged = Peer();
    auto whole = Peer({ "--no-ranges" });
    ASSERT_TRUE(ranged && whole);
    std::string body;
    // Bytes 40000 to 99999 are asked for: 100000 - 40000 = 60000 arrive.
    HttpResult result = Fetch(Url(*ranged, "/pkg.bin"), 40000, body);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.head.status, 206);
    EXPECT_EQ(result.head.rangeFirst, 40000u);
    EXPECT_EQ(result.head.rangeTotal, 100000u);
    EXPECT_EQ(body.size(), 60000u);

    body.clear();
    // A server may ignore the range and send everything with 200. The missing rangeFirst tells the
    // caller that the body starts at byte 0, not at 40000.
    result = Fetch(Url(*whole, "/pkg.bin"), 40000, body);
    EXPECT_EQ(result.head.status, 200);
    EXPECT_FALSE(result.head.rangeFirst.has_value());
    EXPECT_EQ(body.size(), 100000u);

    body.clear();
    // The last byte is number 99999, so 100000 lies just past the end. The refusal still reports
    // the total, which lets a caller see that it already has the whole file.
    result = Fetch(Url(*ranged, "/pkg.bin"), 100000, body);
    EXPECT_EQ(result.head.status, 416);
    EXPECT_EQ(result.head.rangeTotal, 100000u);
    EXPECT_TRUE(body.empty());
}

TEST_F(HttpSessionTest, ErrorPagesDropsAndRedirects)
{
    auto peer = Peer();
    auto dropping = Peer({ "--drop-after", "30000" });
    ASSERT_TRUE(peer && dropping);
    std::string body;
    HttpResult result = Fetch(Url(*peer, "/status/404"), std::nullopt, body);
    EXPECT_EQ(result.head.status, 404);
    EXPECT_NE(body.find("Version=error-page"), std::string::npos) << "an error page's body is still delivered";

    body.clear();
    result = Fetch(Url(*dropping, "/pkg.bin"), std::nullopt, body);
    EXPECT_FALSE(result.completed) << "a body cut short of its length is not complete";
    EXPECT_EQ(body.size(), 30000u);

    body.clear();
    // The head is the one of the page the redirect led to, not of the redirect itself.
    result = Fetch(Url(*peer, "/redirect?to=/pkg.bin"), std::nullopt, body);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.head.status, 200);
    EXPECT_EQ(body.size(), 100000u);

    body.clear();
    // The target exists on the machine, so the empty body shows that it was not read.
    result = Fetch(Url(*peer, "/redirect?to=file:///etc/passwd"), std::nullopt, body);
    EXPECT_FALSE(result.completed) << "redirects lead to http and https only";
    EXPECT_TRUE(body.empty());

    result = Fetch("file:///etc/passwd", std::nullopt, body);
    EXPECT_FALSE(result.completed);
}

TEST_F(HttpSessionTest, HeadSinkMayRefuseTheBody)
{
    auto peer = Peer();
    ASSERT_TRUE(peer);
    HttpSession session;
    std::string body;
    // Returning false from the head sink ends the request before any body data reaches the second
    // sink, and the result counts as stopped.
    const HttpResult result = session.Get(Url(*peer, "/status/500"), std::nullopt,
        [](const HttpHead& head) { return head.status < 400; },
        [&](const char* data, size_t size) {
            body.append(data, size);
            return true;
        });
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(body.empty());
}

TEST_F(HttpSessionTest, SilenceLongerThanTheReceiveTimeoutEndsTheRequest)
{
    auto peer = Peer();
    ASSERT_TRUE(peer);
    // Only the second limit is shortened, the one for receiving. The ten bytes sent before the
    // silence stay delivered although the request fails.
    HttpSession session({ 5000, 1000 });
    std::string body;
    const HttpResult result = session.Get(Url(*peer, "/stall"), std::nullopt, {}, [&](const char* data, size_t size) {
        body.append(data, size);
        return true;
    });
    EXPECT_FALSE(result.completed);
    EXPECT_FALSE(result.stopped) << "a time-out is a failure, not a stop the caller asked for";
    EXPECT_EQ(body, std::string(10, 'x'));
}

// Needs no peer, so it runs without python3 as well.
TEST(HttpContentRange, Forms)
{
    HttpHead head;
    EXPECT_TRUE(morvel::net::ParseContentRange("bytes 10-19/20", head));
    EXPECT_EQ(head.rangeFirst, 10u);
    EXPECT_EQ(head.rangeTotal, 20u);
    // The same head is parsed into again: the 10 left by the first form has to be cleared, since
    // "*" gives no range. Blanks and the line end around the value are accepted.
    EXPECT_TRUE(morvel::net::ParseContentRange(" bytes */300\r\n", head));
    EXPECT_FALSE(head.rangeFirst.has_value());
    EXPECT_EQ(head.rangeTotal, 300u);
    // In turn: last before first, last beyond the total, another unit, no total after the slash,
    // and no slash at all.
    for (const char* bad : { "bytes 5-4/20", "bytes 10-25/20", "items 1-2/3", "bytes */", "bytes 1-2" })
        EXPECT_FALSE(morvel::net::ParseContentRange(bad, head)) << bad;
}

} // namespace
