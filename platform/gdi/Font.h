// A font: the LOGFONT it was made from, resolved once to a pango face of the right pixel size.
// Positive heights are cell heights (ascent + descent), negative ones character (em) heights.
#pragma once

#include "gdi/GdiObject.h"
#include "gdi/GdiTypes.h"

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

namespace morvel::gdi {

struct FontMetrics {
    int height { 0 };
    int ascent { 0 };
    int descent { 0 };
    int internalLeading { 0 };
    int aveCharWidth { 0 };
    int maxCharWidth { 0 };
};

class Font : public GdiObject {
public:
    static constexpr ObjectKind Kind = ObjectKind::Font;
    explicit Font(const LOGFONTW& logfont);
    ~Font() override;

    const LOGFONTW& logfont() const { return m_logfont; }
    const FontMetrics& metrics() const { return m_metrics; }
    const std::string& family() const { return m_family; }

    // Width in pixels of a run of text (no line breaks, no prefixes).
    int measure(std::wstring_view text) const;
    // For each UTF-16 unit of a run, the x where the character holding it ends (both units of
    // a surrogate pair share one value): the caret positions of a line of text.
    std::vector<int> offsets(std::wstring_view text) const;
    // Draws one run with its cell's top-left corner at (x, y); underlineAt marks a prefix character.
    void draw(cairo_t* cr, std::wstring_view text, double x, double y, int underlineAt = -1) const;

private:
    // The shaped run of a text in this font, from a process-wide cache; under FontLock().
    PangoLayout* layoutLocked(std::wstring_view text, int underlineAt) const;

    LOGFONTW m_logfont;
    std::string m_family;
    PangoFontDescription* m_description { nullptr };
    FontMetrics m_metrics;
    std::string m_cacheKey; // what, besides the text, decides how a run is shaped
};

// The fontconfig family that stands for a Windows face name (the Korean faces map to Nanum).
std::string ResolveFontFamily(std::wstring_view faceName);

} // namespace morvel::gdi
