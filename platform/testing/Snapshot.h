// A top-level window as the screen shows it, against a committed PNG. With MORVEL_UPDATE_SNAPSHOTS
// set the PNG is written instead; on a difference the actual picture is saved under the test's
// temporary folder and named in the failure.
//
//     EXPECT_TRUE(morvel::testing::MatchesSnapshot(dialog.GetSafeHwnd(), dir + "/box.png"));
#pragma once

#include "Win32.h"

#include <gtest/gtest.h>

#include <string>

namespace morvel::testing {

::testing::AssertionResult MatchesSnapshot(HWND topLevel, const std::string& path);

} // namespace morvel::testing
