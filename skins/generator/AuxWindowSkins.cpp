// The map window "DlgGps", the G-sensor window "DlgGraph", the message boxes and the drive
// dialog: each a rounded panel with a caption strip, drawn as one back image.
#include "ControlMakers.h"
#include "Images.h"

#include <cmath>

namespace skingen {

namespace {

// The series colours are fixed and do not come from the palette, so an axis keeps its colour in
// every skin.
constexpr Rgb kSeriesX { 255, 90, 0 };
constexpr Rgb kSeriesY { 126, 240, 15 };
constexpr Rgb kSeriesZ { 30, 199, 255 };

// A window that may be maximised: a nine-grid back of 150 x 150 whose corners keep the
// caption strip and the bottom bar.
void ResizableBack(Canvas& c, const Palette& p, int captionHeight, int bottomHeight)
{
    // The order matters: the strips are filled as square rectangles right into the corners, the
    // outline goes on top of them, and the corners are cut last.
    c.Fill(p.box);
    c.FillRect(0, 0, c.Width(), captionHeight, p.top);
    c.FillRect(0, captionHeight, c.Width(), 1, p.line);
    if (bottomHeight > 0) {
        c.FillRect(0, c.Height() - bottomHeight, c.Width(), bottomHeight, p.bottom);
        c.FillRect(0, c.Height() - bottomHeight, c.Width(), 1, p.line);
    }
    cairo_t* cr = c.Cr();
    SetSource(cr, p.line);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset centres the 1-pixel line on a pixel: on a canvas 150 wide the path
    // runs from 0.5 to 149.5. The radius 6 must match the cut below, or the outline and the
    // window's edge part at the corners.
    RoundRectPath(cr, 0.5, 0.5, c.Width() - 1, c.Height() - 1, 6);
    cairo_stroke(cr);
    c.CutOutsideRoundRect(0, 0, c.Width(), c.Height(), 6);
}

// Negative coordinates count from the right or bottom edge, so the buttons stay at the right when
// the window grows. They are 24 high and start at 6, which centres them in a caption strip of 36.
void TitleButtons(Section& s, Surface on)
{
    s.controls.push_back(Icon("BtnMin", { -64, 6, -40, 30 }, on, Glyph::Minimise, "Minimise"));
    s.controls.push_back(Icon("BtnExit", { -34, 6, -10, 30 }, on, Glyph::Close, "Close"));
}

// The caption strip's label, which the window places at its top-left corner: its picture
// carries the window's outline and rounded corner there.
Control Title(std::string name, Pos pos, std::string caption)
{
    Control title = Label(std::move(name), pos, Surface::Top, std::move(caption), kDtLeft, "Drag to move the window");
    // Moves the text 16 pixels in from the left edge while the label itself still starts at the
    // window's corner.
    title.captionArea = { 16, 0, 0, 0 };
    title.cornerStrip = true;
    title.bold = 1;
    title.fontSize = 13;
    return title;
}

} // namespace

Section MapSection()
{
    Section s;
    s.name = "DlgGps";
    s.imagePrefix = "Gps_";
    s.width = 640;
    s.height = 440;
    s.pos = { 0, 0, s.width, s.height };
    s.captionArea = kNoCaptionArea;
    s.caption = "MORVEL GPS";
    s.tooltip = "Drag to move the window";
    // The 150 x 150 picture is stretched to the window's size. The caption strip takes 36 of its
    // rows and the bottom bar 50, which leaves 64 for the middle that may stretch.
    s.backWidth = 150;
    s.backHeight = 150;
    s.backFill = 0;
    s.drawBack = [](Canvas& c, const Palette& p) { ResizableBack(c, p, 36, 50); };

    auto& c = s.controls;
    TitleButtons(s, Surface::Top);
    Control full = Icon("BtnFull", { -94, 6, -70, 30 }, Surface::Top, Glyph::FullScreen, "Maximise or restore", "GPS_BTN_FULLSCREEN.bmp");
    // Needs TitleButtons to have filled the empty list first: Min and Exit become Min, Full, Exit.
    // The list gets a copy, and the local control is used again for the second picture below.
    c.insert(c.begin() + 1, full);
    Control speed = Pill("BtnSpeed", { -134, -42, -10, -12 }, Surface::Bottom, "0 km/h", "Switch between km/h and miles");
    speed.align = kDtRight | kDtVCenter | kDtSingleLine;
    speed.look = ButtonLook::DarkPill;
    speed.font = Rgb { 235, 235, 235 };
    // Keeps the right-aligned speed 12 pixels away from the pill's rounded end.
    speed.captionArea = { 0, 0, -12, 0 };
    c.push_back(speed);
    Control repos = Icon("BtnRepos", { -178, -42, -142, -12 }, Surface::Bottom, Glyph::Target, "Follow the position", "GPS_BTN_REPOS.bmp");
    c.push_back(repos);
    c.push_back(Title("StaticTitle", { 0, 0, 370, 36 }, "GPS"));
    Control lat = Label("StaticLat", { 12, -40, 52, -14 }, Surface::Bottom, "LAT", kDtLeft, "Latitude");
    lat.dimText = true;
    c.push_back(lat);
    Control lon = Label("StaticLong", { 190, -40, 234, -14 }, Surface::Bottom, "LON", kDtLeft, "Longitude");
    lon.dimText = true;
    c.push_back(lon);
    Control latValue = Label("StaticLatValue", { 54, -40, 184, -14 }, Surface::Bottom, "0.0", kDtLeft, "Latitude in degrees");
    latValue.fontSize = 13;
    c.push_back(latValue);
    Control lonValue = Label("StaticLongValue", { 236, -40, 366, -14 }, Surface::Bottom, "0.0", kDtLeft, "Longitude in degrees");
    lonValue.fontSize = 13;
    c.push_back(lonValue);

    // The second pictures of the two buttons are made from the finished controls and differ in the
    // glyph: return from full screen here, position not followed below. Change a control's place
    // or size before this point.
    s.codeImages.push_back(Variant(s, full, "GPS_BTN_RETURNSCREEN.bmp", ButtonLook::Icon, Glyph::ReturnScreen));
    s.codeImages.push_back(Variant(s, repos, "GPS_BTN_REPOS1.bmp", ButtonLook::Icon, Glyph::TargetOff));
    return s;
}

Section GraphSection()
{
    Section s;
    s.name = "DlgGraph";
    s.imagePrefix = "Graph_";
    s.width = 620;
    s.height = 236;
    s.pos = { 0, 0, s.width, s.height };
    s.captionArea = kNoCaptionArea;
    s.caption = "MORVEL G-Sensor";
    s.tooltip = "Drag to move the window";
    s.backWidth = 150;
    s.backHeight = 150;
    s.backFill = 0;
    s.drawBack = [](Canvas& c, const Palette& p) { ResizableBack(c, p, 36, 0); };

    // A reference to the section's own list, so the controls that TitleButtons adds through s go
    // into the same list, after the title.
    auto& c = s.controls;
    c.push_back(Title("GraphStatTitle", { 0, 0, 300, 36 }, "G-Sensor"));
    TitleButtons(s, Surface::Top);
    // The plot: the window repaints the plot size placed at (26, 36), so it starts there;
    // anywhere else the rows below that size keep whatever was drawn on them.
    const Pos plot { 26, 36, 500, 226 };
    Control area = Label("GraphArea", plot, Surface::Video, kBlank, kDtLeft, "Acceleration in g against time");
    c.push_back(area);
    const char* const names[] = { "GraphBtnX", "GraphBtnY", "GraphBtnZ" };
    const char* const files[] = { "G_BTN_XACC", "G_BTN_YACC", "G_BTN_ZACC" };
    const Rgb colours[] = { kSeriesX, kSeriesY, kSeriesZ };
    const char* const tips[] = { "Show or hide X", "Show or hide Y", "Show or hide Z" };
    for (int i = 0; i < 3; ++i) {
        // The three buttons are 34 high with gaps of 10: they start at 48, 92 and 136 and end at
        // 82, 126 and 170. The next step, 48 + 44 * 3 = 180, is where the count button below
        // starts.
        Control axis = Pill(names[i], { 508, 48 + 44 * i, 610, 82 + 44 * i }, Surface::Box, "0.00", tips[i]);
        axis.image = std::string(files[i]) + ".bmp";
        axis.align = kDtVCenter | kDtSingleLine;
        // Leaves the first 26 pixels of the button to the colour swatch.
        axis.captionArea = { 26, 0, 0, 0 };
        axis.bold = 1;
        axis.fontSize = 13;
        axis.swatch = true;
        axis.swatchColour = colours[i];
        c.push_back(axis);
        // The pressed picture is a strip of four button pictures side by side, each 102 x 34 like
        // the control above (610 - 508 and 82 - 48), so the sizes must change together. The colour
        // is captured by value because the drawing function outlives the local array.
        s.codeImages.push_back({ std::string(files[i]) + "_PRESS.bmp", 102 * 4, 34, [colour = colours[i]](Canvas& canvas, const Palette& p) {
            DrawButtonStrip(canvas, p, Surface::Box, ButtonLook::Pill, Glyph::None);
            // Drawn after the strip, which would otherwise cover the swatches.
            DrawSwatches(canvas, colour, false);
        } });
    }
    Control count = Pill("GraphBtnCount", { 508, 180, 610, 214 }, Surface::Box, "0/0", "Seconds played");
    count.bold = 1;
    count.fontSize = 13;
    c.push_back(count);
    const char* const scale[] = { "+2", "+1", " 0", "-1", "-2" };
    for (int i = 0; i < 5; ++i) {
        // The plot spans -2.5 g to +2.5 g over its height: 0 g in its middle, one g a fifth of it.
        const int height = plot.b - plot.t;
        // The height is 190, so one g is 38 pixels and 0 g lies at 36 + 95 = 131. The mark +2 (i =
        // 0) is centred at 131 - 76 = 55 and -2 (i = 4) at 207. Multiplying before dividing keeps
        // the rounding to less than one pixel.
        const int centre = plot.t + height / 2 - (2 - i) * height / 5;
        // The mark reaches 9 pixels above and below its centre and ends at x 24, 2 pixels before
        // the plot.
        Control mark = Label("GraphYpos" + std::to_string(i), { 2, centre - 9, 24, centre + 9 }, Surface::Box, scale[i], kDtRight, "Acceleration in g");
        mark.bold = 1;
        mark.fontSize = 11;
        mark.dimText = true;
        c.push_back(mark);
    }
    return s;
}

// Returns one section for each message, then the drive dialog. The messages differ only in name
// and text; size, buttons and back image are the same.
std::vector<Section> MessageBoxSections()
{
    struct Message {
        const char* key;
        const char* text;
    };
    // The doubled backslash puts a backslash and the letter n into the text and not a line break,
    // so the caption stays one line of characters.
    static const Message messages[] = {
        { "DlgMsgBox_Corrupted", "This recording cannot be played.\\nThe file may be damaged." },
        { "DlgMsgBox_CheckFile", "The recording could not be opened.\\nCheck the file and try again." },
        { "DlgMsgBox_CheckCon", "The camera's settings program could not be started.\\nCheck the memory card and try again." },
        { "DlgMsgBox_Format_OK", "The memory card has been formatted." },
        { "DlgMsgBox_Format_Fail", "The memory card could not be formatted.\\nCheck the card and try again." },
        { "DlgMsgBox_Firmware_Fail", "The firmware could not be downloaded.\\nCheck the connection and try again." },
    };
    std::vector<Section> sections;
    for (const Message& message : messages) {
        Section s;
        s.name = message.key;
        s.imagePrefix = "MsgBox_";
        s.width = 380;
        s.height = 190;
        // A Pos holds the right and bottom edges and not a size: this box runs from (400, 300) to
        // (780, 490).
        s.pos = { 400, 300, 400 + s.width, 300 + s.height };
        // In a box of 380 x 190 this is the area from (24, 54) to (356, 120), below the caption
        // strip and above the OK button, which starts at 142.
        s.captionArea = { 24, 54, -24, -70 };
        s.caption = message.text;
        s.tooltip = "MORVEL Alert";
        s.align = kDtCenter | kDtVCenter;
        s.bold = 0;
        // All the messages name the same picture, so they must keep one size and one drawing
        // function.
        s.backImage = "MsgBox_Back.bmp";
        s.drawBack = [](Canvas& c, const Palette& p) { DrawDialogBack(c, p, 36); };
        s.controls.push_back(Icon("BtnExit", { -34, 6, -10, 30 }, Surface::Top, Glyph::Close, "Close"));
        s.controls.push_back(Pill("BtnOk", { 140, -48, 240, -16 }, Surface::Box, "OK"));
        sections.push_back(std::move(s));
    }

    Section drive;
    drive.name = "DlgMsgBox2_Find_Drive";
    drive.imagePrefix = "MsgBox2_";
    drive.width = 420;
    drive.height = 230;
    drive.pos = { 400, 300, 400 + drive.width, 300 + drive.height };
    // Here the bottom edge is positive and counts from the top: the prompt lies between 40 and 70,
    // below the caption strip and just above the drive box at 73.
    drive.captionArea = { 24, 40, -24, 70 };
    drive.caption = "Choose the memory card to format as FAT32.";
    drive.tooltip = "Format a memory card";
    drive.align = kDtCenter | kDtVCenter;
    drive.bold = 0;
    drive.backImage = "MsgBox2_Back.bmp";
    drive.drawBack = [](Canvas& c, const Palette& p) { DrawDialogBack(c, p, 36); };
    auto& c = drive.controls;
    // OK and Cancel are both 90 wide with a gap of 20, and together they are centred: 110 to 310
    // has its middle at 210, half of 420.
    c.push_back(Pill("BtnOk", { 110, -48, 200, -16 }, Surface::Box, "OK", "Format the chosen card"));
    c.push_back(Pill("BtnCancel", { 220, -48, 310, -16 }, Surface::Box, "Cancel"));
    c.push_back(Icon("BtnExit", { -34, 6, -10, 30 }, Surface::Top, Glyph::Close, "Close"));
    // Same top and bottom as the drive label, and one pixel to the right of its edge at 329, so
    // the arrow looks like part of the field.
    c.push_back(Icon("BtnDriveSet", { 330, 73, 354, 96 }, Surface::Box, Glyph::ArrowDown, "Choose another card"));
    c.push_back(Icon("BtnDriveRefresh", { 360, 73, 384, 96 }, Surface::Box, Glyph::Refresh, "Read the cards again"));
    // The drive box of the dialog is (169, 73)-(329, 96); the label fills it.
    Control chosen = Label("StaticDrive", { 169, 73, 329, 96 }, Surface::Box, kBlank, kDtLeft, "The card to format");
    chosen.field = true;
    chosen.captionArea = { 6, 0, 0, 0 };
    c.push_back(chosen);
    sections.push_back(std::move(drive));
    return sections;
}

} // namespace skingen
