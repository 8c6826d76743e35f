#include "shell/Clipboard.h"

#include "core/GlobalMemory.h"
#include "core/LastError.h"
#include "core/Utf.h"
#include "shell/ShellHost.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <map>
#include <optional>
#include <string>

namespace {

using morvel::ShellHost;

// Blocks owned by the clipboard, by format.
class Blocks {
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks() { Clear(); }
    void Clear()
    {
        for (auto& [format, block] : m_blocks)
            GlobalFree(block);
        m_blocks.clear();
    }
    HGLOBAL Find(UINT format) const
    {
        auto it = m_blocks.find(format);
        return it == m_blocks.end() ? nullptr : it->second;
    }
    void Put(UINT format, HGLOBAL block)
    {
        HGLOBAL& slot = m_blocks[format];
        if (slot && slot != block)
            GlobalFree(slot);
        slot = block;
    }
    void Remove(UINT format)
    {
        if (HGLOBAL block = Find(format))
            GlobalFree(block);
        m_blocks.erase(format);
    }

private:
    std::map<UINT, HGLOBAL> m_blocks;
};

struct Store {
    bool open { false };
    HWND openedBy { nullptr };
    HWND owner { nullptr };
    // Formats set since the clipboard was opened: published when it closes.
    bool changed { false };
    // The formats are this process's and the desktop still shows their text.
    bool ours { false };
    Blocks formats;
    // Another program's text, converted for this open session.
    Blocks foreign;
};

Store& Current()
{
    static Store store;
    return store;
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

// The text of a block in its format: up to the first 0 or the block's end.
std::wstring TextOf(UINT format, HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const void* data = GlobalLock(block);
    std::wstring text;
    if (data && format == CF_UNICODETEXT) {
        const auto* chars = static_cast<const wchar_t*>(data);
        const size_t count = size / sizeof(wchar_t);
        text.assign(chars, std::find(chars, chars + count, L'\0'));
    } else if (data) {
        const auto* bytes = static_cast<const char*>(data);
        text = morvel::Utf8ToWide(std::string_view(bytes, std::find(bytes, bytes + size, '\0') - bytes));
    }
    GlobalUnlock(block);
    return text;
}

// A new block holding the text in the format, 0-terminated.
HGLOBAL BlockOf(UINT format, const std::wstring& text)
{
    HGLOBAL block = nullptr;
    if (format == CF_UNICODETEXT) {
        block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        if (void* data = block ? GlobalLock(block) : nullptr) {
            std::memcpy(data, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(block);
        }
    } else {
        const std::string bytes = morvel::WideToUtf8(text);
        block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
        if (void* data = block ? GlobalLock(block) : nullptr) {
            std::memcpy(data, bytes.c_str(), bytes.size() + 1);
            GlobalUnlock(block);
        }
    }
    return block;
}

// The text the formats stand for; none without a text format.
std::optional<std::wstring> OwnText(const Store& s)
{
    for (UINT format : { CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT })
        if (HGLOBAL block = s.formats.Find(format))
            return TextOf(format, block);
    return std::nullopt;
}

// Our formats give way once another program has taken the desktop's clipboard.
void Settle(Store& s)
{
    if (s.ours && !s.changed && !ShellHost::Current().OwnsClipboardText()) {
        s.formats.Clear();
        s.ours = false;
        s.owner = nullptr;
    }
}

bool HoldsOwnFormats(const Store& s) { return s.changed || s.ours; }

bool RequireOpen(const Store& s)
{
    if (!s.open)
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return s.open;
}

} // namespace

BOOL OpenClipboard(HWND newOwner)
{
    Store& s = Current();
    if (s.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.openedBy = newOwner;
    s.changed = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    Store& s = Current();
    if (!RequireOpen(s))
        return FALSE;
    s.open = false;
    s.openedBy = nullptr;
    s.foreign.Clear();
    if (!s.changed)
        return TRUE;
    s.changed = false;
    // The desktop learns the new text; without text formats it gets an empty one, so that
    // another program's earlier text does not linger as ours.
    if (!ShellHost::Current().SetClipboardText(OwnText(s).value_or(std::wstring()))) {
        s.formats.Clear();
        s.ours = false;
        s.owner = nullptr;
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.ours = true;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Store& s = Current();
    if (!RequireOpen(s))
        return FALSE;
    s.formats.Clear();
    s.foreign.Clear();
    s.owner = s.openedBy;
    s.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory)
{
    Store& s = Current();
    if (!RequireOpen(s))
        return nullptr;
    if (!memory || !GlobalLock(memory)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GlobalUnlock(memory);
    Settle(s);
    // Formats added to the ones another program left start a clipboard of our own.
    if (!HoldsOwnFormats(s))
        s.formats.Clear();
    s.changed = true;
    // A new text replaces the other form, which was derived from the old one.
    if (IsText(format))
        for (UINT other : { CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT })
            if (other != format)
                s.formats.Remove(other);
    s.formats.Put(format, static_cast<HGLOBAL>(memory));
    return memory;
}

HANDLE GetClipboardData(UINT format)
{
    Store& s = Current();
    if (!RequireOpen(s))
        return nullptr;
    Settle(s);
    if (HoldsOwnFormats(s)) {
        if (HGLOBAL block = s.formats.Find(format))
            return block;
        if (!IsText(format))
            return nullptr;
        std::optional<std::wstring> text = OwnText(s);
        if (!text)
            return nullptr;
        HGLOBAL block = BlockOf(format, *text);
        s.formats.Put(format, block);
        return block;
    }
    if (!IsText(format))
        return nullptr;
    if (HGLOBAL block = s.foreign.Find(format))
        return block;
    std::optional<std::wstring> text = ShellHost::Current().ClipboardText();
    if (!text)
        return nullptr;
    HGLOBAL block = BlockOf(format, *text);
    s.foreign.Put(format, block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    Store& s = Current();
    Settle(s);
    if (HoldsOwnFormats(s))
        return s.formats.Find(format) || (IsText(format) && OwnText(s)) ? TRUE : FALSE;
    return IsText(format) && ShellHost::Current().ClipboardHasText() ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    Store& s = Current();
    Settle(s);
    return HoldsOwnFormats(s) ? s.owner : nullptr;
}

HWND GetOpenClipboardWindow()
{
    return Current().open ? Current().openedBy : nullptr;
}

namespace morvel {

bool SetClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL block = BlockOf(CF_UNICODETEXT, text);
    const bool set = block && SetClipboardData(CF_UNICODETEXT, block);
    if (block && !set)
        GlobalFree(block);
    return CloseClipboard() && set;
}

std::optional<std::wstring> ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT))
        text = TextOf(CF_UNICODETEXT, block);
    CloseClipboard();
    return text;
}

} // namespace morvel

namespace morvel::clipboard {

void Reset()
{
    Store& s = Current();
    s.formats.Clear();
    s.foreign.Clear();
    s.open = s.changed = s.ours = false;
    s.openedBy = s.owner = nullptr;
}

} // namespace morvel::clipboard
