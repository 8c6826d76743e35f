/*
 * Turns the section descriptions into one skin folder in two phases. First each section and its
 * controls are walked: keys go into SkinFiles, while images are only registered in an ImageBook,
 * with their size and a drawing function. Then Finish writes the ini files and draws every
 * registered image. The split lets many keys share one picture, and a description error such as an
 * empty position or a repeated key is thrown before any file is written. Since drawing comes late,
 * the stored functions hold references to palettes that must still exist at that point.
 */
#include "SkinWriter.h"

#include "Canvas.h"
#include "Images.h"
#include "SkinFiles.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace skingen {

namespace {

// Text with a blank at either end is quoted, and empty text becomes one quoted blank. Text such as
// Play passes unchanged.
std::string Quote(const std::string& text)
{
    // A blank caption must still be a value: the quotes keep the blank.
    return text.empty() || text.front() == ' ' || text.back() == ' ' ? "\"" + (text.empty() ? std::string(" ") : text) + "\"" : text;
}

// Writes the encoded numbers as they stand, in the order left, top, right, bottom. They are
// decoded in this file only to size images, by SizeOf.
std::string PosText(const Pos& p)
{
    return std::to_string(p.l) + "," + std::to_string(p.t) + "," + std::to_string(p.r) + "," + std::to_string(p.b);
}

// The images one variant needs, each drawn once however many keys name it.
class ImageBook {
public:
    using Draw = std::function<void(Canvas&)>;

    // The first drawing registered under a name wins. A later call with the same size is ignored
    // without comparing what it would draw, so whoever shares a file name must mean the same
    // picture; a different size throws. The returned reference is to the map's own key and stays
    // valid as more images are added.
    const std::string& Add(const std::string& file, int width, int height, Draw draw)
    {
        if (width <= 0 || height <= 0)
            throw std::logic_error("image without a size: " + file);
        auto [at, added] = m_Images.try_emplace(file, Entry { width, height, std::move(draw) });
        if (!added && (at->second.width != width || at->second.height != height))
            throw std::logic_error("one image name, two sizes: " + file);
        return at->first;
    }

    // The stored functions run here for the first time, so whatever they captured by reference has
    // to be alive until this returns.
    void WriteTo(const std::filesystem::path& folder) const
    {
        for (const auto& [file, entry] : m_Images) {
            Canvas canvas(entry.width, entry.height);
            entry.draw(canvas);
            WriteBytes(folder / file, canvas.BmpFile());
        }
    }

private:
    struct Entry {
        int width, height;
        Draw draw;
    };
    std::map<std::string, Entry> m_Images;
};

struct Size {
    int width, height;
};

// Holds the state of one variant. Write sets the current section, which the short helpers below
// and SizeOf rely on, so none of them may run before it. Image functions capture this object or
// its palettes by reference: it must stay in place, neither moved nor copied, between the first
// Write and Finish.
class VariantWriter {
public:
    // Keeps only a reference, so the palette has to outlive the writer.
    VariantWriter(const Palette& palette) : m_Palette(palette) { }

    void Write(const Section& section)
    {
        // Needed by Put and SizeOf while this section is written. The stored drawing functions
        // don't read it, as it will point to the last section when they run.
        m_Section = &section;
        WriteDialog(section);
        for (const Control& control : section.controls)
            WriteControl(control);
        for (const CodeImage& image : section.codeImages)
            m_Images.Add(image.file, image.width, image.height, [this, draw = image.draw](Canvas& c) { draw(c, m_Palette); });
        // Writes just the keys. No image is registered here, so each file named has to be added to
        // the book elsewhere, for instance by a code image.
        for (const auto& [key, file] : section.windowImages)
            Image(key, file);
    }

    // Call once, after the last section. The images do not depend on the ini files, so the order
    // of the two lines is free.
    void Finish(const std::filesystem::path& folder)
    {
        m_Files.WriteTo(folder);
        m_Images.WriteTo(folder);
    }

private:
    // Keys are checked for repeats per section and per file, so one key name may appear in two
    // files with different meanings, as "Dlg(Transparent)" does as a colour and as a value.
    void Put(SkinFile file, const std::string& key, const std::string& value) { m_Files.Put(file, m_Section->name, key, value); }
    void Colour(const std::string& key, Rgb c) { Put(SkinFile::Color, key, IniColour(c)); }
    void Value(const std::string& key, long long v) { Put(SkinFile::Value, key, std::to_string(v)); }
    void Text(const std::string& key, const std::string& text) { Put(SkinFile::Text, key, Quote(text)); }
    void Position(const std::string& key, const Pos& p) { Put(SkinFile::Pos, key, PosText(p)); }
    void Image(const std::string& key, const std::string& file) { Put(SkinFile::Image, key, file); }

    // Gives the pixel size a control has at the window's default size, which its images are drawn
    // for. In a window 400 wide, left 10 and right -10 decode to 10 and 390, so the width is 380.
    // An empty or reversed rectangle throws, since no image could be drawn for it.
    Size SizeOf(const Pos& p) const
    {
        const int w = DecodePos(p.r, m_Section->width) - DecodePos(p.l, m_Section->width);
        const int h = DecodePos(p.b, m_Section->height) - DecodePos(p.t, m_Section->height);
        if (w <= 0 || h <= 0)
            throw std::logic_error("empty position in " + m_Section->name);
        return { w, h };
    }

    void WriteDialog(const Section& s)
    {
        const Palette& p = m_Palette;
        Value("Dlg(Child)", 0);
        Position("Dlg(Pos)", s.pos);
        Position("Dlg(CaptionArea)", s.captionArea);
        Text("Dlg(Caption)", s.caption);
        Text("Dlg(ToolTip)", s.tooltip);
        Colour("Dlg(Back)", p.On(s.back));
        Colour("Dlg(Font)", p.text);
        Colour("Dlg(Shadow)", kMagenta);
        Colour("Dlg(Transparent)", kMagenta);
        Value("Dlg(AlignFormat)", s.align);
        Value("Dlg(BackDrawType)", s.frame ? 3 : 2);
        // With a frame the section's own backFill is ignored and 1 is written.
        Value("Dlg(BackImageFillType)", s.frame ? 1 : s.backFill);
        Value("Dlg(FontSize)", s.fontSize);
        Value("Dlg(FontBold)", s.bold);
        Value("Dlg(Transparent)", 255);
        Value("Dlg(MouseDragMove)", 1);
        // The default client size doubles as the minimum, so positions are not decoded here for
        // anything smaller than what the window allows.
        Value("Dlg(MinWidth)", s.width);
        Value("Dlg(MinHeight)", s.height);
        Value("Dlg(MaxWidth)", 4000);
        Value("Dlg(MaxHeight)", 4000);
        Value("Dlg(TransparentByColor)", 1);
        Value("Dlg(Resize)", s.frame ? 1 : 0);
        std::string back;
        if (s.frame) {
            for (const FramePiece& piece : FramePieces()) {
                // The name carries no section or prefix, so all framed sections share one set of
                // pieces; the book registers them once and only the keys are repeated.
                const std::string file = std::string(piece.property) + ".bmp";
                m_Images.Add(file, piece.width, piece.height, [this, property = std::string(piece.property)](Canvas& c) { DrawFramePiece(c, m_Palette, property); });
                Image(std::string("Dlg(") + piece.property + ")", file);
            }
            // The single back image a reload falls back to without the frame.
            back = "MiddleVideo.bmp";
        } else {
            back = s.backImage.empty() ? s.name + "_Back.bmp" : s.backImage;
            // Width and height fall back to the window's size separately, so a section may fix
            // just one of them. drawBack must be set when there is no frame: it is called in
            // Finish, and an empty function would throw there, far from the section at fault.
            m_Images.Add(back, s.backWidth ? s.backWidth : s.width, s.backHeight ? s.backHeight : s.height, [this, draw = s.drawBack](Canvas& c) { draw(c, m_Palette); });
        }
        Image("Dlg(Back)", back);
        Image("Dlg(BackKillFocus)", back);
    }

    // Edit, ListBox, Combo, Progress and ListCtrl have no writer here and throw. A new kind needs
    // its own case with the full set of keys.
    void WriteControl(const Control& c)
    {
        switch (c.kind) {
        case Kind::Button: WriteButton(c); break;
        case Kind::Check:
        case Kind::Radio: WriteCheck(c); break;
        case Kind::Static: WriteStatic(c); break;
        case Kind::Slider: WriteSlider(c); break;
        case Kind::Picture: WritePicture(c); break;
        default: throw std::logic_error("no key table for the kind of " + c.name);
        }
    }

    // An explicit colour beats the accent, and the accent beats the dim flag. Otherwise the ink
    // follows the surface the control sits on, so text on an always dark surface stays readable in
    // a light variant.
    Rgb FontOf(const Control& c) const
    {
        if (c.font)
            return *c.font;
        if (c.accentText)
            return kAccent;
        return c.dimText ? InkOf(c).textDim : InkOf(c).text;
    }

    // Keys shared by buttons and check boxes up to their font sizes.
    void WriteButtonColours(const Control& c)
    {
        // A DarkPill takes its outline and hover colours from the black palette in every variant.
        // Its back colour and its normal font still come from the variant and the surface.
        const Palette& p = c.look == ButtonLook::DarkPill ? BlackPalette() : InkOf(c);
        Position(c.name + "(Pos)", c.pos);
        Position(c.name + "(CaptionArea)", c.captionArea);
        Text(c.name + "(Caption)", c.caption);
        Text(c.name + "(ToolTip)", c.tooltip);
        Colour(c.name + "(Back)", m_Palette.On(c.on));
        Colour(c.name + "(Outline)", p.line);
        Colour(c.name + "(OutlineLT)", p.line);
        Colour(c.name + "(OutlineRB)", p.line);
        Colour(c.name + "(Font)", FontOf(c));
        Colour(c.name + "(FontHover)", p.glyphHover);
        Colour(c.name + "(FontPressed)", kAccent);
        // Only a Pill changes its caption colour when disabled; other looks repeat the normal
        // font.
        Colour(c.name + "(FontDisabled)", c.look == ButtonLook::Pill ? p.glyphHover : FontOf(c));
        for (const char* state : { "(Shadow)", "(ShadowHover)", "(ShadowPressed)", "(ShadowDisabled)" })
            Colour(c.name + state, kMagenta);
    }

    // Registers the strip and returns its file name. The four states lie side by side, so a 24 by
    // 20 button gets a 96 by 20 image. The default name is built from the prefix and the control's
    // name, so controls of that name in sections with a common prefix share a strip and must agree
    // in size. The control is copied into the drawing function, while the ink is a reference to a
    // member of this writer.
    std::string ButtonImage(const Control& c)
    {
        const Size size = SizeOf(c.pos);
        const std::string file = c.image.empty() ? m_Section->imagePrefix + c.name + ".bmp" : c.image;
        return m_Images.Add(file, size.width * 4, size.height, [&ink = InkOf(c), c](Canvas& canvas) {
            DrawButtonStrip(canvas, ink, c.on, c.look, c.glyph);
            if (c.swatch)
                DrawSwatches(canvas, c.swatchColour, true);
        });
    }

    void WriteButton(const Control& c)
    {
        WriteButtonColours(c);
        Value(c.name + "(FontSize)", c.fontSize);
        Value(c.name + "(AlignFormat)", c.align);
        Value(c.name + "(FontBold)", c.bold);
        Value(c.name + "(BackDrawType)", 2);
        Value(c.name + "(BackImageFillType)", 3);
        Value(c.name + "(BackImageAlignFormat)", kDtCenter | kDtVCenter);
        // Has to match the factor of four in ButtonImage, or the strip would be cut at the wrong
        // places.
        Value(c.name + "(BackImageBlockCount)", 4);
        Value(c.name + "(EdgeRoundValue)", 0);
        Value(c.name + "(OutlineThick)", 0);
        Value(c.name + "(Visible)", c.visible);
        Image(c.name + "(Back)", ButtonImage(c));
    }

    void WriteCheck(const Control& c)
    {
        WriteButtonColours(c);
        Colour(c.name + "(Mark)", kAccent);
        Value(c.name + "(FontSize)", c.fontSize);
        Value(c.name + "(AlignFormat)", c.align);
        Value(c.name + "(FontBold)", c.bold);
        Value(c.name + "(BackDrawType)", 2);
        Value(c.name + "(BackImageFillType)", 3);
        Value(c.name + "(BackImageAlignFormat)", kDtCenter | kDtVCenter);
        Value(c.name + "(BackImageBlockCount)", 4);
        Value(c.name + "(EdgeRoundValue)", 0);
        Value(c.name + "(OutlineThick)", 0);
        Value(c.name + "(Check)", 0);
        Value(c.name + "(PushLike)", 1);
        Value(c.name + "(MarkDrawType)", 0);
        Value(c.name + "(Visible)", c.visible);
        // Normal back and mark use the same strip, whose fourth block is the selected state, so
        // one image serves both keys.
        const std::string strip = ButtonImage(c);
        Image(c.name + "(Back)", strip);
        Image(c.name + "(Mark)", strip);
    }

    // Picks one of three images: the corner strip, which goes before everything else and ignores a
    // given file name; a picture of the label's own at its full size; or the small one shared by
    // all plain labels on the same surface.
    std::string LabelImage(const Control& c)
    {
        if (c.cornerStrip) {
            const Size size = SizeOf(c.pos);
            return m_Images.Add(m_Section->imagePrefix + c.name + ".bmp", size.width, size.height,
                [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawCornerStrip(canvas, ink, on); });
        }
        if (!c.image.empty() || c.picture != Glyph::None || c.field) {
            const Size size = SizeOf(c.pos);
            const std::string file = c.image.empty() ? m_Section->imagePrefix + c.name + ".bmp" : c.image;
            return m_Images.Add(file, size.width, size.height, [&ink = InkOf(c), c](Canvas& canvas) { DrawLabelBack(canvas, ink, c.on, c.picture, c.field); });
        }
        // Plain labels share one small image of their surface, stretched.
        static const char* const names[] = { "Label_Top.bmp", "Label_Video.bmp", "Label_Seek.bmp", "Label_Bottom.bmp", "Label_Panel.bmp", "Label_Page.bmp",
            "Label_Box.bmp", "Label_Field.bmp", "Label_Backdrop.bmp" };
        // Indexed by the surface's number, so the names must stay in the order in which Surface
        // declares its values, with one for each. A surface added there needs a name at the same
        // place here.
        const std::string file = names[static_cast<int>(c.on)];
        return m_Images.Add(file, 4, 4, [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawLabelBack(canvas, ink, on, Glyph::None, false); });
    }

    void WriteStatic(const Control& c)
    {
        const Palette& p = InkOf(c);
        // Repeats the conditions LabelImage uses to choose a full-size image; keep the two in
        // step. Such an image gets fill type 3, while the shared 4 by 4 one gets 1 and is
        // stretched. If they drifted apart, a label could get the fill type meant for the other
        // sort.
        const bool own = !c.image.empty() || c.picture != Glyph::None || c.field || c.cornerStrip;
        Text(c.name + "(ToolTip)", c.tooltip);
        Position(c.name + "(Pos)", c.pos);
        Position(c.name + "(CaptionArea)", c.captionArea);
        Text(c.name + "(Caption)", c.caption);
        Colour(c.name + "(Back)", p.On(c.on));
        Colour(c.name + "(Outline)", p.On(c.on));
        Colour(c.name + "(OutlineLT)", p.On(c.on));
        Colour(c.name + "(OutlineRB)", p.On(c.on));
        Colour(c.name + "(Font)", FontOf(c));
        Colour(c.name + "(Shadow)", kMagenta);
        Value(c.name + "(FontSize)", c.fontSize);
        Value(c.name + "(AlignFormat)", c.align);
        Value(c.name + "(FontBold)", c.bold);
        Value(c.name + "(BackDrawType)", 2);
        Value(c.name + "(BackImageFillType)", own ? 3 : 1);
        Value(c.name + "(BackImageAlignFormat)", kDtCenter | kDtVCenter);
        Value(c.name + "(EdgeRoundValue)", 0);
        Value(c.name + "(OutlineThick)", 0);
        Value(c.name + "(Visible)", c.visible);
        Image(c.name + "(Back)", LabelImage(c));
    }

    void WriteSlider(const Control& c)
    {
        const Palette& p = InkOf(c);
        const Size size = SizeOf(c.pos);
        Position(c.name + "(Pos)", c.pos);
        Text(c.name + "(ToolTip)", c.tooltip);
        Colour(c.name + "(Back)", p.On(c.on));
        Colour(c.name + "(Outline)", p.On(c.on));
        Colour(c.name + "(OutlineLT)", p.On(c.on));
        Colour(c.name + "(OutlineRB)", p.On(c.on));
        Value(c.name + "(Vertical)", 0);
        Value(c.name + "(BackDrawType)", 3);
        Value(c.name + "(BackImageFillType)", 0);
        Value(c.name + "(BackImageAlignFormat)", kDtCenter | kDtVCenter);
        Value(c.name + "(EdgeRoundValue)", 0);
        Value(c.name + "(OutlineThick)", 0);
        Value(c.name + "(AutoToolTip)", 0);
        Value(c.name + "(BarImageBlockCount)", 4);
        Value(c.name + "(RangeMin)", c.rangeMin);
        Value(c.name + "(RangeMax)", c.rangeMax);
        // The thumb's start value. It has the same key name as the rectangle above, which is no
        // repeat because that one goes into the position file.
        Value(c.name + "(Pos)", c.position);
        Value(c.name + "(PageUnit)", 0);
        Value(c.name + "(Visible)", c.visible);
        // The thumb is square and at most 14 pixels high: a slider 20 high gets 14, one 10 high
        // gets 10. Its strip is four thumbs wide, here 56 by 14 or 40 by 10, to match the block
        // count of 4.
        const int thumb = std::min(size.height, 14);
        // Track images are 12 pixels wide whatever the slider's width, but as high as the control.
        // The last argument of DrawSliderTrack is what sets the plain track apart from the
        // progress one.
        Image(c.name + "(Back)", m_Images.Add(m_Section->imagePrefix + c.name + "_Back.bmp", 12, size.height, [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawSliderTrack(canvas, ink, on, false); }));
        Image(c.name + "(BackProg)", m_Images.Add(m_Section->imagePrefix + c.name + "_Prog.bmp", 12, size.height, [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawSliderTrack(canvas, ink, on, true); }));
        Image(c.name + "(Bar)", m_Images.Add(m_Section->imagePrefix + c.name + "_Bar.bmp", thumb * 4, thumb, [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawSliderThumb(canvas, ink, on); }));
    }

    void WritePicture(const Control& c)
    {
        const Palette& p = InkOf(c);
        const Size size = SizeOf(c.pos);
        Position(c.name + "(Pos)", c.pos);
        Position(c.name + "(CaptionArea)", c.captionArea);
        Text(c.name + "(Caption)", c.caption);
        Text(c.name + "(ToolTip)", c.tooltip);
        Colour(c.name + "(Back)", p.On(c.on));
        Colour(c.name + "(Font)", FontOf(c));
        Colour(c.name + "(Shadow)", kMagenta);
        Value(c.name + "(FontSize)", c.fontSize);
        Value(c.name + "(AlignFormat)", c.align);
        Value(c.name + "(FontBold)", c.bold);
        Value(c.name + "(BackImageFillType)", 3);
        Value(c.name + "(BackImageAlignFormat)", kDtCenter | kDtVCenter);
        Value(c.name + "(Visible)", c.visible);
        const std::string file = c.image.empty() ? m_Section->imagePrefix + c.name + ".bmp" : c.image;
        // One image at the control's own size, not a strip, so no block count is written. The
        // drawing is the channel marker even when the control names its own file.
        Image(c.name + "(Back)", m_Images.Add(file, size.width, size.height, [&ink = InkOf(c), on = c.on](Canvas& canvas) { DrawChannelMarker(canvas, ink, on); }));
    }

    // Surfaces that are dark in every variant use the dark ink, others the variant's palette. It
    // returns a reference to a member, which is what lets the drawing functions keep it until
    // Finish.
    const Palette& InkOf(const Control& c) const { return IsDarkEverywhere(c.on) ? m_DarkInk : m_Palette; }

    const Palette& m_Palette;
    // Built from m_Palette, so it has to be declared after it: members are initialised in the
    // order of declaration.
    const Palette m_DarkInk { InkFor(m_Palette, Surface::Video) };
    const Section* m_Section { nullptr };
    SkinFiles m_Files;
    ImageBook m_Images;
};

} // namespace

// Turns an encoded coordinate into pixels. Up to 9999 it is a plain distance, from the far edge if
// negative: -10 in 400 gives 390. Above that, the part over 10000 is thousandths of the size and
// the rest a pixel offset that takes the sign of the value. In 400, 5000010 is 500 thousandths
// plus 10, so 210, and -5000010 gives 190.
int DecodePos(int v, int size)
{
    // Widened before negating, since the smallest int has no positive counterpart.
    const long long a = v < 0 ? -static_cast<long long>(v) : v;
    if (a <= 9999)
        return v >= 0 ? v : size + v;
    const long long per = a == 10000000 ? 1000 : a / 10000;
    long long offset = a == 10000000 ? 0 : a % 10000;
    if (v < 0)
        offset = -offset;
    // The share is cut to whole pixels before the offset is added: half of 405 counts as 202.
    return static_cast<int>(static_cast<long long>(size / 1000.0 * per) + offset);
}

void WriteSkin(const std::vector<Section>& sections, const Palette& palette, const std::filesystem::path& folder)
{
    // Opening a file for writing does not create its folder, so this comes first. It is harmless
    // when the folder exists.
    std::filesystem::create_directories(folder);
    VariantWriter writer(palette);
    for (const Section& section : sections)
        writer.Write(section);
    writer.Finish(folder);
}

} // namespace skingen
