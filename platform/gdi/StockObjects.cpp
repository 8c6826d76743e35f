// The stock objects: pens, brushes and fonts every context starts from or can select.
#include "gdi/Bitmap.h"
#include "gdi/Brush.h"
#include "gdi/DeviceContext.h"
#include "gdi/Font.h"
#include "gdi/Pen.h"

#include <cwchar>
#include <unordered_map>

namespace morvel::gdi {

// The table is built once, on the first call, and the language makes that initialisation safe when
// several threads arrive together. Later calls only search it, so an index gives the same handle
// for as long as the program runs. An index that was never added gives null.
HGDIOBJ StockObject(int index)
{
    // Index -1 is the 1 x 1 monochrome bitmap every new memory context starts with.
    static const std::unordered_map<int, HGDIOBJ> stock = [] {
        std::unordered_map<int, HGDIOBJ> objects;
        auto add = [&](int i, std::shared_ptr<GdiObject> object) {
            // Marking comes before registration, so no handle ever refers to a stock object that
            // is not yet marked.
            object->markStock();
            objects[i] = RegisterObject(std::move(object));
        };
        add(WHITE_BRUSH, std::make_shared<Brush>(BS_SOLID, 0xFFFFFF));
        // The greys have equal red, green and blue bytes, so the byte order of a COLORREF makes no
        // difference to them.
        add(LTGRAY_BRUSH, std::make_shared<Brush>(BS_SOLID, 0xC0C0C0));
        add(GRAY_BRUSH, std::make_shared<Brush>(BS_SOLID, 0x808080));
        add(DKGRAY_BRUSH, std::make_shared<Brush>(BS_SOLID, 0x404040));
        add(BLACK_BRUSH, std::make_shared<Brush>(BS_SOLID, 0x000000));
        add(NULL_BRUSH, std::make_shared<Brush>(BS_NULL, 0));
        add(DC_BRUSH, std::make_shared<Brush>(BS_SOLID, 0xFFFFFF));
        add(WHITE_PEN, std::make_shared<Pen>(PS_SOLID, 0, 0xFFFFFF));
        add(BLACK_PEN, std::make_shared<Pen>(PS_SOLID, 0, 0x000000));
        add(NULL_PEN, std::make_shared<Pen>(PS_NULL, 0, 0));
        add(DC_PEN, std::make_shared<Pen>(PS_SOLID, 0, 0x000000));
        auto font = [](LONG height, LONG weight, const wchar_t* face) {
            LOGFONTW lf {};
            // A positive height asks for the whole line cell, a negative one for the characters
            // without internal leading: 16 is a 16-unit cell, -11 an 11-unit character height.
            lf.lfHeight = height;
            lf.lfWeight = weight;
            lf.lfCharSet = DEFAULT_CHARSET;
            // At most LF_FACESIZE - 1 characters are copied, and the zeroed structure supplies the
            // terminator even for a name that fills the field.
            std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
            return std::make_shared<Font>(lf);
        };
        add(SYSTEM_FONT, font(16, FW_NORMAL, L"나눔 고딕"));
        add(DEVICE_DEFAULT_FONT, font(16, FW_NORMAL, L"나눔 고딕"));
        add(ANSI_VAR_FONT, font(-11, FW_NORMAL, L"MS Shell Dlg"));
        add(DEFAULT_GUI_FONT, font(-11, FW_NORMAL, L"MS Shell Dlg"));
        add(ANSI_FIXED_FONT, font(-11, FW_NORMAL, L"Courier New"));
        add(OEM_FIXED_FONT, font(-11, FW_NORMAL, L"Courier New"));
        add(SYSTEM_FIXED_FONT, font(-11, FW_NORMAL, L"Courier New"));
        auto mono = std::make_shared<Bitmap>(1, 1, 1);
        add(-1, mono);
        return objects;
    }();
    auto it = stock.find(index);
    return it == stock.end() ? nullptr : it->second;
}

} // namespace morvel::gdi
