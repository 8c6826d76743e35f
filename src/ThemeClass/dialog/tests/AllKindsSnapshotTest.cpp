// The all-kinds fixture dialog as the screen shows it, against its committed picture
// (expected/all_kinds_dialog.png; MORVEL_UPDATE_SNAPSHOTS=1 rewrites it).
#include "AllKindsDialog.h"
#include "FixtureDialog.h"
#include "FixtureSkin.h"
#include "gdi/LayeredWindow.h"
#include "testing/PlatformTest.h"
#include "testing/Snapshot.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace skin::testing;

class AllKindsSnapshotTest : public morvel::PlatformTest { };

TEST_F(AllKindsSnapshotTest, DialogOfEveryKind)
{
    ScopedUserData userData;
    FixtureSkin skin;
    WriteAllKindsSkin(skin);
    AllKindsTemplate templ;
    FixtureDialog dialog(kAllKindsTemplate);
    ASSERT_TRUE(dialog.Open(kAllKindsTemplate, kAllKindsSection));
    // Skinned before it shows, as a dialog's initialisation does.
    SkinAllKinds(dialog);
    dialog.ShowWindow(SW_SHOW);
    AdvanceClock(20);
    PumpUntilIdle();

    const std::string path = std::string(SKINNING_EXPECTED_DIR) + "/all_kinds_dialog.png";
    EXPECT_TRUE(morvel::testing::MatchesSnapshot(dialog.GetSafeHwnd(), path));
}

} // namespace
