/*
 * Implements a mutable wide string on top of one std::wstring, translating int positions and
 * nullable pointers into calls that std::wstring accepts. Clamp brings extraction, insertion and
 * deletion ranges inside the text, while SetOf turns a null pointer into an empty view. Extraction
 * methods return new strings, searches return -1 for npos, and trimming and case changes edit in
 * place and return *this so they can be chained. The GetBuffer overloads expose the storage
 * itself, so ReleaseBuffer must follow any write that changes the length.
 */
#include "core/CString.h"

#include "core/Resources.h"
#include "core/TextCase.h"
#include "core/Utf.h"

#include <algorithm>
#include <cwchar>
#include <ostream>

namespace {

// A std::wstring_view built from a null pointer is undefined behaviour, so null becomes an empty
// set here.
std::wstring_view SetOf(const wchar_t* set)
{
    return set ? std::wstring_view(set) : std::wstring_view();
}

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

// The length is not checked against the text: the caller must supply that many readable
// characters. Embedded NULs are kept.
CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

// Testing repeat first matters, since a negative count cast to size_t would ask for an enormous
// string.
CString::CString(wchar_t ch, int repeat)
    : m_text(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch)
{
}

CString::CString(const char* utf8)
    : m_text(utf8 ? morvel::Utf8ToWide(utf8) : std::wstring())
{
}

wchar_t CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_text[static_cast<size_t>(index)] : L'\0';
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index >= 0 && index < GetLength())
        m_text[static_cast<size_t>(index)] = ch;
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, static_cast<size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

// first must be clamped before count, whose limit is what remains after first. On "abcdef", Mid(4,
// 10) gives first 4 and count 2, hence "ef".
CString CString::Mid(int first, int count) const
{
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

// If every character is in the set, end is npos and substr returns the whole string. A null set
// matches nothing, so the result is empty.
CString CString::SpanIncluding(const wchar_t* set) const
{
    size_t end = m_text.find_first_not_of(SetOf(set));
    return CString(m_text.substr(0, end));
}

// Here a null or unmatched set leaves end at npos, which returns the whole string.
CString CString::SpanExcluding(const wchar_t* set) const
{
    size_t end = m_text.find_first_of(SetOf(set));
    return CString(m_text.substr(0, end));
}

// With "a,,b" and delimiter ",", start 0 returns "a" and sets start to 2. The next call skips the
// second comma, returns "b" and sets start to 5. Only the call after that sets -1, so callers must
// test start after the call, before using the token.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return {};
    }
    std::wstring_view set = SetOf(delimiters);
    size_t from = m_text.find_first_not_of(set, static_cast<size_t>(start));
    if (from == std::wstring::npos) {
        start = -1;
        return {};
    }
    size_t to = m_text.find_first_of(set, from);
    if (to == std::wstring::npos)
        to = m_text.size();
    // Steps over the delimiter that ended the token. A token reaching the end leaves start beyond
    // the length, which the first check catches next time.
    start = static_cast<int>(to) + 1;
    return CString(m_text.substr(from, to - from));
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // Unlike the character search, start may equal the length, so an empty sub is found there:
    // "abc" with start 3 returns 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(sub, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* set) const
{
    size_t at = m_text.find_first_of(SetOf(set));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int count = 0;
    for (wchar_t& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    std::wstring_view needle = SetOf(from);
    // An empty needle would match without moving pos forward, so the loop below would never end.
    if (needle.empty())
        return 0;
    std::wstring_view replacement = SetOf(to);
    std::wstring out;
    int count = 0;
    size_t pos = 0;
    // The search resumes after each match in the original text, so replacement text is not
    // searched again. Replacing "aa" with "b" in "aaa" matches once at 0 and gives "ba". Because
    // m_text stays unchanged until the end, from and to may point into this string.
    for (size_t at; (at = m_text.find(needle, pos)) != std::wstring::npos; pos = at + needle.size()) {
        out.append(m_text, pos, at - pos);
        out += replacement;
        ++count;
    }
    if (count) {
        out.append(m_text, pos);
        m_text = std::move(out);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    auto removed = std::erase(m_text, ch);
    return static_cast<int>(removed);
}

// Returns the new length. A negative index inserts at the front, one past the end appends.
int CString::Insert(int index, wchar_t ch)
{
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), SetOf(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // Same order as in Mid: the index is fixed first because it limits the count.
    index = Clamp(index, 0, GetLength());
    count = Clamp(count, 0, GetLength() - index);
    m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

// Cutting the right end first leaves fewer characters for TrimLeft to shift.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft()
{
    auto first = std::find_if_not(m_text.begin(), m_text.end(), morvel::IsSpace);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch)
{
    // When nothing but ch is present the search gives npos, and min turns that into the full size,
    // so the string is emptied.
    m_text.erase(0, std::min(m_text.find_first_not_of(ch), m_text.size()));
    return *this;
}

CString& CString::TrimLeft(const wchar_t* set)
{
    m_text.erase(0, std::min(m_text.find_first_not_of(SetOf(set)), m_text.size()));
    return *this;
}

CString& CString::TrimRight()
{
    auto last = std::find_if_not(m_text.rbegin(), m_text.rend(), morvel::IsSpace);
    // base() of the reverse iterator points just past the last character kept. For all-space text
    // it equals begin(), so everything goes.
    m_text.erase(last.base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(wchar_t ch)
{
    size_t last = m_text.find_last_not_of(ch);
    // Keeps the character at last and erases what follows; npos means nothing is worth keeping.
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const wchar_t* set)
{
    size_t last = m_text.find_last_not_of(SetOf(set));
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), morvel::ToUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), morvel::ToLower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Compare(const wchar_t* other) const
{
    int r = m_text.compare(SetOf(other));
    // Reduces the library's result, whose magnitude is unspecified, to -1, 0 or 1.
    return (r > 0) - (r < 0);
}

int CString::CompareNoCase(const wchar_t* other) const
{
    return morvel::CompareNoCase(m_text, SetOf(other));
}

wchar_t* CString::GetBuffer()
{
    return m_text.data();
}

// The added NULs count towards GetLength until ReleaseBuffer runs. For "abc", GetBuffer(10) makes
// the length 10; after the caller writes "hello" and a terminator, ReleaseBuffer() brings it to 5.
wchar_t* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength), L'\0');
    return m_text.data();
}

wchar_t* CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // wcsnlen is bounded by the current size, and an explicit length is capped by it, so this call
    // can shorten the string but not extend it.
    size_t length = newLength < 0 ? wcsnlen(m_text.c_str(), m_text.size()) : std::min(static_cast<size_t>(newLength), m_text.size());
    m_text.resize(length);
}

BOOL CString::LoadString(UINT id)
{
    const wchar_t* text = morvel::FindString(id);
    if (!text)
        return FALSE;
    m_text = text;
    return TRUE;
}

std::string CString::ToUtf8() const
{
    return morvel::WideToUtf8(m_text);
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(morvel::Utf8ToWide(utf8));
}

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out << text.ToUtf8();
}
