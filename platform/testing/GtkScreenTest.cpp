#include "GtkScreenTest.h"

#include "start/PlatformStart.h"
#include "user/Backend.h"
#include "user/User.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace morvel::testing {

namespace {
constexpr auto kPatience = std::chrono::seconds(30);
}

void GtkScreenTest::StartScreen(int width, int height)
{
    // As the program's entry and the headless fixture do: without it windows have no default
    // painting and their scroll bars neither paint nor answer presses.
    StartPlatform();
    if (!XvfbServer::ToolInstalled("xdotool")) {
        s_problem = "xdotool is not installed (scripts/packages.txt lists it)";
        return;
    }
    s_server = std::make_unique<XvfbServer>(width, height);
    if (!s_server->running()) {
        s_problem = s_server->problem();
        return;
    }
    setenv("DISPLAY", s_server->display().c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::system("xdotool getmouselocation >/dev/null 2>&1") != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    auto backend = gtk::GtkBackend::Open();
    if (!backend) {
        s_problem = "GTK could not open " + s_server->display();
        return;
    }
    s_backend = backend.get();
    Backend::Install(std::move(backend));
}

void GtkScreenTest::StopScreen()
{
    Backend::Install(nullptr);
    s_backend = nullptr;
    s_server.reset();
}

void GtkScreenTest::SetUp()
{
    if (!s_backend)
        GTEST_SKIP() << "no screen to test on: " << s_problem;
}

bool GtkScreenTest::PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void GtkScreenTest::Pump(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
}

void GtkScreenTest::Xdotool(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << "xdotool " << arguments;
}

} // namespace morvel::testing
