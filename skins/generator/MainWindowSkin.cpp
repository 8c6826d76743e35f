// The main window "DlgConfig": a borderless frame of 17 pieces, 1170 x 800 by default with
// the side panel spread. Controls that the window places itself after every resize get fixed
// positions where the window's own layout puts them at the default size, so the skin's
// relayout never moves them; the others keep to their edges.
#include "ControlMakers.h"
#include "Images.h"
#include "SkinModel.h"

namespace skingen {

namespace {

// The default size in pixels. It sets the section's size and is also the base of the fixed
// positions below, so a change here shifts every control placed by W or H.
constexpr int kWidth = 1170;
constexpr int kHeight = 800;

// Makes a further picture for a label at the label's own size. The box { 16, -126, 62, -100 }
// gives 62 - 16 = 46 by -100 + 126 = 26 pixels; the subtraction works for negative edges as long
// as both opposite edges count from the same side.
CodeImage LayoutPicture(const Control& label, std::string file, Glyph picture)
{
    const int w = label.pos.r - label.pos.l;
    const int h = label.pos.b - label.pos.t;
    // The drawing outlives this call inside the returned image, so the surface and the glyph are
    // captured by value; a reference to the label would dangle. InkFor keeps the lines light on
    // the video area, which is dark even in the white skin.
    return { std::move(file), w, h, [on = label.on, picture](Canvas& c, const Palette& p) { DrawLabelBack(c, InkFor(p, on), on, picture, false); } };
}

} // namespace

// Fills in the window, then its controls, then the images for their other states. push_back copies
// a control, so its look, font and image must be set before it goes in; a later change would reach
// only the local variable.
Section MainWindowSection()
{
    Section s;
    s.name = "DlgConfig";
    s.width = kWidth;
    s.height = kHeight;
    s.pos = { 0, 0, kWidth, kHeight };
    // The window's title stays "MORVEL Player", by which a second start finds it; the empty
    // caption area draws none of it (the word mark is in the frame).
    s.captionArea = kNoCaptionArea;
    s.caption = "MORVEL Player";
    s.tooltip = "Open a folder or drop recordings here";
    s.frame = true;
    s.back = Surface::Video;

    // W - n and H - n come out as positive, fixed coordinates, while a bare negative number counts
    // from the right or bottom edge. W - 307 is 863 at any window size, but -44 is 756 only while
    // the window is 800 high.
    const int W = kWidth;
    const int H = kHeight;
    auto& c = s.controls;
    // The table order of the window's template.
    c.push_back(Icon("BtnMovieStop", { 104, -44, 144, -4 }, Surface::Bottom, Glyph::Stop, "Stop"));
    c.push_back(Icon("BtnMovieNext", { 148, -44, 188, -4 }, Surface::Bottom, Glyph::Next, "Next recording"));
    c.push_back(Icon("BtnMoviePrev", { 16, -44, 56, -4 }, Surface::Bottom, Glyph::Prev, "Previous recording"));
    c.push_back(Icon("BtnFileOpen", { 206, -44, 246, -4 }, Surface::Bottom, Glyph::Folder, "Open a folder"));
    c.push_back(Icon("BtnExit", { -36, 5, -10, 31 }, Surface::Top, Glyph::Close, "Close"));
    c.push_back(Icon("BtnMin", { -96, 5, -70, 31 }, Surface::Top, Glyph::Minimise, "Minimise"));
    // Controls with a second picture are kept in a variable, because the images at the end are
    // made from them.
    Control play = Icon("BtnMoviePlay", { 60, -44, 100, -4 }, Surface::Bottom, Glyph::Play, "Play / Pause", "IDB_BTN_MOVIE_PLAY.bmp");
    c.push_back(play);
    // The magnifier starts on: its switch's own image is the lit one.
    Control onOff = Toggle("BtnOnOff", { W - 307, 38, W - 211, 66 }, Surface::Panel, Glyph::Magnifier, "Magnifier", "Magnifier on or off", "IDB_BTN_ON.bmp");
    // This switch runs opposite to the zoom and low-light ones: its own image is the lit state,
    // and the unlit one is added below as IDB_BTN_OFF.bmp.
    onOff.look = ButtonLook::ToggleOn;
    c.push_back(onOff);
    Control resize = Toggle("BtnResize", { W - 107, 38, W - 11, 66 }, Surface::Panel, Glyph::Magnifier, "Zoom", "Magnifier zoom", "IDB_BTN_RESIZE.bmp");
    c.push_back(resize);
    Control low = Toggle("BtnLowResize", { W - 207, 38, W - 111, 66 }, Surface::Panel, Glyph::Target, "Low light", "Low-light enhancement", "IDB_BTN_LOWLIGHT.bmp");
    c.push_back(low);
    c.push_back(Icon("BtnCapture", { 250, -44, 290, -4 }, Surface::Bottom, Glyph::Camera, "Capture a still"));
    c.push_back(Pill("BtnDel", { W - 283, H - 40, W - 163, H - 10 }, Surface::Bottom, "Delete", "Remove the selected recordings from the list"));
    c.push_back(Pill("BtnDelAll", { W - 156, H - 40, W - 36, H - 10 }, Surface::Bottom, "Delete all", "Empty the list"));
    Control full = Icon("BtnFullScreen", { -66, 5, -40, 31 }, Surface::Top, Glyph::FullScreen, "Full screen", "IDB_BTN_FULLSCREEN.bmp");
    c.push_back(full);
    Control mute = Icon("BtnMute", { W - 455, H - 74, W - 427, H - 50 }, Surface::Seek, Glyph::Volume, "Sound on or off", "IDB_BTN_VOLUME.bmp");
    c.push_back(mute);
    c.push_back(Icon("BtnRate", { W - 579, H - 46, W - 545, H - 6 }, Surface::Bottom, Glyph::RateReset, "Normal speed"));
    c.push_back(Icon("BtnSettings", { 294, -44, 334, -4 }, Surface::Bottom, Glyph::Gear, "Settings"));
    // A narrow tab, 6 pixels wide and 63 high, spanning 858 to 864. Its own arrow points right;
    // the images below add the left one.
    Control expand = Icon("BtnExpand", { W - 312, 311, W - 306, 374 }, Surface::Panel, Glyph::ArrowRight, "Fold or spread the list", "IDB_BTN_HIDE_ARROW.bmp");
    expand.look = ButtonLook::Tab;
    c.push_back(expand);
    Control layout = Icon("BtnChLayout", { 74, -126, 110, -100 }, Surface::Video, Glyph::Layout2, "All channels", "IDB_BTN_2CH_LENGTH.bmp");
    c.push_back(layout);
    const char* const channelNames[] = { "BtnCh1", "BtnCh2", "BtnCh3", "BtnCh4" };
    const char* const channelTips[] = { "Front camera", "Rear camera", "Channel 3", "Channel 4" };
    for (int i = 0; i < 4; ++i) {
        // A step of 46 leaves 10 pixels between buttons 36 wide: the first spans 124 to 160, the
        // fourth 262 to 298.
        Control ch = Pill(channelNames[i], { 124 + 46 * i, -126, 160 + 46 * i, -100 }, Surface::Video, std::to_string(i + 1), channelTips[i]);
        ch.bold = 1;
        // One image serves all four buttons, which works because they share size, surface and
        // look; the digit is a caption and not part of the picture.
        ch.image = "BtnCh.bmp";
        c.push_back(ch);
    }
    // Spans 150 to 703, between the time label ending at 146 and the sound button starting at 715.
    // Widening any of the three needs a look at its neighbours.
    c.push_back(Slider("SliderSeekTime", { 150, H - 68, W - 467, H - 52 }, Surface::Seek, "Position", 1000, 0));
    c.push_back(Slider("SliderVolume", { W - 416, H - 70, W - 320, H - 54 }, Surface::Seek, "Volume", 100, 50));
    c.push_back(Slider("SliderRate", { W - 534, H - 36, W - 334, H - 20 }, Surface::Bottom, "Playback speed", 29, 9));
    Control now = Label("StaticNowPosition", { 8, -78, 146, -50 }, Surface::Seek, "00:00:00 / 00:00:00", kDtCenter, "Position and length");
    c.push_back(now);
    Control model = Label("StaticModel", { 246, 9, 306, 27 }, Surface::Top, "MODEL", kDtRight, "Camera model");
    model.dimText = true;
    model.fontSize = 11;
    c.push_back(model);
    c.push_back(Label("StaticModelVal", { 312, 9, 430, 27 }, Surface::Top, "-", kDtLeft, "Camera model"));
    Control version = Label("StaticVer", { 436, 9, 506, 27 }, Surface::Top, "VERSION", kDtRight, "Firmware version");
    version.dimText = true;
    version.fontSize = 11;
    c.push_back(version);
    c.push_back(Label("StaticVerVal", { 512, 9, 630, 27 }, Surface::Top, "-", kDtLeft, "Firmware version"));
    Control display = Label("StaticChDisplay", { 16, -126, 62, -100 }, Surface::Video, " ", kDtCenter, "Channels of the recording");
    // The label starts with the two-channel picture; those for one and four channels are added at
    // the end under their own file names, at the same size.
    display.image = "IDB_BG_2CH_LENGTH.bmp";
    display.picture = Glyph::Layout2;
    c.push_back(display);
    Control notice = Label("StaticNotice", { 12, 38, 600, 58 }, Surface::Video, " ", kDtLeft, "Playing");
    notice.accentText = true;
    c.push_back(notice);
    Control fps = Label("StaticFPS", { -440, 38, -320, 58 }, Surface::Video, " ", kDtRight, "Frames per second");
    fps.dimText = true;
    c.push_back(fps);
    Control programVer = Label("StaticProgramVer", { W - 482, H - 105, W - 322, H - 85 }, Surface::Video, "Ver 3.5", kDtRight, "Program version");
    programVer.dimText = true;
    programVer.fontSize = 11;
    c.push_back(programVer);
    Control marker;
    marker.name = "PicChPos";
    marker.kind = Kind::Picture;
    // Shares its columns, 74 to 110, with BtnChLayout and ends at 672, two pixels above that
    // button's top at 800 - 126 = 674. The button keeps to the bottom edge while this position is
    // fixed, so the two line up like this only at the default height.
    marker.pos = { 74, H - 135, 110, H - 128 };
    marker.on = Surface::Video;
    marker.caption = kBlank;
    marker.tooltip = "Channel shown";
    c.push_back(marker);

    // Pictures for states other than the one a control starts in. Each is made from its control
    // and has a file name different from the control's own image.
    auto& images = s.codeImages;
    images.push_back(Variant(s, play, "IDB_BTN_MOVIE_PAUSE.bmp", ButtonLook::Icon, Glyph::Pause));
    // The look is passed explicitly, since the control itself carries ToggleOn and this picture
    // shows it off. The next two do the reverse.
    images.push_back(Variant(s, onOff, "IDB_BTN_OFF.bmp", ButtonLook::Toggle, Glyph::Magnifier));
    images.push_back(Variant(s, resize, "IDB_BTN_RESIZE1.bmp", ButtonLook::ToggleOn, Glyph::Magnifier));
    images.push_back(Variant(s, low, "IDB_BTN_LOWLIGHT1.bmp", ButtonLook::ToggleOn, Glyph::Target));
    images.push_back(Variant(s, full, "IDB_BTN_RETURNSCREEN.bmp", ButtonLook::Icon, Glyph::ReturnScreen));
    images.push_back(Variant(s, mute, "IDB_BTN_VOLUME_MUTE.bmp", ButtonLook::Icon, Glyph::Mute));
    images.push_back(Variant(s, expand, "IDB_BTN_DISPLAY_ARROW.bmp", ButtonLook::Tab, Glyph::ArrowLeft));
    // The same drawing as the line before under a second file name, so a change to one arrow
    // belongs in both.
    images.push_back(Variant(s, expand, "IDB_BTN_DISPLAY_ARROW_XP.bmp", ButtonLook::Tab, Glyph::ArrowLeft));
    images.push_back(Variant(s, layout, "IDB_BTN_4CH.bmp", ButtonLook::Icon, Glyph::Layout4));
    images.push_back(LayoutPicture(display, "IDB_BG_1CH.bmp", Glyph::Layout1));
    images.push_back(LayoutPicture(display, "IDB_BG_4CH.bmp", Glyph::Layout4));
    return s;
}

} // namespace skingen
