// Screen servers of test programs that start at the same moment.
#include "testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(XvfbServer, ServersStartedTogetherEachGetADisplayOfTheirOwn)
{
    if (!morvel::XvfbServer::ToolInstalled("Xvfb"))
        GTEST_SKIP() << "Xvfb is not installed";
    constexpr int kServers = 6;
    std::vector<std::unique_ptr<morvel::XvfbServer>> servers(kServers);
    std::vector<std::thread> starts;
    for (auto& server : servers)
        starts.emplace_back([&server] { server = std::make_unique<morvel::XvfbServer>(64, 64); });
    for (std::thread& start : starts)
        start.join();

    std::set<std::string> displays;
    for (const auto& server : servers) {
        ASSERT_TRUE(server->running()) << server->problem();
        displays.insert(server->display());
        // The server behind the display is this one: it still runs once all have started.
        const std::string probe = "DISPLAY=" + server->display() + " xdotool getdisplaygeometry 2>/dev/null | grep -qx '64 64'";
        EXPECT_EQ(std::system(probe.c_str()), 0) << server->display() << " does not answer as a 64 x 64 screen";
    }
    EXPECT_EQ(displays.size(), servers.size()) << "two servers were given one display";
}

} // namespace
