// The settings dialog "DlgSetting". The window sizes itself to the main window's video area
// (853 x 677 at the main window's default size), fills itself near-black in every skin and
// paints its pages from images at fixed places. The pages follow the skin; the words on them
// are the page images' own, since no control draws them. The labels whose text colour the code
// fixes sit in dark boxes, the closed drop-down boxes of the player page.
#include "ControlMakers.h"
#include "Images.h"

#include <cmath>

namespace skingen {

namespace {

constexpr int kWidth = 853;
constexpr int kHeight = 677;

// The pages lie at (214, 34) of the dialog; page coordinates below are relative to it.
constexpr int kPageX = 214;
constexpr int kPageY = 34;

// The map-type and skin boxes, in dialog coordinates: the strips that open their lists.
constexpr Pos kMapBox { 230, 264, 450, 289 };
constexpr Pos kSkinBox { 230, 343, 450, 368 };
// The model box of the device page.
constexpr Pos kModelBox { 234, 104, 554, 130 };

// A page: a rounded panel of the skin's page colour on the backdrop.
void Panel(Canvas& c, const Palette& p)
{
    c.Fill(kSettingBackdrop);
    cairo_t* cr = c.Cr();
    RoundRectPath(cr, 0.5, 0.5, c.Width() - 1, c.Height() - 1, 6);
    SetSource(cr, p.page);
    cairo_fill_preserve(cr);
    SetSource(cr, p.line);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Heading(Canvas& c, const Palette& p, const std::string& text, double y)
{
    SetSource(c.Cr(), p.mark);
    RoundRectPath(c.Cr(), 14, y - 6, 3, 12, 1.5);
    cairo_fill(c.Cr());
    DrawLabelText(c, text, 24, y, 14, p.text, true);
}

// A box whose label the code fills with light text: the dark field with the skin's edge.
void ValueBox(Canvas& c, const Palette& p, const Pos& box)
{
    const double x = box.l - kPageX;
    const double y = box.t - kPageY;
    const double w = box.r - box.l;
    const double h = box.b - box.t;
    cairo_t* cr = c.Cr();
    SetSource(cr, kField);
    // Nearly square: the arrow at the right end covers the corners of a rounder box.
    RoundRectPath(cr, x + 0.5, y + 0.5, w - 1, h - 1, 1);
    cairo_fill_preserve(cr);
    SetSource(cr, p.border);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The ring of a switch spot, its centre at (x + 5, y + 5): the page and the dot image draw the
// same ring, so the dot covers none of it.
void SwitchRing(Canvas& c, const Palette& p, double x, double y)
{
    cairo_t* cr = c.Cr();
    SetSource(cr, p.border);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, x + 5, y + 5, 6.5, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void SwitchRow(Canvas& c, const Palette& p, const std::string& title, double y)
{
    // Page coordinates of the on and off spots: (21, y) and (153, y), each with a 10-pixel dot
    // drawn by the window over the first pixels.
    DrawLabelText(c, title, 21, y - 22, 13, p.text, true);
    for (double x : { 21.0, 153.0 }) {
        SwitchRing(c, p, x, y);
        DrawLabelText(c, x == 21.0 ? "On" : "Off", x + 18, y + 5, 13, p.text);
    }
}

void PlayerPage(Canvas& c, const Palette& p)
{
    Panel(c, p);
    Heading(c, p, "Player", 22);
    SwitchRow(c, p, "G-Sensor window opens by itself", 129 - kPageY);
    SwitchRow(c, p, "Map window opens by itself", 200 - kPageY);
    DrawLabelText(c, "Map", 21, kMapBox.t - kPageY - 14, 13, p.text, true);
    ValueBox(c, p, kMapBox);
    DrawLabelText(c, "Skin", 21, kSkinBox.t - kPageY - 14, 13, p.text, true);
    ValueBox(c, p, kSkinBox);
}

void Dot(Canvas& c, const Palette& p)
{
    c.Fill(p.page);
    SwitchRing(c, p, 0, 0);
    SetSource(c.Cr(), p.mark);
    cairo_arc(c.Cr(), 5, 5, 4.5, 0, 2 * M_PI);
    cairo_fill(c.Cr());
}

void DevicePage(Canvas& c, const Palette& p)
{
    Panel(c, p);
    Heading(c, p, "Camera", 22);
    DrawLabelText(c, "Model", 21, 58, 13, p.text);
    ValueBox(c, p, kModelBox);
}

void FirmwarePage(Canvas& c, const Palette& p)
{
    Panel(c, p);
    Heading(c, p, "Firmware", 22);
    DrawLabelText(c, "Download the newest firmware for the camera.", 21, 52, 13, p.text);
}

void MergePage(Canvas& c, const Palette& p, int state)
{
    Panel(c, p);
    static const char* const titles[] = { "Merge recordings", "Merging...", "Merge finished" };
    Heading(c, p, titles[state], 22);
}

void Menu(Canvas& c, const Palette& p)
{
    Panel(c, p);
    DrawLabelText(c, "SETTINGS", 16, 20, 12, p.text, true);
}

// The lines between the menu, the page and the buttons lie on the backdrop.
void BackdropLine(Canvas& c, const Palette& p)
{
    c.Fill(InkFor(p, Surface::Backdrop).line);
}

// A label inside one of the dark boxes: the box's field, the box drawing the edge.
Control BoxLabel(std::string name, Pos pos, std::string caption, std::string tooltip)
{
    return Label(std::move(name), pos, Surface::Field, std::move(caption), kDtLeft, std::move(tooltip));
}

} // namespace

Section SettingSection()
{
    Section s;
    s.name = "DlgSetting";
    s.imagePrefix = "Setting_";
    s.width = kWidth;
    s.height = kHeight;
    s.pos = { 0, 0, kWidth, kHeight };
    s.captionArea = kNoCaptionArea;
    s.caption = "Settings";
    s.tooltip = "Settings";
    s.back = Surface::Backdrop;
    s.drawBack = [](Canvas& c, const Palette&) { c.Fill(kSettingBackdrop); };
    s.backWidth = 4;
    s.backHeight = 4;

    auto& c = s.controls;
    Control player = Pill("BtnPlayerSet", { 21, 66, 159, 98 }, Surface::Page, "Player");
    player.image = "BtnSettingPage.bmp";
    c.push_back(player);
    Control device = Pill("BtnBBSet", { 21, 106, 159, 138 }, Surface::Page, "Camera");
    device.image = "BtnSettingPage.bmp";
    c.push_back(device);
    c.push_back(Pill("BtnOk", { 572, 566, 672, 596 }, Surface::Backdrop, "OK"));
    c.push_back(Pill("BtnCancel", { 680, 566, 780, 596 }, Surface::Backdrop, "Cancel"));
    Control mapArrow = Icon("BtnLanguageSet", { 424, 265, 449, 288 }, Surface::Field, Glyph::ArrowDown, "Choose the map");
    mapArrow.image = "BtnListArrow.bmp";
    c.push_back(mapArrow);
    Control skinArrow = Icon("BtnSkinSet", { 424, 344, 449, 367 }, Surface::Field, Glyph::ArrowDown, "Choose the skin");
    skinArrow.image = "BtnListArrow.bmp";
    c.push_back(skinArrow);
    c.push_back(Pill("BtnCallPlayerSet", { 234, 134, 414, 162 }, Surface::Page, "Camera settings", "Start the camera's settings program"));
    c.push_back(Pill("BtnUpdateFirmware", { 234, 250, 414, 280 }, Surface::Page, "Firmware web page", "Open the firmware web page"));
    c.push_back(Pill("BtnFormater", { 424, 250, 564, 280 }, Surface::Page, "Format card", "Format a memory card"));
    c.push_back(Pill("BtnSelectFiles", { 234, 84, 384, 114 }, Surface::Page, "Select files"));
    c.push_back(Pill("BtnStartMergeFiles", { 394, 84, 544, 114 }, Surface::Page, "Start merging"));
    Control stop = Pill("BtnStopMergeFiles", { 394, 84, 544, 114 }, Surface::Page, "Stop merging");
    stop.image = "IDB_OPTION_BTN_MERGE_STOP.bmp";
    c.push_back(stop);
    c.push_back(BoxLabel("StaticLanguage", { 236, 265, 420, 288 }, "Google Map", "Map service"));
    c.push_back(BoxLabel("StaticSkin", { 236, 344, 420, 367 }, "Black", "Skin colour"));
    Control model = BoxLabel("StaticModelVersion", { 238, 106, 550, 128 }, "-", "Camera model");
    model.fontSize = 13;
    c.push_back(model);
    // The merge page's texts and bar lie below its image, on the backdrop.
    c.push_back(Label("StaticMergeFileCompleted", { 340, 140, 760, 164 }, Surface::Backdrop, kBlank, kDtLeft, "Merged file"));
    Control progress = Label("StaticMergeFileProgress", { 236, 140, 330, 164 }, Surface::Backdrop, "0 %", kDtLeft, "Merge progress");
    progress.field = true;
    c.push_back(progress);

    const auto page = [](std::string file, int w, int h, std::function<void(Canvas&, const Palette&)> draw) {
        return CodeImage { std::move(file), w, h, std::move(draw) };
    };
    auto& images = s.codeImages;
    images.push_back(page("SetOpt.bmp", 154, 210, Menu));
    images.push_back(page("VerLine.bmp", 1, 583, BackdropLine));
    images.push_back(page("HorLine.bmp", 559, 2, BackdropLine));
    images.push_back(page("PlayerSet.bmp", 362, 411, PlayerPage));
    images.push_back(page("SwitchDot.bmp", 10, 10, Dot));
    images.push_back(page("BBSet.bmp", 362, 133, DevicePage));
    images.push_back(page("BBFMUP.bmp", 362, 138, FirmwarePage));
    for (int state = 0; state < 3; ++state)
        images.push_back(page("MergeFiles" + std::to_string(state) + ".bmp", 362, 94, [state](Canvas& c, const Palette& p) { MergePage(c, p, state); }));
    // The merge slider is made with a three-piece image set.
    for (const char* piece : { "Left", "Middle", "Right" }) {
        constexpr int w = 4;
        images.push_back(page(std::string("SliderMergeFile") + piece + "_Back.bmp", w, 8, [](Canvas& c, const Palette& p) { DrawSliderTrack(c, InkFor(p, Surface::Backdrop), Surface::Backdrop, false); }));
        images.push_back(page(std::string("SliderMergeFile") + piece + "_Prog.bmp", w, 8, [](Canvas& c, const Palette& p) { DrawSliderTrack(c, InkFor(p, Surface::Backdrop), Surface::Backdrop, true); }));
    }
    s.windowImages = {
        { "Dlg(SetOpt)", "SetOpt.bmp" }, { "Dlg(VerLine)", "VerLine.bmp" }, { "Dlg(HorLine)", "HorLine.bmp" },
        { "Dlg(PlayerSet)", "PlayerSet.bmp" }, { "Dlg(GraphDot)", "SwitchDot.bmp" }, { "Dlg(GpsDot)", "SwitchDot.bmp" },
        { "Dlg(BBSet)", "BBSet.bmp" }, { "Dlg(BBFMUP)", "BBFMUP.bmp" }, { "Dlg(MergeFiles)", "MergeFiles0.bmp" },
        { "Dlg(MergeFiles1)", "MergeFiles1.bmp" }, { "Dlg(MergeFiles2)", "MergeFiles2.bmp" },
    };
    for (const char* piece : { "Left", "Middle", "Right" }) {
        s.windowImages.push_back({ std::string("SliderMergeFile") + piece + "(Back)", std::string("SliderMergeFile") + piece + "_Back.bmp" });
        s.windowImages.push_back({ std::string("SliderMergeFile") + piece + "(BackProg)", std::string("SliderMergeFile") + piece + "_Prog.bmp" });
    }
    return s;
}

} // namespace skingen
