#include "ProgramImages.h"

#include "Canvas.h"
#include "Glyphs.h"
#include "SkinFiles.h"

#include <cmath>
#include <sstream>

namespace skingen {

namespace {

constexpr Rgb kListBack { 22, 22, 24 };
// The pop-up lists' rim: light enough to edge the list on the dark and mid grounds of every
// skin (3:1), where the dark body alone does not; on the light ones the body does.
constexpr Rgb kListLine { 166, 166, 172 };
constexpr Rgb kListHover { 34, 34, 38 };
constexpr Rgb kListPressed { 16, 14, 13 };
constexpr Rgb kListSelected { 44, 30, 20 };

// A pop-up list's back: rows of the given height over a dark field with a one-pixel rim.
void ListBack(Canvas& c)
{
    c.Fill(kListBack);
    cairo_t* cr = c.Cr();
    SetSource(cr, kListLine);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, c.Width() - 1, c.Height() - 1);
    cairo_stroke(cr);
}

// Four blocks: unused, under the mouse, pressed, selected. The texts over blocks 1 to 3 are
// orange, so every block stays dark; the pressed and the selected row are framed in the
// accent, the row under the mouse gets its bar, so the choice shows apart from the fill.
void CheckStrip(Canvas& c)
{
    const double w = c.Width() / 4.0;
    const double h = c.Height();
    c.Fill(kListBack);
    const Rgb faces[4] = { kListBack, kListHover, kListPressed, kListSelected };
    for (int block = 1; block < 4; ++block) {
        const double x = block * w;
        c.FillRect(x, 0, w, h, faces[block]);
        if (block >= 2) {
            cairo_t* cr = c.Cr();
            SetSource(cr, kAccent);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, x + 0.5, 0.5, w - 1, h - 1);
            cairo_stroke(cr);
        }
        c.FillRect(x, 0, 3, h, kAccent);
    }
}

void CurrentRow(Canvas& c)
{
    c.Fill(Rgb { 34, 26, 20 });
    c.FillRect(0, 0, 2, c.Height(), kAccent);
    c.FillRect(0, c.Height() - 1, c.Width(), 1, Rgb { 60, 40, 24 });
}

void PlayListTile(Canvas& c)
{
    c.Fill(Rgb { 20, 20, 22 });
    // A faint rule every 24 rows keeps long lists readable.
    c.FillRect(0, c.Height() - 1, c.Width(), 1, Rgb { 26, 26, 29 });
}

void Marker(Canvas& c)
{
    cairo_t* cr = c.Cr();
    SetSource(cr, Rgb { 255, 255, 255 });
    cairo_arc(cr, 16, 16, 15, 0, 2 * M_PI);
    cairo_fill(cr);
    SetSource(cr, kAccent);
    cairo_arc(cr, 16, 16, 13, 0, 2 * M_PI);
    cairo_fill(cr);
    SetSource(cr, Rgb { 255, 255, 255 });
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double radius = i % 2 == 0 ? 8.5 : 3.6;
        const double x = 16 + radius * std::cos(angle);
        const double y = 16.5 + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The play list header: a dark blue-grey body with a light top line and a dark bottom line;
// the edges darken toward the item's border.
constexpr Rgb kHeaderBody { 70, 78, 108 };

void HeaderBody(Canvas& c)
{
    c.Fill(kHeaderBody);
    c.FillRect(0, 0, c.Width(), 1, Rgb { 112, 122, 156 });
    c.FillRect(0, c.Height() - 1, c.Width(), 1, Rgb { 36, 40, 58 });
}

void HeaderLeftEdge(Canvas& c)
{
    HeaderBody(c);
    c.FillRect(0, 0, 1, c.Height(), Rgb { 112, 122, 156 });
}

void HeaderRightEdge(Canvas& c)
{
    HeaderBody(c);
    c.FillRect(c.Width() - 1, 0, 1, c.Height(), Rgb { 36, 40, 58 });
}

ProgramImage Bitmap(int id, std::string name, int w, int h, void (*draw)(Canvas&))
{
    Canvas canvas(w, h);
    draw(canvas);
    return { "BITMAP", id, std::move(name), canvas.Dib() };
}

} // namespace

std::vector<ProgramImage> DrawProgramImages()
{
    std::vector<ProgramImage> images;
    images.push_back(Bitmap(138, "IDB_HEADER_RIGHT", 2, 26, HeaderRightEdge));
    images.push_back(Bitmap(139, "IDB_HEADER_MIDDLE", 1, 26, HeaderBody));
    images.push_back(Bitmap(142, "IDB_HEADER_LEFT", 2, 26, HeaderLeftEdge));
    images.push_back(Bitmap(165, "IDB_LIST_BACK", 81, 208, ListBack));
    images.push_back(Bitmap(166, "IDB_MAP_LIST_BACK", 220, 49, ListBack));
    images.push_back(Bitmap(167, "IDB_SKIN_LIST_BACK", 220, 73, ListBack));
    images.push_back(Bitmap(168, "IDB_LIST_CHECK", 316, 22, CheckStrip));
    images.push_back(Bitmap(169, "IDB_SETTING_LIST_CHECK", 872, 23, CheckStrip));
    images.push_back(Bitmap(172, "IDB_CURRENT_ROW", 320, 24, CurrentRow));
    images.push_back(Bitmap(198, "IDB_DRIVE_LIST_BACK", 160, 121, ListBack));
    images.push_back(Bitmap(199, "IDB_DRIVE_LIST_CHECK", 632, 23, CheckStrip));
    {
        Canvas tile(32, 24);
        PlayListTile(tile);
        images.push_back({ "JPG", 205, "IDR_PLAYLIST_BACK", tile.JpegFile(92) });
    }
    {
        Canvas marker(32, 32, true);
        Marker(marker);
        images.push_back({ "PNG", 195, "IDR_MAP_MARKER", marker.PngFile() });
    }
    return images;
}

void WriteProgramImageSource(const std::vector<ProgramImage>& images, const std::filesystem::path& file)
{
    std::ostringstream out;
    out << "// Written by skingen from its drawings; not to be edited.\n"
           "#include \"ResourceGroups.h\"\n\n"
           "#include \"Win32.h\"\n\n"
           "namespace {\n\n";
    for (const ProgramImage& image : images) {
        out << "// " << image.name << "\nconstexpr unsigned char k" << image.type << image.id << "[] = {";
        for (size_t i = 0; i < image.bytes.size(); ++i)
            out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(image.bytes[i]) << ",";
        out << "\n};\n\n";
    }
    out << "} // namespace\n\nvoid morvel::resources::RegisterDrawnImages()\n{\n";
    for (const ProgramImage& image : images) {
        const std::string type = image.type == "BITMAP" ? "RT_BITMAP" : "L\"" + image.type + "\"";
        out << "    RegisterResource(" << type << ", " << image.id << ", std::as_bytes(std::span(k" << image.type << image.id << ")));\n";
    }
    out << "}\n";
    const std::string text = out.str();
    WriteBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace skingen
