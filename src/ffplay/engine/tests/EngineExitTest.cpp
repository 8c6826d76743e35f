// The engine in a process of its own: leaving without FFMPUninit.
#include "EngineFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

TEST(EngineExit, AProgramThatLeavesWithoutUninitEndsWithItsOwnStatus)
{
    const std::string command = std::string(ENGINE_LEAVE_WITHOUT_UNINIT) + " '" + morvel::testing::Fixtures().h264Long + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
