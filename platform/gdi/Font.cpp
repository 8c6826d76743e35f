/*
 * Turns a LOGFONTW into a sized pango font, and measures and draws single runs of text with it.
 * The constructor resolves the family, finds the em size for the requested height and builds the
 * prefix of the font's cache keys. Measuring, caret offsets and drawing all obtain their shaped
 * layout through layoutLocked(), so text is drawn from the same shaping it was measured with. The
 * pango context, the size cache and the layout cache are shared by the process and used under
 * FontLock().
 */
#include "gdi/Font.h"

#include "core/FontLock.h"
#include "core/Utf.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>

namespace morvel::gdi {

namespace {

// Windows faces the program and its dialogs name, and the installed family drawn for each.
// The two Korean skin faces come from fonts-nanum; fontconfig's fallback covers what is missing.
struct FaceAlias {
    const wchar_t* face;
    const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    { L"나눔 고딕", "NanumGothic" },
    { L"나눔고딕", "NanumGothic" },
    { L"NanumGothic", "NanumGothic" },
    { L"돋움", "NanumGothic" },
    { L"돋움체", "NanumGothicCoding" },
    { L"Dotum", "NanumGothic" },
    { L"굴림", "NanumGothic" },
    { L"Gulim", "NanumGothic" },
    { L"맑은 고딕", "NanumGothic" },
    { L"Malgun Gothic", "NanumGothic" },
    { L"MS Shell Dlg", "DejaVu Sans" },
    { L"MS Shell Dlg 2", "DejaVu Sans" },
    { L"MS Sans Serif", "DejaVu Sans" },
    { L"Tahoma", "DejaVu Sans" },
    { L"Arial", "DejaVu Sans" },
    { L"System", "DejaVu Sans" },
    { L"Courier New", "DejaVu Sans Mono" },
};
constexpr const char* kDefaultFamily = "NanumGothic";
// Used when lfHeight is 0. Being positive, it is resolved as a cell height.
constexpr int kDefaultCellHeight = 16;
// Heights beyond this either way are taken as this: a larger em overflows pango's sizes.
constexpr LONG kLargestHeight = 16384;

PangoContext* SharedContext()
{
    // Built on first use and kept for the life of the process. Measuring and drawing share its
    // font options, and metric hinting rounds advances to whole pixels.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* ctx = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, options);
        cairo_font_options_destroy(options);
        return ctx;
    }();
    return context;
}

PangoWeight WeightOf(LONG weight)
{
    // Zero, meaning no preference, becomes normal weight. Other values are held to 100 to 1000, so
    // 50 gives 100.
    if (weight <= 0)
        return PANGO_WEIGHT_NORMAL;
    return static_cast<PangoWeight>(std::clamp<LONG>(weight, 100, 1000));
}

// Font measurements in pixels, still unrounded; Resolve() does the rounding.
struct RawMetrics {
    double ascent;
    double descent;
    double approximateWidth;
};

RawMetrics MetricsAt(PangoFontDescription* description)
{
    PangoFontMetrics* m = pango_context_get_metrics(SharedContext(), description, nullptr);
    RawMetrics raw { pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
        pango_font_metrics_get_descent(m) / double(PANGO_SCALE),
        pango_font_metrics_get_approximate_char_width(m) / double(PANGO_SCALE) };
    pango_font_metrics_unref(m);
    return raw;
}

// A one-line layout; the font's own underline or strike-out covers all of it, a prefix
// underline one character.
PangoLayout* MakeLayout(PangoFontDescription* description, const LOGFONTW& logfont, std::wstring_view text, int underlineAt)
{
    // The caller receives the only reference to the layout, and the layout cache takes it over.
    PangoLayout* layout = pango_layout_new(SharedContext());
    pango_layout_set_font_description(layout, description);
    std::string utf8 = WideToUtf8(text);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
    PangoAttrList* attrs = pango_attr_list_new();
    if (logfont.lfUnderline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (logfont.lfStrikeOut)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    if (underlineAt >= 0 && static_cast<size_t>(underlineAt) < text.size()) {
        // Pango counts attribute ranges in UTF-8 bytes, while underlineAt counts wide units. In
        // "가A" with underlineAt 1 the range is bytes 3 to 4, since the first character takes three
        // bytes.
        size_t start = WideToUtf8(text.substr(0, underlineAt)).size();
        size_t end = start + WideToUtf8(text.substr(underlineAt, 1)).size();
        PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        underline->start_index = static_cast<guint>(start);
        underline->end_index = static_cast<guint>(end);
        pango_attr_list_insert(attrs, underline);
    }
    pango_layout_set_attributes(layout, attrs);
    // The layout holds its own reference to the list, so this one can go.
    pango_attr_list_unref(attrs);
    return layout;
}

} // namespace

std::string ResolveFontFamily(std::wstring_view faceName)
{
    if (faceName.empty())
        return kDefaultFamily;
    for (const auto& alias : kFaceAliases) {
        // The comparison is exact, including case and spaces; a name that differs in either falls
        // through and is given to pango as it stands.
        if (faceName == alias.face)
            return alias.family;
    }
    return WideToUtf8(faceName);
}

namespace {

// Resolving a size costs two metric queries; skins make the same few fonts for every caption.
struct SizeKey {
    std::string family;
    LONG weight;
    bool italic;
    LONG height;
    // Orders keys field by field in the order declared, which std::map needs. Underline and
    // strike-out are left out because they do not alter the size.
    auto operator<=>(const SizeKey&) const = default;
};

struct ResolvedSize {
    // Kept fractional, so that a requested cell height can be met more closely than with whole
    // pixels.
    double em;
    FontMetrics metrics;
};

// If the reference size gives ascent 93 and descent 24, the ratio is 1.17, and a requested height
// of 16 becomes an em of about 13.68. A requested height of -16 skips the ratio and is an em of
// 16.
ResolvedSize Resolve(PangoFontDescription* description, LONG requested)
{
    // A cell height is met by scaling the em so that ascent + descent come out at that height.
    constexpr double kReference = 100.0;
    pango_font_description_set_absolute_size(description, kReference * PANGO_SCALE);
    RawMetrics reference = MetricsAt(description);
    double cellRatio = (reference.ascent + reference.descent) / kReference;
    // A face that reports no height would otherwise cause a division by zero.
    if (cellRatio <= 0)
        cellRatio = 1.0;
    double em = std::max(1.0, requested > 0 ? requested / cellRatio : -static_cast<double>(requested));
    pango_font_description_set_absolute_size(description, em * PANGO_SCALE);

    // Measured again at the final size, because hinted metrics need not scale evenly from the
    // reference size.
    RawMetrics raw = MetricsAt(description);
    FontMetrics m;
    m.ascent = static_cast<int>(std::lround(raw.ascent));
    // A cell height is reported exactly as asked, and the descent takes up the rounding. With
    // height 16 and ascent 12.72, the ascent is 13 and the descent 3.
    m.height = requested > 0 ? static_cast<int>(requested) : static_cast<int>(std::lround(raw.ascent + raw.descent));
    m.descent = std::max(0, m.height - m.ascent);
    m.internalLeading = std::max(0, m.height - static_cast<int>(std::lround(em)));
    m.aveCharWidth = std::max(1, static_cast<int>(std::lround(raw.approximateWidth)));
    m.maxCharWidth = std::max(m.aveCharWidth, static_cast<int>(std::lround(em)));
    return { em, m };
}

} // namespace

Font::Font(const LOGFONTW& logfont) : GdiObject(Kind), m_logfont(logfont)
{
    // The name may fill the whole array with no terminator, so one is forced before m_logfont is
    // handed out.
    m_logfont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    m_family = ResolveFontFamily(std::wstring_view(m_logfont.lfFaceName, wcsnlen(m_logfont.lfFaceName, LF_FACESIZE)));

    // Held to the end of the constructor, as it guards the static size cache below as well as
    // pango.
    std::lock_guard lock(FontLock());
    m_description = pango_font_description_new();
    pango_font_description_set_family(m_description, m_family.c_str());
    pango_font_description_set_weight(m_description, WeightOf(logfont.lfWeight));
    pango_font_description_set_style(m_description, logfont.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    LONG requested = logfont.lfHeight == 0 ? kDefaultCellHeight : std::clamp<LONG>(logfont.lfHeight, -kLargestHeight, kLargestHeight);
    static std::map<SizeKey, ResolvedSize> cache;
    SizeKey key { m_family, logfont.lfWeight, logfont.lfItalic != 0, requested };
    auto it = cache.find(key);
    if (it == cache.end()) {
        // The cache is emptied as a whole at 512 entries. The iterator is set again by the
        // insertion that follows, so clearing does not leave it dangling.
        if (cache.size() >= 512)
            cache.clear();
        it = cache.emplace(key, Resolve(m_description, requested)).first;
    }
    // Needed when the size was found in the cache, because then Resolve() has not set it on this
    // description.
    pango_font_description_set_absolute_size(m_description, it->second.em * PANGO_SCALE);
    m_metrics = it->second.metrics;
    // Covers everything but the text and prefix position, for example "DejaVu
    // Sans|400|000|13.675214|". Fonts with equal keys share their layouts.
    m_cacheKey = m_family + '|' + std::to_string(logfont.lfWeight) + '|' + std::to_string(logfont.lfItalic != 0)
        + std::to_string(logfont.lfUnderline != 0) + std::to_string(logfont.lfStrikeOut != 0) + '|'
        + std::to_string(it->second.em) + '|';
}

Font::~Font()
{
    // Layouts in the cache keep their own copy of the description, so they outlive this font.
    std::lock_guard lock(FontLock());
    pango_font_description_free(m_description);
}

namespace {

// Shaped runs by font and text: a caption is measured, then drawn, then drawn again on every
// repaint; shaping it once serves them all. Used under the font lock: worker threads draw
// text into memory DCs of their own.
class LayoutCache {
public:
    ~LayoutCache() { clear(); }

    // The cache keeps ownership of what it returns. A later call may clear it, so a caller uses
    // the pointer under the same hold of the font lock and does not unref it.
    PangoLayout* get(const std::string& key, const std::function<PangoLayout*()>& make)
    {
        auto it = m_layouts.find(key);
        if (it != m_layouts.end())
            return it->second;
        // Clearing comes before make(), so the new layout is not among those released.
        if (m_layouts.size() >= kCapacity)
            clear();
        PangoLayout* layout = make();
        m_layouts.emplace(key, layout);
        return layout;
    }

private:
    static constexpr size_t kCapacity = 512;

    void clear()
    {
        for (auto& [key, layout] : m_layouts)
            g_object_unref(layout);
        m_layouts.clear();
    }

    std::unordered_map<std::string, PangoLayout*> m_layouts;
};

LayoutCache& Layouts()
{
    static LayoutCache cache;
    return cache;
}

} // namespace

PangoLayout* Font::layoutLocked(std::wstring_view text, int underlineAt) const
{
    std::string key = m_cacheKey;
    // An underlined prefix changes the layout, so its position is part of the key. Measuring uses
    // -1, as does drawing without a prefix, and both find the same entry.
    key += std::to_string(underlineAt);
    key += '|';
    key += WideToUtf8(text);
    return Layouts().get(key, [&] { return MakeLayout(m_description, m_logfont, text, underlineAt); });
}

int Font::measure(std::wstring_view text) const
{
    if (text.empty())
        return 0;
    std::lock_guard lock(FontLock());
    PangoRectangle logical;
    // The logical rectangle includes the advance of spaces, which the ink rectangle would leave
    // out.
    pango_layout_get_pixel_extents(layoutLocked(text, -1), nullptr, &logical);
    return logical.width;
}

std::vector<int> Font::offsets(std::wstring_view text) const
{
    std::vector<int> ends(text.size(), 0);
    if (text.empty())
        return ends;
    std::lock_guard lock(FontLock());
    PangoLayout* run = layoutLocked(text, -1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(run, nullptr, &logical);
    // Walk the characters, keeping the UTF-8 byte index pango speaks in.
    int byte = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t ch = text[i];
        size_t units = 1;
        // The pair D83D DE00 joins to 0x10000 + 0xF400 + 0x200 = 0x1F600, which takes four UTF-8
        // bytes. A surrogate without its partner is counted alone as three.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            units = 2;
        }
        byte += ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        int end = logical.width;
        // A character ends where the next one begins. The last has no successor, so it keeps the
        // width of the whole run.
        if (i + units < text.size()) {
            PangoRectangle position;
            pango_layout_index_to_pos(run, byte, &position);
            end = PANGO_PIXELS(position.x);
        }
        for (size_t k = 0; k < units; ++k)
            ends[i + k] = end;
        i += units;
    }
    return ends;
}

void Font::draw(cairo_t* cr, std::wstring_view text, double x, double y, int underlineAt) const
{
    if (text.empty())
        return;
    std::lock_guard lock(FontLock());
    PangoLayout* run = layoutLocked(text, underlineAt);
    double baseline = pango_layout_get_baseline(run) / double(PANGO_SCALE);
    // Puts the baseline at y plus the font's ascent, whatever the layout's own baseline is. With
    // ascent 13 and a layout baseline of 15, as a taller fallback face may give, the layout starts
    // at y - 2 and stays level with its neighbours.
    cairo_move_to(cr, x, y + m_metrics.ascent - baseline);
    pango_cairo_show_layout(cr, run);
}

} // namespace morvel::gdi
