/*
 * Computes control positions, the first window placement and hit zones from sizes passed in,
 * without touching a window. Control layout is table driven: PlaceControl looks up a rule by the
 * enum value, adds its offsets to the window's edges, then lets a few controls override the
 * result. LaidOutControls yields the same controls in table order, so a caller can loop over them
 * and place each one.
 */
#include "MainWindowGeometry.h"

#include <algorithm>
#include <array>

namespace player {

namespace {

// Applies to the folded window; with the panel spread the limit is 732 + 308 = 1040.
constexpr int kRateBarMinWidth = 732;

// The table of LayoutControls: x while spread, x while folded (both from the window's right
// edge W), y from the top or from the bottom edge H.
struct Rule {
    LaidOut control;
    int xSpread;
    int xFolded;
    enum class From { Top, Bottom } yFrom;
    int y;
    bool repainted;
};

// The order must match enum LaidOut, because PlaceControl uses the enum value as the index. The
// zeros for BtnExpand's y and SliderSeekTime's x are placeholders that PlaceControl replaces.
constexpr std::array kRules {
    Rule { LaidOut::StaticProgramVer, -482, -174, Rule::From::Bottom, -105, false },
    Rule { LaidOut::BtnResize, -107, -107, Rule::From::Top, 38, false },
    Rule { LaidOut::BtnLowResize, -207, -207, Rule::From::Top, 38, false },
    Rule { LaidOut::BtnOnOff, -307, -307, Rule::From::Top, 38, false },
    Rule { LaidOut::BtnExpand, -312, -6, Rule::From::Top, 0, false },
    Rule { LaidOut::PlayList, -306, -306, Rule::From::Top, 375, true },
    Rule { LaidOut::SliderSeekTime, 0, 0, Rule::From::Bottom, -68, true },
    Rule { LaidOut::BtnMute, -455, -147, Rule::From::Bottom, -74, true },
    Rule { LaidOut::SliderVolume, -416, -108, Rule::From::Bottom, -70, true },
    Rule { LaidOut::BtnRate, -579, -271, Rule::From::Bottom, -46, true },
    Rule { LaidOut::SliderRate, -534, -226, Rule::From::Bottom, -36, true },
    Rule { LaidOut::BtnDel, -283, -283, Rule::From::Bottom, -40, false },
    Rule { LaidOut::BtnDelAll, -156, -156, Rule::From::Bottom, -40, false },
    Rule { LaidOut::MagnifierView, -306, -306, Rule::From::Top, 72, false },
};

constexpr std::array<LaidOut, kRules.size()> ControlsOf()
{
    std::array<LaidOut, kRules.size()> controls {};
    for (size_t i = 0; i < kRules.size(); ++i)
        controls[i] = kRules[i].control;
    return controls;
}

// Static storage, so the span returned by LaidOutControls stays valid for the whole run.
constexpr auto kControls = ControlsOf();

} // namespace

bool RateBarShown(int windowWidth, bool panelSpread)
{
    return windowWidth >= kRateBarMinWidth + (panelSpread ? kPanelWidth : 0);
}

std::span<const LaidOut> LaidOutControls()
{
    return kControls;
}

// For W 1200, H 800 and the panel spread, BtnMute goes to x 1200 - 455 = 745 and y 800 - 74 = 726,
// keeping its own size.
Placement PlaceControl(LaidOut control, int W, int H, bool panelSpread, CSize ownSize)
{
    const Rule& rule = kRules[static_cast<size_t>(control)];
    int x = W + (panelSpread ? rule.xSpread : rule.xFolded);
    int y = rule.yFrom == Rule::From::Top ? rule.y : H + rule.y;
    CSize size = ownSize;
    bool sized = false;
    switch (control) {
    case LaidOut::BtnExpand:
        // Centred in the window less the bottom bar; C++ division truncates toward zero as intended.
        y = (H - 115 - ownSize.cy) / 2;
        break;
    case LaidOut::PlayList:
        // From its top at 375 this height ends the list 48 pixels above the bottom edge.
        size = CSize(305, H - 423);
        sized = true;
        break;
    case LaidOut::SliderSeekTime:
        x = 150;
        // With W 1200 and the panel spread the width is 583, so the slider ends at 733, 12 pixels
        // left of BtnMute.
        size = CSize(W - (panelSpread ? 617 : 317), ownSize.cy);
        sized = true;
        break;
    default:
        break;
    }
    return { control, CRect(CPoint(x, y), size), sized, rule.repainted };
}

DefaultPlacement PlaceByDefault(const CRect& A, CSize K, CSize minTrack)
{
    DefaultPlacement placement;
    placement.minTrack = minTrack;
    // One short dimension is enough. A work area of 1024 x 560 gives a window of 1024 x 600, which
    // runs past its bottom, and the minimum tracking size is replaced to match.
    if (A.Width() < K.cx || A.Height() < K.cy) {
        const int w = std::max(A.Width(), 800);
        const int h = std::max(A.Height(), 600);
        placement.minTrack = CSize(w, h);
        placement.window = CRect(A.left, A.top, A.left + w, A.top + h);
        placement.resized = true;
        return placement;
    }
    // An eighth of the spare width and a third of the spare height: a 1200 x 800 client in 1920 x
    // 1040 at the origin stands at 90, 80.
    const int x = A.left + (A.Width() - K.cx) / 8;
    const int y = K.cy < A.Height() ? A.top + (A.Height() - K.cy) / 3 : A.top;
    // Deliberately empty: with resized false, only the position counts.
    placement.window = CRect(x, y, x, y);
    return placement;
}

bool InGrip(const CRect& client, CPoint point)
{
    return point.x >= client.right - kGripSize && point.y >= client.bottom - kGripSize;
}

// Zones hang on the right edge. For client.right 1000, all spans 693 to 774, date 774 to 855 and
// name 857 to 993.
HeaderZones CalcHeaderZones(const CRect& client)
{
    HeaderZones zones;
    zones.all = CRect(client.right - 307, client.top + 377, client.right - 226, client.top + 400);
    zones.date = zones.all;
    zones.date.OffsetRect(81, 0);
    zones.name = CRect(zones.date.left + 83, zones.date.top, zones.date.right + 138, zones.date.bottom);
    return zones;
}

// The stored minimum is for the spread window; 1040 becomes 732 when folded.
CSize MinTrackSize(CSize minTrack, bool panelSpread)
{
    return CSize(minTrack.cx - (panelSpread ? 0 : kPanelWidth), minTrack.cy);
}

} // namespace player
