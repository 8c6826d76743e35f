// Dialog skin loading: which keys are read in which order, and what the order decides.
#include "DialogHost.h"
#include "FixtureSkin.h"
#include "FrameSkin.h"
#include "ThemeDialog.h"
#include "ThemeDialogSkinKeys.h"
#include "ThemePath.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace skin::testing;

class ThemeDialogSkinTest : public morvel::PlatformTest {
protected:
    ScopedUserData m_userData;
    // Shared by one test at a time; the table test below builds another skin for each of its
    // cases.
    FixtureSkin m_skin;
};

using Read = SkinReadRecorder::Read;

// Every key a dialog reads from a section holding none: the order of the steps.
TEST_F(ThemeDialogSkinTest, SectionWithNoKeysChangesNothing)
{
    CThemeDialog dialog(400);
    ASSERT_TRUE(CreateTestDialog(dialog, CRect(100, 100, 500, 400)));
    // Switched on beforehand, so that the check at the end can see the load switch it off.
    dialog.SetBorderResize(TRUE);
    // This has to be a copy. Property() shows the dialog's live state, and a reference would be
    // compared with itself after the load.
    const CThemeDialog::ST_DLG_PROPERTY before = dialog.Property();
    // Created after the dialog, so only the reads of LoadDialogSkin that follow are recorded.
    SkinReadRecorder recorder;
    dialog.LoadDialogSkin(L"DlgEmpty");

    // The last field tells whether the key was found, false throughout for this section. Child
    // comes before Pos because it decides whether Pos is applied, and Resize before the images
    // because it chooses between the single image and the frame. Back and Transparent each appear
    // twice, read from different files.
    const std::vector<Read> expected {
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(Child)", false },
        { L"ConfigPos.ini", L"DlgEmpty", L"Dlg(Pos)", false },
        { L"ConfigPos.ini", L"DlgEmpty", L"Dlg(CaptionArea)", false },
        { L"ConfigText.ini", L"DlgEmpty", L"Dlg(Caption)", false },
        { L"ConfigText.ini", L"DlgEmpty", L"Dlg(ToolTip)", false },
        { L"ConfigColor.ini", L"DlgEmpty", L"Dlg(Back)", false },
        { L"ConfigColor.ini", L"DlgEmpty", L"Dlg(Font)", false },
        { L"ConfigColor.ini", L"DlgEmpty", L"Dlg(Shadow)", false },
        { L"ConfigColor.ini", L"DlgEmpty", L"Dlg(Transparent)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(AlignFormat)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(BackDrawType)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(BackImageFillType)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(FontSize)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(FontBold)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(Transparent)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(MouseDragMove)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(MinWidth)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(MinHeight)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(MaxWidth)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(MaxHeight)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(TransparentByColor)", false },
        { L"ConfigValue.ini", L"DlgEmpty", L"Dlg(Resize)", false },
        { L"ConfigImage.ini", L"DlgEmpty", L"Dlg(Back)", false },
        { L"ConfigImage.ini", L"DlgEmpty", L"Dlg(BackKillFocus)", false },
    };
    EXPECT_EQ(recorder.reads(), expected);

    const CThemeDialog::ST_DLG_PROPERTY& after = dialog.Property();
    EXPECT_EQ(WindowRectOf(dialog), CRect(100, 100, 500, 400)) << "not moved";
    EXPECT_EQ(after.clrBack, before.clrBack);
    // With neither a frame nor a back image, the dialog ends up painting its colour.
    EXPECT_EQ(after.nBackDrawType, 1);
    EXPECT_EQ(after.rcCaptionArea, before.rcCaptionArea);
    EXPECT_TRUE(after.strCaption.IsEmpty());
    EXPECT_FALSE(after.bTransparentByColor);
    // Neither Transparent key exists, so nothing makes the window layered.
    EXPECT_FALSE(dialog.GetExStyle() & WS_EX_LAYERED);
    EXPECT_FALSE(after.bBorderResize) << "border resizing always ends off";
    EXPECT_EQ(after.strSection, L"DlgEmpty");
    EXPECT_EQ(after.strImagePath, g_strThemePath);
    EXPECT_EQ(after.strConfigPath, g_strThemePath);
}

// One case: skin writes the files, style is added to the creation style, and check looks at the
// dialog after the load. An ASSERT that fails inside check leaves only that lambda, and the loop
// goes on to the next case.
struct OrderCase {
    const char* name;
    std::function<void(FixtureSkin&)> skin;
    DWORD style;
    std::function<void(CThemeDialog&)> check;
};

TEST_F(ThemeDialogSkinTest, KeyOrderDecides)
{
    // The client is 400 x 300 at the start, and negative Pos edges count from it: -50 and -60 in
    // the second case become 350 and 240.
    const CRect start(100, 100, 500, 400);
    const OrderCase cases[] = {
        { "a child is not moved by its own Pos",
            [](FixtureSkin& s) { s.Value(L"Dlg", L"Dlg(Child)", 1).Pos(L"Dlg", L"Dlg(Pos)", 10, 20, 310, 220); }, 0,
            [&](CThemeDialog& d) {
                // The Child key has already been read when the position is due, so the rectangle
                // is still the one given at creation.
                EXPECT_EQ(WindowRectOf(d), start);
                EXPECT_TRUE(d.IsChildDialog());
            } },
        { "Pos moves a top-level dialog, decoded against its own client",
            [](FixtureSkin& s) { s.Value(L"Dlg", L"Dlg(Child)", 0).Pos(L"Dlg", L"Dlg(Pos)", 10, 20, -50, -60); }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(WindowRectOf(d), CRect(10, 20, 350, 240)); } },
        { "a child by its creation style still takes Pos when Child is missing",
            [](FixtureSkin& s) { s.Pos(L"Dlg", L"Dlg(Pos)", 10, 20, 310, 220); }, WS_CHILD,
            [](CThemeDialog& d) {
                // Only the Child key holds Pos back, not the window style: with the key missing
                // the dialog moves, although its child flag is set.
                EXPECT_EQ(WindowRectOf(d), CRect(10, 20, 310, 220));
                EXPECT_TRUE(d.IsChildDialog()) << "the flag keeps its value";
            } },
        { "Resize 1 with a piece missing falls back to the colour",
            [](FixtureSkin& s) {
                WriteFrameSkin(s, L"Dlg");
                // Written after WriteFrameSkin, because the empty name has to replace the one
                // written there.
                s.Raw(L"ConfigImage.ini", L"Dlg", L"Dlg(SeekMiddle)", L"");
            }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(d.Property().nBackDrawType, 1); } },
        { "Resize 1 with every piece: the frame",
            [](FixtureSkin& s) { WriteFrameSkin(s, L"Dlg"); }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(d.Property().nBackDrawType, 3); } },
        { "Resize 2 counts as 0: the single back image",
            [](FixtureSkin& s) {
                // Only the value 1 selects the frame, so the Back image is read and sets draw type
                // 2.
                s.Value(L"Dlg", L"Dlg(Resize)", 2).Image(L"Dlg", L"Dlg(Back)", L"back.bmp");
                s.SolidBmp(L"back.bmp", 9, 9, RGB(1, 2, 3));
            }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(d.Property().nBackDrawType, 2); } },
        { "BackDrawType counts only without images",
            [](FixtureSkin& s) { s.Value(L"Dlg", L"Dlg(BackDrawType)", 3); }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(d.Property().nBackDrawType, 3); } },
        { "a back image that fails overrides BackDrawType with the colour",
            [](FixtureSkin& s) { s.Value(L"Dlg", L"Dlg(BackDrawType)", 2).Image(L"Dlg", L"Dlg(Back)", L"missing.bmp"); }, 0,
            [](CThemeDialog& d) { EXPECT_EQ(d.Property().nBackDrawType, 1); } },
        { "the colour key stays on the window when TransparentByColor clears the flag",
            [](FixtureSkin& s) { s.Color(L"Dlg", L"Dlg(Transparent)", 0, 255, 0).Value(L"Dlg", L"Dlg(TransparentByColor)", 0); }, 0,
            [](CThemeDialog& d) {
                // The colour from the colour file puts the key on the window first;
                // TransparentByColor is read later and clears the flag alone. The flag and the
                // window's attributes can therefore disagree.
                EXPECT_FALSE(d.Property().bTransparentByColor);
                COLORREF key = 0;
                DWORD flags = 0;
                ASSERT_TRUE(GetLayeredWindowAttributes(d.GetSafeHwnd(), &key, nullptr, &flags));
                EXPECT_EQ(key, RGB(0, 255, 0));
                EXPECT_EQ(flags, DWORD(LWA_COLORKEY));
            } },
        { "both Transparent keys: the colour key first, then the alpha",
            [](FixtureSkin& s) { s.Color(L"Dlg", L"Dlg(Transparent)", 0, 0, 255).Value(L"Dlg", L"Dlg(Transparent)", 128); }, 0,
            [](CThemeDialog& d) {
                COLORREF key = 0;
                BYTE alpha = 0;
                DWORD flags = 0;
                ASSERT_TRUE(GetLayeredWindowAttributes(d.GetSafeHwnd(), &key, &alpha, &flags));
                EXPECT_EQ(key, RGB(0, 0, 255));
                EXPECT_EQ(alpha, 128);
                // Setting layered attributes replaces the earlier flags, so the alpha step has to
                // pass the colour key along again or the key would be lost.
                EXPECT_EQ(flags, DWORD(LWA_COLORKEY | LWA_ALPHA));
            } },
        { "an alpha of 0 is refused",
            [](FixtureSkin& s) { s.Value(L"Dlg", L"Dlg(Transparent)", 0); }, 0,
            [](CThemeDialog& d) { EXPECT_FALSE(d.GetExStyle() & WS_EX_LAYERED); } },
        { "a two-line caption and the joined title",
            [](FixtureSkin& s) { s.Text(L"Dlg", L"Dlg(Caption)", L"Two\\nWords"); }, 0,
            [](CThemeDialog& d) {
                // The file holds a backslash and an n; the caption gets a real line break in their
                // place, and the title gets neither.
                EXPECT_EQ(d.GetCaption(), L"Two\nWords");
                CString title;
                d.GetWindowText(title);
                EXPECT_EQ(title, L"TwoWords");
            } },
        { "caption and size values stored as written",
            [](FixtureSkin& s) {
                // The right edge of -7 is stored unchanged, unlike the edges of Pos, which are
                // worked out against the client while loading.
                s.Pos(L"Dlg", L"Dlg(CaptionArea)", 5, 6, -7, 30).Color(L"Dlg", L"Dlg(Font)", 1, 2, 3).Color(L"Dlg", L"Dlg(Shadow)", 255, 0, 255);
                s.Value(L"Dlg", L"Dlg(MinWidth)", 200).Value(L"Dlg", L"Dlg(MaxHeight)", 900).Value(L"Dlg", L"Dlg(FontSize)", 15);
                s.Value(L"Dlg", L"Dlg(FontBold)", 0).Value(L"Dlg", L"Dlg(AlignFormat)", DT_CENTER).Value(L"Dlg", L"Dlg(MouseDragMove)", 1);
            }, 0,
            [](CThemeDialog& d) {
                const auto& p = d.Property();
                EXPECT_EQ(p.rcCaptionArea, CRect(5, 6, -7, 30));
                EXPECT_EQ(p.clrFont, RGB(1, 2, 3));
                EXPECT_EQ(p.clrShadow, RGB(255, 0, 255));
                EXPECT_EQ(p.nMinWidth, 200);
                EXPECT_EQ(p.nMaxHeight, 900);
                EXPECT_EQ(p.nFontSize, 15);
                EXPECT_FALSE(p.bFontBold);
                // The cast gives both sides the same unsigned type, as DT_CENTER is a signed
                // constant.
                EXPECT_EQ(p.nCaptionAlign, UINT(DT_CENTER));
                EXPECT_TRUE(p.bDragMove);
            } },
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the section Dlg, so each starts from a new skin; keys left by the case
        // before would change the result.
        FixtureSkin skin;
        c.skin(skin);
        CThemeDialog dialog(401);
        ASSERT_TRUE(CreateTestDialog(dialog, start, WS_POPUP | WS_VISIBLE | c.style));
        dialog.LoadDialogSkin(L"Dlg");
        // The checks query the window itself, so they have to run before it is destroyed.
        c.check(dialog);
        dialog.DestroyWindow();
    }
}

// The frame's corner keys follow the reported system; every key read is in the published list,
// in the same order.
TEST_F(ThemeDialogSkinTest, FrameKeysAndThePublishedList)
{
    WriteFrameSkin(m_skin, L"DlgFrame");
    // The positions matter: the expected list below takes 0 and 1 as the top corners and 2 and 3
    // as the bottom ones, in both vectors.
    const std::vector<std::wstring> vistaCorners { L"Dlg(TopLeft)", L"Dlg(TopRight)", L"Dlg(BottomLeft)", L"Dlg(BottomRight)" };
    const std::vector<std::wstring> xpCorners { L"Dlg(TopLeftXP)", L"Dlg(TopRightXP)", L"Dlg(BottomLeftXP)", L"Dlg(BottomRightXP)" };
    // Holds the corner keys that the reported system must read and those that it must leave alone.
    // The members are references, so the two vectors above have to outlive the loop.
    struct System {
        DWORD major;
        const std::vector<std::wstring>& corners;
        const std::vector<std::wstring>& other;
    };
    for (const System& system : { System { 10, vistaCorners, xpCorners }, System { 5, xpCorners, vistaCorners } }) {
        SCOPED_TRACE(system.major);
        // In place before the load, because the version decides which set of corner keys is read.
        ScopedWindowsVersion version(system.major, 1);
        CThemeDialog dialog(402);
        ASSERT_TRUE(CreateTestDialog(dialog, CRect(0, 0, 1000, 700)));
        SkinReadRecorder recorder;
        dialog.LoadDialogSkin(L"DlgFrame");
        EXPECT_EQ(dialog.Property().nBackDrawType, 3);

        const auto images = recorder.KeysOf(L"ConfigImage.ini");
        // Seventeen pieces and then the inactive image. The top corners come first and the bottom
        // ones only after the seek bar. Dlg(Back) is absent because the frame takes the place of
        // the single image, while BackKillFocus is read either way.
        const std::vector<std::wstring> expected { system.corners[0], system.corners[1], L"Dlg(TopMiddle)", L"Dlg(TopLogo)",
            L"Dlg(MiddleLeft)", L"Dlg(MiddleVideo)", L"Dlg(MiddleLogo)", L"Dlg(MiddleCenter)", L"Dlg(MiddleRight)",
            L"Dlg(MiddleFileList)", L"Dlg(SeekLeft)", L"Dlg(SeekMiddle)", L"Dlg(SeekRight)", system.corners[2], system.corners[3],
            L"Dlg(BottomMiddle)", L"Dlg(MiniVideo)", L"Dlg(BackKillFocus)" };
        EXPECT_EQ(images, expected);

        // The published list, less the keys this system does not read, is the reading order.
        std::vector<Read> listed;
        for (const skin::DialogSkinKey& key : skin::DialogSkinKeys()) {
            // The published list names the corner keys of both systems, but a single load reads
            // one set, so the other is taken out before comparing.
            const bool otherSystem = std::find(system.other.begin(), system.other.end(), key.key) != system.other.end();
            // The file is checked as well as the name, because the colour file has a Dlg(Back)
            // too, and that one is read.
            const bool singleImage = key.file == skin::SkinFile::Image && std::wstring(key.key) == L"Dlg(Back)";
            if (!otherSystem && !singleImage)
                listed.push_back({ skin::SkinFileName(key.file), L"DlgFrame", key.key, false });
        }
        // A copy, since the found marks are overwritten below.
        std::vector<Read> read = recorder.reads();
        // Whether a key was found depends on what the test skin holds, and the published list says
        // nothing about it. With the mark cleared on both sides, only file, section, key and order
        // are compared.
        for (Read& r : read)
            r.found = false;
        EXPECT_EQ(read, listed);
        dialog.DestroyWindow();
    }
}

} // namespace
