// Fixture for tests that record messages through LoggingWindow: each test starts with an empty log.
#pragma once

#include "LoggingWindow.h"
#include "testing/PlatformTest.h"

namespace morvel {

class LoggingWindowTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        LoggingWindow::Reset();
    }
    void TearDown() override
    {
        // Handlers capture the test's locals: they go before the leftover windows are destroyed.
        LoggingWindow::SetHandler(nullptr);
        PlatformTest::TearDown();
        LoggingWindow::Reset();
    }
};

} // namespace morvel
