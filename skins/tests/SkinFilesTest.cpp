// The default skins as the build writes them beside the program: every section complete in
// its five files, every value well formed, every image present, loadable, of the size its
// user draws it at, free of near-magenta pixels, and no file left over.
#include "DefaultSkins.h"

#include "SkinPosition.h"
#include "ThemeDialog.h"
#include "ThemeDraw.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

using namespace skins::testing;

// Each wide character is cut to a single char, which keeps the text intact only for ASCII. The
// result goes into failure messages and is also what the colour test parses, so names and values
// passed here have to stay within ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The image test copies this array with a written-out length of 5 to mark these files as used, so
// adding a file here means changing that number too.
const wchar_t* const kFiles[] = { L"ConfigText.ini", L"ConfigColor.ini", L"ConfigImage.ini", L"ConfigPos.ini", L"ConfigValue.ini" };

// Every window's section.
const std::vector<std::wstring>& ExpectedSections()
{
    static const std::vector<std::wstring> sections { L"DlgConfig", L"DlgSetting", L"DlgGraph", L"DlgGps",
        L"DlgMsgBox_Corrupted", L"DlgMsgBox_CheckFile", L"DlgMsgBox_CheckCon", L"DlgMsgBox_Format_OK",
        L"DlgMsgBox_Format_Fail", L"DlgMsgBox_Firmware_Fail", L"DlgMsgBox2_Find_Drive" };
    return sections;
}

// Images the windows name in their code (not through a key), the control that shows each and
// its block count; a block is the control's size.
struct CodeImage {
    // The bare file name, looked up in every skin's folder, so each skin has to supply the same
    // set of names.
    const wchar_t* file;
    const wchar_t* section;
    const wchar_t* control;
    // Blocks lie side by side: the bitmap is this many control widths wide and one control height
    // high.
    int blocks;
};

// Where several entries share a control, as play and pause do on BtnMoviePlay, their bitmaps must
// all have the same size, because the expected size comes from the control's position in the skin
// and not from this table.
const std::vector<CodeImage>& CodeImages()
{
    static const std::vector<CodeImage> images {
        { L"IDB_BG_1CH.bmp", L"DlgConfig", L"StaticChDisplay", 1 },
        { L"IDB_BG_2CH_LENGTH.bmp", L"DlgConfig", L"StaticChDisplay", 1 },
        { L"IDB_BG_4CH.bmp", L"DlgConfig", L"StaticChDisplay", 1 },
        { L"IDB_BTN_2CH_LENGTH.bmp", L"DlgConfig", L"BtnChLayout", 4 },
        { L"IDB_BTN_4CH.bmp", L"DlgConfig", L"BtnChLayout", 4 },
        { L"IDB_BTN_DISPLAY_ARROW.bmp", L"DlgConfig", L"BtnExpand", 4 },
        { L"IDB_BTN_DISPLAY_ARROW_XP.bmp", L"DlgConfig", L"BtnExpand", 4 },
        { L"IDB_BTN_HIDE_ARROW.bmp", L"DlgConfig", L"BtnExpand", 4 },
        { L"IDB_BTN_FULLSCREEN.bmp", L"DlgConfig", L"BtnFullScreen", 4 },
        { L"IDB_BTN_RETURNSCREEN.bmp", L"DlgConfig", L"BtnFullScreen", 4 },
        { L"IDB_BTN_MOVIE_PLAY.bmp", L"DlgConfig", L"BtnMoviePlay", 4 },
        { L"IDB_BTN_MOVIE_PAUSE.bmp", L"DlgConfig", L"BtnMoviePlay", 4 },
        { L"IDB_BTN_VOLUME.bmp", L"DlgConfig", L"BtnMute", 4 },
        { L"IDB_BTN_VOLUME_MUTE.bmp", L"DlgConfig", L"BtnMute", 4 },
        { L"IDB_BTN_ON.bmp", L"DlgConfig", L"BtnOnOff", 4 },
        { L"IDB_BTN_OFF.bmp", L"DlgConfig", L"BtnOnOff", 4 },
        { L"IDB_BTN_RESIZE.bmp", L"DlgConfig", L"BtnResize", 4 },
        { L"IDB_BTN_RESIZE1.bmp", L"DlgConfig", L"BtnResize", 4 },
        { L"IDB_BTN_LOWLIGHT.bmp", L"DlgConfig", L"BtnLowResize", 4 },
        { L"IDB_BTN_LOWLIGHT1.bmp", L"DlgConfig", L"BtnLowResize", 4 },
        { L"IDB_OPTION_BTN_MERGE_STOP.bmp", L"DlgSetting", L"BtnStopMergeFiles", 4 },
        { L"GPS_BTN_REPOS.bmp", L"DlgGps", L"BtnRepos", 4 },
        { L"GPS_BTN_REPOS1.bmp", L"DlgGps", L"BtnRepos", 4 },
        { L"GPS_BTN_FULLSCREEN.bmp", L"DlgGps", L"BtnFull", 4 },
        { L"GPS_BTN_RETURNSCREEN.bmp", L"DlgGps", L"BtnFull", 4 },
        { L"G_BTN_XACC.bmp", L"DlgGraph", L"GraphBtnX", 4 },
        { L"G_BTN_XACC_PRESS.bmp", L"DlgGraph", L"GraphBtnX", 4 },
        { L"G_BTN_YACC.bmp", L"DlgGraph", L"GraphBtnY", 4 },
        { L"G_BTN_YACC_PRESS.bmp", L"DlgGraph", L"GraphBtnY", 4 },
        { L"G_BTN_ZACC.bmp", L"DlgGraph", L"GraphBtnZ", 4 },
        { L"G_BTN_ZACC_PRESS.bmp", L"DlgGraph", L"GraphBtnZ", 4 },
    };
    return images;
}

// Image keys whose sizes the windows fix: the frame pieces and the settings pages.
const std::map<std::wstring, CSize>& FixedSizes()
{
    static const std::map<std::wstring, CSize> sizes {
        { L"DlgConfig:Dlg(TopLeft)", { 3, 35 } }, { L"DlgConfig:Dlg(TopMiddle)", { 1, 35 } },
        { L"DlgConfig:Dlg(TopRight)", { 3, 35 } }, { L"DlgConfig:Dlg(TopLogo)", { 214, 18 } },
        { L"DlgConfig:Dlg(MiddleLeft)", { 3, 1 } }, { L"DlgConfig:Dlg(MiddleVideo)", { 1, 1 } },
        { L"DlgConfig:Dlg(MiddleCenter)", { 1, 1 } }, { L"DlgConfig:Dlg(MiddleRight)", { 3, 1 } },
        { L"DlgConfig:Dlg(MiddleLogo)", { 374, 212 } }, { L"DlgConfig:Dlg(MiddleFileList)", { 309, 1 } },
        { L"DlgConfig:Dlg(SeekLeft)", { 2, 32 } }, { L"DlgConfig:Dlg(SeekMiddle)", { 1, 32 } },
        { L"DlgConfig:Dlg(SeekRight)", { 3, 32 } }, { L"DlgConfig:Dlg(BottomLeft)", { 4, 48 } },
        { L"DlgConfig:Dlg(BottomMiddle)", { 1, 48 } }, { L"DlgConfig:Dlg(BottomRight)", { 13, 48 } },
        { L"DlgConfig:Dlg(MiniVideo)", { 309, 338 } }, { L"DlgConfig:Dlg(TopLeftXP)", { 3, 35 } },
        { L"DlgConfig:Dlg(TopRightXP)", { 3, 35 } }, { L"DlgConfig:Dlg(BottomLeftXP)", { 4, 48 } },
        { L"DlgConfig:Dlg(BottomRightXP)", { 13, 48 } },
        { L"DlgSetting:Dlg(SetOpt)", { 154, 210 } }, { L"DlgSetting:Dlg(VerLine)", { 1, 583 } },
        { L"DlgSetting:Dlg(HorLine)", { 559, 2 } }, { L"DlgSetting:Dlg(PlayerSet)", { 362, 411 } },
        { L"DlgSetting:Dlg(GraphDot)", { 10, 10 } }, { L"DlgSetting:Dlg(GpsDot)", { 10, 10 } },
        { L"DlgSetting:Dlg(BBSet)", { 362, 133 } }, { L"DlgSetting:Dlg(BBFMUP)", { 362, 138 } },
        { L"DlgSetting:Dlg(MergeFiles)", { 362, 94 } }, { L"DlgSetting:Dlg(MergeFiles1)", { 362, 94 } },
        { L"DlgSetting:Dlg(MergeFiles2)", { 362, 94 } },
    };
    return sizes;
}

class DefaultSkinFiles : public morvel::PlatformTest {
protected:
    // The file name is appended directly, so the folder has to come with its trailing separator.
    static CString Ini(const std::wstring& skin, const wchar_t* file) { return DefaultSkinFolder(skin) + file; }

    // The window's default size: its own "Dlg(Pos)".
    static CSize WindowSize(const std::wstring& skin, const std::wstring& section)
    {
        // Only the extent of the rectangle is used. Where the window would stand on the screen
        // plays no part in the checks.
        const CRect pos = CThemeDialog::ParseRect(ValueOf(Ini(skin, L"ConfigPos.ini"), section, L"Dlg(Pos)"));
        return { pos.Width(), pos.Height() };
    }

    // Gives a control's rectangle in the coordinates of its window at default size, with the
    // window's corner at 0,0. The four stored numbers are not compared as they stand;
    // gf_DecodePosRect first resolves them against the window's rectangle. The control is passed
    // without its "(Pos)" ending, which is added here.
    static CRect ControlRect(const std::wstring& skin, const std::wstring& section, const std::wstring& control)
    {
        const CRect raw = CThemeDialog::ParseRect(ValueOf(Ini(skin, L"ConfigPos.ini"), section, control + L"(Pos)"));
        const CSize size = WindowSize(skin, section);
        return gf_DecodePosRect(raw.left, raw.top, raw.right, raw.bottom, CRect(0, 0, size.cx, size.cy));
    }
};

TEST_F(DefaultSkinFiles, TheProgramFindsExactlyTheThreeSkins)
{
    CString listed = CThemeDialog::EnumSkinFolders();
    std::set<std::wstring> names;
    // Splits the newline-separated list. For "black\ngray\nwhite", of length 16, the pieces are 0
    // to 5, 6 to 10 and, as no further newline is found, 11 to 16; start then becomes 17 and the
    // loop ends.
    for (int start = 0; start <= listed.GetLength();) {
        int end = listed.Find(L'\n', start);
        if (end < 0)
            end = listed.GetLength();
        // Empty pieces, such as the one after a trailing newline or an empty list, are dropped and
        // don't count as a skin.
        if (end > start)
            names.insert(std::wstring(listed.Mid(start, end - start).GetString()));
        start = end + 1;
    }
    // Comparing sets makes the order of the listing irrelevant, while a missing or an additional
    // skin folder still fails.
    EXPECT_EQ(names, (std::set<std::wstring> { L"black", L"gray", L"white" }));
}

TEST_F(DefaultSkinFiles, EverySectionIsInEachOfTheFiveFiles)
{
    // The check runs one way: each expected section must be present, but a file may hold further
    // sections without failing here.
    for (const std::wstring& skin : DefaultSkinNames())
        for (const wchar_t* file : kFiles) {
            const std::vector<std::wstring> found = SectionsOf(Ini(skin, file));
            const std::set<std::wstring> sections(found.begin(), found.end());
            for (const std::wstring& section : ExpectedSections())
                EXPECT_TRUE(sections.contains(section)) << Narrow(skin) << " " << Narrow(file) << " lacks " << Narrow(section);
        }
}

TEST_F(DefaultSkinFiles, ColoursAndPositionsAreWellFormedAndInsideTheWindow)
{
    for (const std::wstring& skin : DefaultSkinNames())
        for (const std::wstring& section : SectionsOf(Ini(skin, L"ConfigColor.ini")))
            for (const std::wstring& key : KeysOf(Ini(skin, L"ConfigColor.ini"), section)) {
                const std::wstring value(ValueOf(Ini(skin, L"ConfigColor.ini"), section, key).GetString());
                // Parts that sscanf does not reach keep -1 and so fail the range check below as
                // well.
                int r = -1, g = -1, b = -1;
                char tail = 0;
                const std::string text = Narrow(value);
                // The extra %c catches trailing text. "12,34,56" converts 3 items and passes,
                // "12,34,56x" converts 4 and "12,34" only 2, and both of those fail. A trailing
                // blank counts as text too, because %c does not skip white space.
                EXPECT_EQ(std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail), 3) << Narrow(key) << "=" << text;
                for (int part : { r, g, b })
                    EXPECT_TRUE(part >= 0 && part <= 255) << Narrow(key) << "=" << text;
            }
    for (const std::wstring& skin : DefaultSkinNames())
        for (const std::wstring& section : SectionsOf(Ini(skin, L"ConfigPos.ini"))) {
            const CSize size = WindowSize(skin, section);
            EXPECT_GT(size.cx, 0) << Narrow(section);
            for (const std::wstring& key : KeysOf(Ini(skin, L"ConfigPos.ini"), section)) {
                // The window's own rectangle is the frame the others are measured in, so it is not
                // tested against itself. Keys without the "(Pos)" ending are not control
                // positions.
                if (key == L"Dlg(Pos)" || !key.ends_with(L"(Pos)"))
                    continue;
                // The 5 is the length of "(Pos)": "BtnMute(Pos)" has 12 characters and leaves
                // "BtnMute", to which ControlRect adds the ending again.
                const CRect r = ControlRect(skin, section, key.substr(0, key.size() - 5));
                const std::string where = Narrow(skin) + " [" + Narrow(section) + "] " + Narrow(key);
                // Right and bottom are exclusive edges, so a control may end exactly at the
                // window's width or height.
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= size.cx && r.bottom <= size.cy) << where;
                EXPECT_TRUE(r.Width() > 0 && r.Height() > 0) << where;
            }
        }
}

TEST_F(DefaultSkinFiles, EveryImageLoadsHasItsSizeAndEveryFileIsUsed)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        const CString folder = DefaultSkinFolder(skin);
        // The ini files stand in the same folder as the images and are named by no key, so they
        // count as used from the start. The two pointers are taken as an iterator range.
        std::set<std::wstring> used { kFiles, kFiles + 5 };
        // Records the name before trying to load it, so a file that is present but broken is
        // reported as not loading and not also as left over. A failed load returns a size of 0 by
        // 0, which makes a size comparison that follows fail too.
        const auto expectLoads = [&](const std::wstring& file, const std::string& where) -> CSize {
            used.insert(file);
            CBitmap bitmap;
            if (!gf_LoadPictureFile(folder + file.c_str(), &bitmap)) {
                ADD_FAILURE() << where << ": " << Narrow(file) << " does not load";
                return {};
            }
            BITMAP info {};
            bitmap.GetBitmap(&info);
            return { info.bmWidth, info.bmHeight };
        };
        for (const std::wstring& section : SectionsOf(Ini(skin, L"ConfigImage.ini")))
            for (const std::wstring& key : KeysOf(Ini(skin, L"ConfigImage.ini"), section)) {
                const std::wstring file(ValueOf(Ini(skin, L"ConfigImage.ini"), section, key).GetString());
                const std::string where = Narrow(skin) + " [" + Narrow(section) + "] " + Narrow(key);
                const CSize size = expectLoads(file, where);
                // Keys without an entry in the table only have to load; their size is left free.
                const auto fixed = FixedSizes().find(section + L":" + key);
                if (fixed != FixedSizes().end()) {
                    EXPECT_EQ(size, fixed->second) << where;
                }
            }
        for (const CodeImage& image : CodeImages()) {
            const std::string where = Narrow(skin) + " " + Narrow(image.file);
            const CSize size = expectLoads(image.file, where);
            const CRect control = ControlRect(skin, image.section, image.control);
            // A control of 30 by 20 with 4 blocks needs a bitmap of exactly 120 by 20.
            EXPECT_EQ(size, CSize(control.Width() * image.blocks, control.Height())) << where;
        }
        // This has to come after both loops above, since they fill the set of used names. Names
        // are compared exactly, including case, and a subfolder would be reported like any other
        // unnamed entry.
        for (const auto& entry : std::filesystem::directory_iterator(morvel::NativePath(folder.view())))
            EXPECT_TRUE(used.contains(morvel::FromNativePath(entry.path().filename().string())))
                << Narrow(skin) << ": " << entry.path().filename() << " is named by no key and no window";
    }
}

// The buttons whose image the main window swaps by a state: each skin's own image for them is
// the one of the state the window starts in, which a reload of the skin brings back as well.
TEST_F(DefaultSkinFiles, SwappedButtonImagesAreThoseOfTheStartState)
{
    struct StartImage {
        const wchar_t* key;
        const wchar_t* file;
    } const images[] = {
        { L"BtnMoviePlay(Back)", L"IDB_BTN_MOVIE_PLAY.bmp" }, // stopped
        { L"BtnOnOff(Back)", L"IDB_BTN_ON.bmp" }, // the magnifier on
        { L"BtnResize(Back)", L"IDB_BTN_RESIZE.bmp" }, // no zoom
        { L"BtnLowResize(Back)", L"IDB_BTN_LOWLIGHT.bmp" }, // no low light
        { L"BtnFullScreen(Back)", L"IDB_BTN_FULLSCREEN.bmp" }, // not full screen
        { L"BtnMute(Back)", L"IDB_BTN_VOLUME.bmp" }, // sound on
        { L"BtnExpand(Back)", L"IDB_BTN_HIDE_ARROW.bmp" }, // the side panel spread
    };
    for (const std::wstring& skin : DefaultSkinNames())
        for (const StartImage& image : images)
            EXPECT_EQ(ValueOf(Ini(skin, L"ConfigImage.ini"), L"DlgConfig", image.key), CString(image.file)) << Narrow(skin) << " " << Narrow(image.key);
}

TEST_F(DefaultSkinFiles, NoPixelIsNearMagentaWithoutBeingMagenta)
{
    for (const std::wstring& skin : DefaultSkinNames()) {
        for (const auto& entry : std::filesystem::directory_iterator(morvel::NativePath(DefaultSkinFolder(skin).view()))) {
            if (entry.path().extension() != ".bmp")
                continue;
            const Picture picture = ReadBmp(morvel::FromNativePath(entry.path().string()).c_str());
            // A width of 0 stands for a picture that could not be read as expected. The assertion
            // ends the whole test, so the remaining files and skins are not examined after such a
            // failure.
            ASSERT_GT(picture.width, 0) << entry.path() << " is no 24-bit BMP";
            int fringe = 0;
            for (std::uint32_t p : picture.pixels) {
                // Pixels are packed as 0xRRGGBB. Red is taken without a mask, which relies on the
                // top byte being zero, as does the comparison with 0xFF00FF below.
                const int r = p >> 16, g = p >> 8 & 0xFF, b = p & 0xFF;
                // Pink: strong red and blue well above green.
                fringe += p != 0xFF00FF && r > 150 && b > 150 && g < std::min(r, b) - 60;
            }
            EXPECT_EQ(fringe, 0) << entry.path();
        }
    }
}

} // namespace
