#include "controls/ListViewBackImage.h"

#include "core/Resources.h"
#include "gdi/Gdi.h"
#include "gdi/ImageFile.h"

#include <algorithm>
#include <cwctype>

namespace morvel {

namespace {

constexpr std::wstring_view kScheme = L"res://";

bool HasResourceScheme(std::wstring_view url)
{
    return url.size() >= kScheme.size()
        && std::equal(kScheme.begin(), kScheme.end(), url.begin(), [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

std::wstring DecodeHash(std::wstring_view text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only %23 is decoded; other percent sequences are copied unchanged. "%23205" becomes
        // "#205". Near the end substr returns fewer than three characters, which cannot match.
        if (text.substr(i, 3) == L"%23") {
            out += L'#';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info {};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return { 0, 0 };
    return { info.bmWidth, info.bmHeight };
}

// Floor division, so that tiles start left of or at the area for any origin.
int FloorMod(int value, int step)
{
    // The remainder takes the sign of value: -30 % 100 is -30, which becomes 70. step must be
    // positive; Paint checks the bitmap size before it calls this.
    const int rest = value % step;
    return rest < 0 ? rest + step : rest;
}

} // namespace

std::optional<ResourceAddress> ParseResourceAddress(std::wstring_view url)
{
    if (!HasResourceScheme(url))
        return std::nullopt;
    url.remove_prefix(kScheme.size());
    // The program file's path holds slashes of its own: type and name are the last two parts.
    const size_t nameStart = url.rfind(L'/');
    // With the slash at position 0 there is no type before it, and nameStart - 1 would wrap around
    // to npos.
    if (nameStart == std::wstring_view::npos || nameStart == 0)
        return std::nullopt;
    const size_t typeStart = url.rfind(L'/', nameStart - 1);
    if (typeStart == std::wstring_view::npos)
        return std::nullopt;
    ResourceAddress address { DecodeHash(url.substr(typeStart + 1, nameStart - typeStart - 1)), DecodeHash(url.substr(nameStart + 1)) };
    if (address.type.empty() || address.name.empty() || address.name == L"#")
        return std::nullopt;
    return address;
}

HBITMAP LoadBackImage(std::wstring_view url)
{
    if (url.empty())
        return nullptr;
    if (HasResourceScheme(url)) {
        const std::optional<ResourceAddress> address = ParseResourceAddress(url);
        if (!address)
            return nullptr;
        const std::span<const std::byte> bytes = FindResourceData(ResourceId(address->type.c_str()), ResourceId(address->name.c_str()));
        return bytes.empty() ? nullptr : gdi::LoadBitmapMemory(bytes.data(), bytes.size());
    }
    // A string_view need not end in a null character, so the path is copied into a string that
    // does.
    const std::wstring path(url);
    return gdi::LoadBitmapFile(path.c_str());
}

ListViewBackImage::~ListViewBackImage()
{
    Clear();
}

void ListViewBackImage::Clear()
{
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_flags = LVBKIF_SOURCE_NONE;
    m_url.clear();
}

BOOL ListViewBackImage::Set(const LVBKIMAGEW& request)
{
    HBITMAP picture = nullptr;
    std::wstring url;
    // The source is one two-bit value. Both bits together match no case and fail.
    switch (request.ulFlags & LVBKIF_SOURCE_MASK) {
    case LVBKIF_SOURCE_NONE:
        Clear();
        return TRUE;
    case LVBKIF_SOURCE_HBITMAP:
        picture = request.hbm;
        break;
    case LVBKIF_SOURCE_URL:
        if (!request.pszImage)
            return FALSE;
        url = request.pszImage;
        picture = LoadBackImage(url);
        break;
    default:
        return FALSE;
    }
    if (!picture)
        return FALSE;
    Clear();
    m_bitmap = picture;
    m_flags = request.ulFlags;
    m_url = std::move(url);
    m_xOffset = request.xOffsetPercent;
    m_yOffset = request.yOffsetPercent;
    return TRUE;
}

BOOL ListViewBackImage::Get(LVBKIMAGEW& answer) const
{
    answer.ulFlags = m_flags;
    // The handle is reported only if the picture came in as one; a picture loaded from an address
    // is described by its text below.
    answer.hbm = (m_flags & LVBKIF_SOURCE_MASK) == LVBKIF_SOURCE_HBITMAP ? m_bitmap : nullptr;
    answer.xOffsetPercent = m_xOffset;
    answer.yOffsetPercent = m_yOffset;
    if (answer.pszImage && answer.cchImageMax > 0) {
        // cchImageMax includes the terminator: a buffer of 10 gets at most 9 characters, and
        // longer text is cut.
        const size_t n = std::min(m_url.size(), static_cast<size_t>(answer.cchImageMax - 1));
        std::copy_n(m_url.data(), n, answer.pszImage);
        answer.pszImage[n] = L'\0';
    }
    return TRUE;
}

void ListViewBackImage::Paint(HDC dc, const RECT& area, POINT origin) const
{
    // No bitmap gives a zero size, so this test also covers an empty object and keeps FloorMod
    // from dividing by zero.
    const SIZE size = BitmapSize(m_bitmap);
    if (size.cx <= 0 || size.cy <= 0 || area.right <= area.left || area.bottom <= area.top)
        return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, m_bitmap);
    // The clip set next must not outlast this call, or the caller's later drawing would be cut to
    // the area as well.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    if (m_flags & LVBKIF_STYLE_TILE) {
        // Tile offsets are pixels with LVBKIF_FLAG_TILEOFFSET; without it the tiles start at the
        // rows' origin.
        const int dx = (m_flags & LVBKIF_FLAG_TILEOFFSET) ? m_xOffset : 0;
        const int dy = (m_flags & LVBKIF_FLAG_TILEOFFSET) ? m_yOffset : 0;
        // Rows scrolled right by 30 give origin.x = -30. With area.left 0, no offset and a picture
        // 100 wide, FloorMod(30, 100) is 30 and the first tile starts at -30.
        const int left = area.left - FloorMod(area.left - origin.x - dx, size.cx);
        const int top = area.top - FloorMod(area.top - origin.y - dy, size.cy);
        for (int y = top; y < area.bottom; y += size.cy)
            for (int x = left; x < area.right; x += size.cx)
                BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    } else {
        // The percentage applies to the free space: an area of 500 and a picture of 100 at 50 give
        // 400 * 50 / 100 = 200. A picture larger than the area has negative free space, so 50
        // still centres it. origin plays no part here, so this picture stays put while the rows
        // scroll.
        const int x = area.left + (area.right - area.left - size.cx) * std::clamp(m_xOffset, 0, 100) / 100;
        const int y = area.top + (area.bottom - area.top - size.cy) * std::clamp(m_yOffset, 0, 100) / 100;
        BitBlt(dc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
    }
    RestoreDC(dc, saved);
    // The bitmap outlives this DC and must be selected out of it, as it can be selected into only
    // one DC at a time.
    SelectObject(source, old);
    DeleteDC(source);
}

} // namespace morvel
