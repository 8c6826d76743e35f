// The picture behind a list view's rows: where it comes from (a bitmap handle, a program
// resource named by a "res:" address, or an image file) and how it is laid out (tiled from an
// offset, or placed once at a percentage of the free space).
//
//     res://<program file>/<type>/#<id>     resource <id> of type <type>, e.g. .../JPG/#205
//     res://<program file>/<type>/<name>    the resource of that name
//     /any/file.jpg                         an image file
#pragma once

#include "controls/ListViewDefs.h"
#include "core/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace morvel {

// Type and name of the resource a "res:" address names; nothing for any other text or an
// address without both parts.
struct ResourceAddress {
    std::wstring type;
    std::wstring name; // "#205" for a number
};
std::optional<ResourceAddress> ParseResourceAddress(std::wstring_view url);

// A decoded picture from the address (a resource or a file), or null.
HBITMAP LoadBackImage(std::wstring_view url);

class ListViewBackImage {
public:
    ListViewBackImage() = default;
    ~ListViewBackImage();
    ListViewBackImage(const ListViewBackImage&) = delete;
    ListViewBackImage& operator=(const ListViewBackImage&) = delete;

    // LVM_SETBKIMAGEW: TRUE when a picture is set, or when LVBKIF_SOURCE_NONE removed it. The
    // list owns the picture from then on, a handed-over bitmap too.
    BOOL Set(const LVBKIMAGEW& request);
    // LVM_GETBKIMAGEW: flags, offsets and the bitmap handle (the list keeps it).
    BOOL Get(LVBKIMAGEW& answer) const;
    bool Empty() const { return !m_bitmap; }

    // Paints the picture over `area`; `origin` is where the rows' content starts, so a
    // tiled picture moves with the rows when they scroll.
    void Paint(HDC dc, const RECT& area, POINT origin) const;

private:
    void Clear();

    HBITMAP m_bitmap { nullptr };
    ULONG m_flags { LVBKIF_SOURCE_NONE };
    std::wstring m_url;
    int m_xOffset { 0 };
    int m_yOffset { 0 };
};

} // namespace morvel
