// A test suite on an X screen of its own: an Xvfb server, the GTK backend on it and xdotool to
// drive it. Every test of the suite skips, saying why, when Xvfb, xdotool or GTK is missing.
//
//     class MyScreen : public morvel::testing::GtkScreenTest {
//     protected:
//         static void SetUpTestSuite() { StartScreen(800, 600); }
//     };
#pragma once

#include "backends/gtk/GtkBackend.h"
#include "testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace morvel::testing {

class GtkScreenTest : public ::testing::Test {
protected:
    // Starts the platform and the server and installs the backend on it; on failure s_problem
    // says why.
    static void StartScreen(int width, int height);
    static void StopScreen();
    static void TearDownTestSuite() { StopScreen(); }
    void SetUp() override;

    // Serves the thread's messages until `done` holds (true) or thirty seconds pass (false).
    static bool PumpUntil(const std::function<bool()>& done);
    // Serves the thread's messages for a while.
    static void Pump(int milliseconds);
    // Runs xdotool with these arguments ("mousemove --sync 10 20"); a failure fails the test.
    static void Xdotool(const std::string& arguments);

    static inline std::unique_ptr<XvfbServer> s_server;
    static inline gtk::GtkBackend* s_backend { nullptr };
    static inline std::string s_problem;
};

} // namespace morvel::testing
