// CString: the MFC wide string, one wchar_t per code point. Indexes and counts are in
// characters and clamp to the string the way MFC's do, so out-of-range requests never fault.
#pragma once

#include "core/Format.h"
#include "core/WinTypes.h"

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>

// Value type whose whole state is one std::wstring, so copies are independent. Embedded NULs count
// in GetLength, but anything that takes the text as a plain pointer stops at the first one.
// Pointers and views handed out stay valid only until the string is modified or destroyed.
class CString {
public:
    CString() = default;
    // Null gives an empty string; deliberately implicit, so literals can be passed where a CString
    // is expected.
    CString(const wchar_t* text) : m_text(text ? text : L"") { }
    CString(const wchar_t* text, int length);
    CString(wchar_t ch, int repeat = 1);
    // Narrow text is UTF-8, the ANSI code page of this platform.
    CString(const char* utf8);
    CString(std::wstring text) : m_text(std::move(text)) { }
    // Copies the whole view, which needs no terminator.
    CString(std::wstring_view text) : m_text(text) { }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    // Lets a CString be passed directly to functions taking a wide C string. It also makes
    // built-in pointer operators candidates, which the operator overloads below have to outrank.
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    std::wstring_view view() const { return m_text; }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    // Accepting every integral type gives an exact match for indexes such as size_t, which would
    // otherwise be ambiguous with indexing the converted pointer. The result is a copy, so writing
    // goes through SetAt.
    template <std::integral I>
    wchar_t operator[](I index) const { return GetAt(static_cast<int>(index)); }

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;
    // Next token after `start` (delimiters skipped); start becomes -1 when none is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* set) const;

    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* set);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Null appends nothing.
    void Append(const wchar_t* text) { m_text += text ? text : L""; }
    void Append(const CString& text) { m_text += text.m_text; }
    void AppendChar(wchar_t ch) { m_text += ch; }
    void SetString(const wchar_t* text) { m_text = text ? text : L""; }
    // Builds a temporary before assigning, so text may point into this very string.
    void SetString(const wchar_t* text, int length) { *this = CString(text, length); }

    // Ordinal comparison of code points; the result is -1, 0 or 1.
    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    // The formatted text is produced before m_text is replaced, so this string may itself be among
    // the arguments.
    template <typename... Args>
    void Format(const wchar_t* format, const Args&... args) { m_text = morvel::FormatString(format, args...); }
    template <typename... Args>
    void AppendFormat(const wchar_t* format, const Args&... args) { m_text += morvel::FormatString(format, args...); }

    // A writable buffer of at least minLength characters plus a terminator; ReleaseBuffer
    // fixes the length afterwards (-1: up to the first NUL).
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int minLength);
    // Sets the length exactly, cutting longer text as well as padding shorter text with NULs. A
    // negative length counts as 0.
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    // Reserves capacity only; the length and contents stay as they are.
    void Preallocate(int length) { m_text.reserve(length > 0 ? static_cast<size_t>(length) : 0); }

    // Text of a string-table entry (core/Resources.h); FALSE, leaving the string, when missing.
    BOOL LoadString(UINT id);

    std::string ToUtf8() const;
    static CString FromUtf8(std::string_view utf8);

    CString& operator=(const wchar_t* text) { SetString(text); return *this; }
    // Stores exactly one character, even when it is NUL.
    CString& operator=(wchar_t ch) { m_text.assign(1, ch); return *this; }
    CString& operator=(const char* utf8) { return *this = CString(utf8); }
    CString& operator+=(const CString& text) { Append(text); return *this; }
    CString& operator+=(const wchar_t* text) { Append(text); return *this; }
    CString& operator+=(wchar_t ch) { AppendChar(ch); return *this; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // Compares against the pointer without building a temporary CString. A null pointer equals an
    // empty string.
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    // The compiler derives <, <=, > and >= from this operator.
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b.GetString()) <=> 0; }
    friend std::strong_ordering operator<=>(const CString& a, const wchar_t* b) { return a.Compare(b) <=> 0; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r.Append(b); return r; }
    friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r.Append(b); return r; }
    // Without this exact match, adding a character could be taken as pointer arithmetic on the
    // converted string.
    friend CString operator+(const CString& a, wchar_t b) { CString r(a); r.AppendChar(b); return r; }
    friend CString operator+(wchar_t a, const CString& b) { CString r(a); r.Append(b); return r; }

private:
    std::wstring m_text;
};

using CStringW = CString;

std::ostream& operator<<(std::ostream& out, const CString& text);

// Hashes the same full text that operator== compares, embedded NULs included, so equal strings
// hash alike and CString can key unordered containers.
template <>
struct std::hash<CString> {
    size_t operator()(const CString& text) const noexcept { return std::hash<std::wstring>()(text.str()); }
};
