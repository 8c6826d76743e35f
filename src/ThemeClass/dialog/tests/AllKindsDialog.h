// A dialog template holding a control of every themed kind, a skin section for it, and the
// calls that skin it: the fixture of the snapshot, the screen test and the benchmark.
#pragma once

#include "FixtureSkin.h"
#include "ThemeDialog.h"
#include "controls/DialogTemplate.h"

namespace skin::testing {

inline constexpr int kAllKindsTemplate = 30900;
inline constexpr const wchar_t* kAllKindsSection = L"DlgAllKinds";

enum AllKindsId : UINT {
    kAllLabel = 2100,
    kAllGroup,
    kAllButton,
    kAllCheck,
    kAllRadio1,
    kAllRadio2,
    kAllProgress,
    kAllSlider,
    kAllScroll,
    kAllMenuButton,
    kAllMenu,
    kAllEdit,
    kAllCombo,
    kAllListCtrl,
    kAllPicture,
};

// The colours of the button's four strip blocks: normal, hover, pressed, selected.
inline constexpr COLORREF kButtonBlocks[4] = { RGB(90, 90, 96), RGB(40, 110, 220), RGB(220, 60, 40), RGB(40, 160, 70) };

// Registers the template (480 x 440 pixels, hidden) for the object's lifetime.
class AllKindsTemplate {
public:
    AllKindsTemplate();
    ~AllKindsTemplate();
    AllKindsTemplate(const AllKindsTemplate&) = delete;
    AllKindsTemplate& operator=(const AllKindsTemplate&) = delete;
};

// Writes the section's keys and images into the skin.
void WriteAllKindsSkin(FixtureSkin& skin);

// Loads the dialog's skin (it moves to (100, 100), 480 x 440) and skins its template
// controls, one AddThemeCtrl each; the scroll bar and the menu come from their creators.
void SkinAllKinds(CThemeDialog& dialog);

} // namespace skin::testing
