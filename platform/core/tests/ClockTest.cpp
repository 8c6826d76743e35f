#include "core/Clock.h"

#include <gtest/gtest.h>

namespace {

using morvel::Clock;

TEST(Clock, VirtualTimeMovesOnlyWhenAdvanced)
{
    Clock::SetVirtual(true);
    DWORD start = GetTickCount();
    Sleep(20); // a negative check: real time passes, the virtual clock stays
    EXPECT_EQ(GetTickCount(), start);
    Clock::Advance(1500);
    EXPECT_EQ(GetTickCount(), start + 1500);
    EXPECT_EQ(timeGetTime(), start + 1500);
    EXPECT_EQ(GetTickCount64(), ULONGLONG { start } + 1500);
    Clock::SetVirtual(false);
    // Back in real time the clock goes on from the virtual reading, never backwards.
    EXPECT_GE(GetTickCount64(), ULONGLONG { start } + 1500);
}

TEST(Clock, RealTimeFollowsSleep)
{
    ASSERT_FALSE(Clock::IsVirtual());
    ULONGLONG before = GetTickCount64();
    Sleep(30);
    EXPECT_GE(GetTickCount64() - before, 30u);
}

} // namespace
