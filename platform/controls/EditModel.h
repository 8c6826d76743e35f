// The text, selection and editing rules of an edit control, without a window. Typing goes
// through Char and KeyDown; programmatic changes through SetText and ReplaceSelection.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>
#include <utility>

namespace morvel {

class EditModel {
public:
    static constexpr int kDefaultLimit = 32767;

    explicit EditModel(DWORD style = 0);

    const std::wstring& Text() const { return m_text; }
    // Replaces the whole text (the limit does not apply); caret at the start, not modified.
    void SetText(std::wstring text);
    // Inserts over the selection, cut to the limit. True when the text changed; a user
    // change marks the control modified and can be undone.
    bool ReplaceSelection(std::wstring_view text, bool byUser);

    // Selection as (start, end), start <= end. SetSelection(-1, ...) removes it; an end of -1
    // or past the text means the end of the text.
    std::pair<int, int> Selection() const;
    void SetSelection(int start, int end);
    int Caret() const { return m_caret; }

    std::wstring SelectedText() const;
    // The word around a position (letters and digits, or one run of anything else).
    std::pair<int, int> WordAt(int position) const;
    // Moves the caret to a position, keeping the anchor when extending.
    void MoveCaret(int position, bool extend);

    // Keyboard editing; true when the text changed.
    bool Char(wchar_t ch);
    bool KeyDown(UINT virtualKey, bool shift, bool control = false);
    // Whether the last insertion was cut short by the limit (the control's EN_MAXTEXT).
    bool LimitReached() const { return m_limitReached; }

    int Limit() const { return m_limit; }
    void SetLimit(int limit);
    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    wchar_t PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(wchar_t ch) { m_passwordChar = ch; }

    bool CanUndo() const { return m_canUndo; }
    bool Undo();
    void EmptyUndo() { m_canUndo = false; }

private:
    std::wstring Filter(std::wstring_view text) const;
    bool Erase(int start, int end);
    int WordBoundary(int position, int direction) const;

    std::wstring m_text;
    int m_anchor { 0 };
    int m_caret { 0 };
    int m_limit { kDefaultLimit };
    bool m_modified { false };
    bool m_readOnly { false };
    bool m_multiline { false };
    bool m_upper { false };
    bool m_lower { false };
    bool m_number { false };
    wchar_t m_passwordChar { 0 };
    std::wstring m_undoText;
    bool m_canUndo { false };
    bool m_limitReached { false };
};

} // namespace morvel
