/*
 * Holds the text with an anchor and a caret, and applies the editing rules to them. Char and
 * KeyDown turn input into caret moves or erasures and insertions, and these end in
 * ReplaceSelection, which filters, applies the limit and records the undo text. The selection lies
 * between anchor and caret in either order, so code that needs a range goes through Selection.
 * Both stay within 0 and the text length, which the substring and replace calls rely on.
 */
#include "controls/EditModel.h"

#include "controls/ControlDefs.h"
#include "core/TextCase.h"
#include "user/VirtualKeys.h"

#include <algorithm>
#include <cwctype>

namespace morvel {

// The style is read once, here; later changes to read-only or the password character come through
// their setters. A multiline edit gets no password character from ES_PASSWORD.
EditModel::EditModel(DWORD style)
    : m_readOnly((style & ES_READONLY) != 0)
    , m_multiline((style & ES_MULTILINE) != 0)
    , m_upper((style & ES_UPPERCASE) != 0)
    , m_lower((style & ES_LOWERCASE) != 0)
    , m_number((style & ES_NUMBER) != 0)
    , m_passwordChar((style & ES_PASSWORD) && !(style & ES_MULTILINE) ? L'*' : 0)
{
}

void EditModel::SetText(std::wstring text)
{
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    m_canUndo = false;
}

std::pair<int, int> EditModel::Selection() const
{
    return { std::min(m_anchor, m_caret), std::max(m_anchor, m_caret) };
}

// The caret goes to `end` even when that lies before `start`: SetSelection(5, 2) leaves the anchor
// at 5 and the caret at 2, and Selection reports (2, 5).
void EditModel::SetSelection(int start, int end)
{
    int length = static_cast<int>(m_text.size());
    if (start == -1) {
        m_anchor = m_caret;
        return;
    }
    if (end < 0 || end > length)
        end = length;
    m_anchor = std::clamp(start, 0, length);
    m_caret = end;
}

void EditModel::SetLimit(int limit)
{
    // Zero or less means practically unlimited. Text already longer than a new limit is kept; the
    // limit acts on later insertions.
    m_limit = limit <= 0 ? 0x7FFFFFFE : limit;
}

std::wstring EditModel::Filter(std::wstring_view text) const
{
    std::wstring filtered;
    filtered.reserve(text.size());
    for (wchar_t ch : text) {
        // A one-line edit keeps what precedes the first line break: "ab\r\ncd" becomes "ab".
        if (!m_multiline && (ch == L'\r' || ch == L'\n'))
            break;
        filtered += m_upper ? ToUpper(ch) : m_lower ? ToLower(ch) : ch;
    }
    return filtered;
}

bool EditModel::ReplaceSelection(std::wstring_view text, bool byUser)
{
    auto [start, end] = Selection();
    std::wstring insert = Filter(text);
    // The selected text is about to go, so its length counts as free: limit 10, length 9 and 2
    // selected leave room for 3. Room is negative when SetText stored more than the limit.
    long long room = static_cast<long long>(m_limit) - (static_cast<long long>(m_text.size()) - (end - start));
    if (room < 0)
        room = 0;
    m_limitReached = static_cast<long long>(insert.size()) > room;
    if (m_limitReached)
        insert.resize(static_cast<size_t>(room));
    // An empty insertion over a selection is still a change, which is how Erase deletes.
    if (insert.empty() && start == end)
        return false;
    if (byUser) {
        // One step of undo holds the whole previous text, so it must be saved before the
        // replacement below.
        m_undoText = m_text;
        m_canUndo = true;
        m_modified = true;
    }
    m_text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), insert);
    m_anchor = m_caret = start + static_cast<int>(insert.size());
    return true;
}

bool EditModel::Erase(int start, int end)
{
    int length = static_cast<int>(m_text.size());
    // Clamping lets callers pass a range one past either end: Backspace at the start asks for (-1,
    // 0), which becomes empty and changes nothing.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start >= end)
        return false;
    m_anchor = start;
    m_caret = end;
    return ReplaceSelection(L"", true);
}

bool EditModel::Char(wchar_t ch)
{
    // Cleared here because the early returns below skip ReplaceSelection, and an old refusal would
    // otherwise be reported again.
    m_limitReached = false;
    if (m_readOnly)
        return false;
    auto [start, end] = Selection();
    // Backspace is itself a control character, so it has to be handled before those are dropped
    // below.
    if (ch == VK_BACK)
        return start != end ? Erase(start, end) : Erase(start - 1, start);
    if (ch == L'\r' && m_multiline)
        return ReplaceSelection(L"\r\n", true);
    if (ch < L' ')
        return false;
    if (m_number && (ch < L'0' || ch > L'9'))
        return false;
    return ReplaceSelection(std::wstring_view(&ch, 1), true);
}

void EditModel::MoveCaret(int position, bool extend)
{
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (!extend)
        m_anchor = m_caret;
}

std::wstring EditModel::SelectedText() const
{
    auto [start, end] = Selection();
    return m_text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

namespace {
bool IsWordCharacter(wchar_t ch)
{
    return std::iswalnum(static_cast<wint_t>(ch)) || ch == L'_' || ch >= 0xAC00;
}
} // namespace

// The next word start to the right (direction 1) or the previous one to the left (-1).
int EditModel::WordBoundary(int position, int direction) const
{
    int length = static_cast<int>(m_text.size());
    auto at = [this](int i) { return m_text[static_cast<size_t>(i)]; };
    // Both directions stop at the start of a word: in "foo bar", going right from 1 gives 4, and
    // going left from 4 gives 0.
    if (direction > 0) {
        while (position < length && !std::iswspace(static_cast<wint_t>(at(position))))
            ++position;
        while (position < length && std::iswspace(static_cast<wint_t>(at(position))))
            ++position;
        return position;
    }
    while (position > 0 && std::iswspace(static_cast<wint_t>(at(position - 1))))
        --position;
    while (position > 0 && !std::iswspace(static_cast<wint_t>(at(position - 1))))
        --position;
    return position;
}

std::pair<int, int> EditModel::WordAt(int position) const
{
    int length = static_cast<int>(m_text.size());
    position = std::clamp(position, 0, length);
    if (length == 0)
        return { 0, 0 };
    // At the end of the text there is no character to the right, so the last one decides the run.
    int probe = position < length ? position : length - 1;
    bool word = IsWordCharacter(m_text[static_cast<size_t>(probe)]);
    auto same = [&](int i) { return IsWordCharacter(m_text[static_cast<size_t>(i)]) == word; };
    int start = probe;
    int end = probe + 1;
    while (start > 0 && same(start - 1))
        --start;
    while (end < length && same(end))
        ++end;
    return { start, end };
}

// Caret moves return false because the text stays the same; the caller has to refresh the caret
// regardless of the result.
bool EditModel::KeyDown(UINT virtualKey, bool shift, bool control)
{
    m_limitReached = false;
    auto [start, end] = Selection();
    switch (virtualKey) {
    case VK_LEFT:
        if (control)
            MoveCaret(WordBoundary(m_caret, -1), shift);
        else
            MoveCaret(!shift && start != end ? start : m_caret - 1, shift);
        return false;
    case VK_RIGHT:
        if (control)
            MoveCaret(WordBoundary(m_caret, 1), shift);
        else
            MoveCaret(!shift && start != end ? end : m_caret + 1, shift);
        return false;
    case VK_HOME:
        MoveCaret(0, shift);
        return false;
    case VK_END:
        MoveCaret(static_cast<int>(m_text.size()), shift);
        return false;
    case VK_DELETE:
        if (m_readOnly)
            return false;
        return start != end ? Erase(start, end) : Erase(start, start + 1);
    default:
        return false;
    }
}

bool EditModel::Undo()
{
    if (!m_canUndo)
        return false;
    // Swapping keeps the undone text, so a second Undo brings it back.
    std::swap(m_text, m_undoText);
    m_anchor = m_caret = static_cast<int>(m_text.size());
    return true;
}

} // namespace morvel
