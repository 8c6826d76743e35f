// Cursors are named shapes: the system ones by IDC_* id, the program's own by resource id.
#include "user/Backend.h"
#include "user/WinUser.h"

#include <deque>
#include <mutex>

using namespace morvel;

namespace {

struct CursorTable {
    std::mutex mutex;
    std::deque<CursorShape> shapes; // a deque keeps the addresses that serve as handles
    HCURSOR current { nullptr };
    int showCount { 0 };
};

CursorTable& Cursors()
{
    static CursorTable table;
    return table;
}

HCURSOR HandleFor(const CursorShape& shape)
{
    CursorTable& table = Cursors();
    std::lock_guard<std::mutex> guard(table.mutex);
    for (CursorShape& known : table.shapes)
        if (known == shape)
            return reinterpret_cast<HCURSOR>(&known);
    table.shapes.push_back(shape);
    return reinterpret_cast<HCURSOR>(&table.shapes.back());
}

} // namespace

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    const int id = static_cast<int>(reinterpret_cast<UINT_PTR>(name));
    if (!instance) {
        if (id < 32512 || id > 32651)
            return nullptr;
        return HandleFor(CursorShape { id, 0 });
    }
    return HandleFor(CursorShape { 0, id });
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CursorTable& table = Cursors();
    HCURSOR previous = nullptr;
    {
        std::lock_guard<std::mutex> guard(table.mutex);
        previous = table.current;
        table.current = cursor;
    }
    // Told every time, so that a backend installed later still learns the shape; a null cursor
    // hides the pointer (shape 0 with no resource).
    Backend::Current().SetCursorShape(cursor ? *reinterpret_cast<const CursorShape*>(cursor) : CursorShape { 0, 0 });
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard<std::mutex> guard(Cursors().mutex);
    return Cursors().current;
}

int ShowCursor(BOOL show)
{
    std::lock_guard<std::mutex> guard(Cursors().mutex);
    return show ? ++Cursors().showCount : --Cursors().showCount;
}

BOOL MessageBeep(UINT)
{
    return TRUE;
}
