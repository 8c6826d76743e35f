// The description every skin is written from: the windows' sections, their controls, where
// each sits and how it looks. The palette turns a look into colours and images.
#pragma once

#include "Glyphs.h"
#include "Palette.h"

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace skingen {

class Canvas;

enum class Kind { Static, Button, Check, Radio, Edit, ListBox, Combo, Progress, ListCtrl, Slider, Picture };

// A rectangle in the skin's position encoding (pixels, negative from the far edge).
struct Pos {
    int l { 0 }, t { 0 }, r { 0 }, b { 0 };
};

// How a button's four blocks (normal, hover, pressed, selected) are drawn.
enum class ButtonLook {
    Icon,       // a glyph on the surface, a rounded face under the mouse
    Pill,       // a rounded face with an outline; the program draws the caption
    DarkPill,   // the same on dark faces in every variant, for captions the code colours
    Toggle,     // a rounded face with the glyph lit (on) or dim (off); caption beside it
    ToggleOn,
    Tab,        // a narrow handle with an arrow
};

constexpr unsigned kDtCenter = 0x1;
constexpr unsigned kDtRight = 0x2;
constexpr unsigned kDtVCenter = 0x4;
constexpr unsigned kDtSingleLine = 0x20;
constexpr unsigned kDtLeft = 0x0;

struct Control {
    std::string name;
    Kind kind { Kind::Button };
    Pos pos;
    Surface on { Surface::Bottom };
    std::string caption;
    std::string tooltip;
    // Buttons: the look and glyph of the "(Back)" strip.
    ButtonLook look { ButtonLook::Icon };
    Glyph glyph { Glyph::None };
    // The "(Back)" image file; by default the control's name with ".bmp".
    std::string image;
    int fontSize { 12 };
    int bold { 0 };
    unsigned align { kDtCenter | kDtVCenter | kDtSingleLine };
    bool dimText { false };
    bool accentText { false };
    std::optional<Rgb> font;
    Pos captionArea;
    int visible { 1 };
    // Range controls.
    int rangeMin { 0 }, rangeMax { 100 }, position { 0 };
    // Labels with a picture of their own instead of the surface (the channel layout picture).
    Glyph picture { Glyph::None };
    // Labels that show text on a dark field of their own (code-coloured values).
    bool field { false };
    // Labels at a rounded window's top-left corner, drawing the window's outline there.
    bool cornerStrip { false };
    // Buttons: a colour swatch left of the caption (the graph's series buttons).
    bool swatch { false };
    Rgb swatchColour;
};

// An image a window names in its code, drawn beside the control images.
struct CodeImage {
    std::string file;
    int width { 0 }, height { 0 };
    std::function<void(Canvas&, const Palette&)> draw;
};

struct Section {
    std::string name;
    int width { 0 }, height { 0 }; // the window's default client size, for decoding positions
    Pos pos;                       // "Dlg(Pos)"
    Pos captionArea;
    std::string caption;
    std::string tooltip;
    int fontSize { 13 };
    int bold { 1 };
    unsigned align { kDtLeft | kDtVCenter | kDtSingleLine };
    bool frame { false };          // the 17 frame pieces ("Dlg(Resize)" 1)
    Surface back { Surface::Box };
    std::string backImage;         // "Dlg(Back)" image when there is no frame
    int backWidth { 0 }, backHeight { 0 }; // its size; the window's size when 0
    int backFill { 1 };            // "Dlg(BackImageFillType)": 1 stretched, 0 nine-grid
    std::function<void(Canvas&, const Palette&)> drawBack;
    // Prefix of the control images' file names; sections of one look share it.
    std::string imagePrefix;
    std::vector<Control> controls;
    std::vector<CodeImage> codeImages;
    // Image keys the window reads itself ("Dlg(PlayerSet)" and the like) and their files.
    std::vector<std::pair<std::string, std::string>> windowImages;
};

std::vector<Section> AllSections();

Section MainWindowSection();
Section SettingSection();
Section GraphSection();
Section MapSection();
std::vector<Section> MessageBoxSections();

int DecodePos(int value, int size);

// A caption area that draws nothing: as an offset rectangle it is empty, (10, 10)-(10, 10).
constexpr Pos kNoCaptionArea { 10, 10, 10, 10 };

// A caption or tip that must be present but show nothing.
inline const std::string kBlank(" ");

} // namespace skingen
