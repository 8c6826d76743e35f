/*
 * Pins down the string class's behaviour, with most weight on edge cases: negative or oversized
 * positions, empty arguments, null pointers and text outside ASCII. Extraction, modification and
 * trimming run from tables of cases, and the remaining tests call the methods directly. Lengths
 * and positions count wide characters, each holding a whole code point, so an emoji counts as one.
 */
#include "core/CString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <map>
#include <unordered_set>

namespace {

TEST(CString, ExtractionClampsLikeMfc)
{
    const CString s(L"Hello, world");
    struct Case {
        CString got;
        const wchar_t* expected;
    };
    // Out-of-range arguments are clamped, not rejected. Mid(-3, 2) starts at 0 and still takes two
    // characters, giving He, and a negative count gives an empty string. SpanIncluding treats its
    // argument as a set: H, e, l and l belong to it, and o ends the span.
    const Case cases[] = {
        { s.Left(5), L"Hello" },
        { s.Left(-1), L"" },
        { s.Left(100), L"Hello, world" },
        { s.Mid(7), L"world" },
        { s.Mid(7, 3), L"wor" },
        { s.Mid(-3, 2), L"He" },
        { s.Mid(100), L"" },
        { s.Mid(10, 100), L"ld" },
        { s.Mid(3, -1), L"" },
        { s.Right(5), L"world" },
        { s.Right(0), L"" },
        { s.Right(99), L"Hello, world" },
        { s.SpanIncluding(L"lHe"), L"Hell" },
        { s.SpanExcluding(L",;"), L"Hello" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CString, Searching)
{
    const CString s(L"a.b.c\\d.avi");
    EXPECT_EQ(s.Find(L'.'), 1);
    EXPECT_EQ(s.Find(L'.', 2), 3);
    EXPECT_EQ(s.Find(L'.', 100), -1);
    EXPECT_EQ(s.Find(L".avi"), 7);
    EXPECT_EQ(s.Find(L"zz"), -1);
    // An empty search string matches at the starting position itself.
    EXPECT_EQ(s.Find(L"", 2), 2);
    // A negative start finds nothing, unlike Mid, which moves it up to 0.
    EXPECT_EQ(s.Find(L"b", -1), -1);
    EXPECT_EQ(s.ReverseFind(L'.'), 7);
    EXPECT_EQ(s.ReverseFind(L'x'), -1);
    EXPECT_EQ(s.FindOneOf(L"\\/"), 5);
    EXPECT_EQ(s.FindOneOf(L"xyz"), -1);
}

TEST(CString, Modification)
{
    struct Case {
        std::function<int(CString&)> action;
        const wchar_t* before;
        int result;
        const wchar_t* after;
    };
    // The result depends on the method: Replace and Remove return how many matches they changed,
    // while Insert and Delete return the new length. Replacement does not rescan its own output,
    // so aaaa with aa to a gives aa and a count of 2. Insert clamps its position to the string,
    // and Delete or SetAt past the end changes nothing.
    const Case cases[] = {
        { [](CString& s) { return s.Replace(L'\\', L'/'); }, L"a\\b\\c", 2, L"a/b/c" },
        { [](CString& s) { return s.Replace(L"ab", L"xyz"); }, L"abcabab", 3, L"xyzcxyzxyz" },
        { [](CString& s) { return s.Replace(L"aa", L"a"); }, L"aaaa", 2, L"aa" },
        { [](CString& s) { return s.Replace(L"", L"x"); }, L"abc", 0, L"abc" },
        { [](CString& s) { return s.Replace(L"b", nullptr); }, L"abcb", 2, L"ac" },
        { [](CString& s) { return s.Remove(L' '); }, L" a b  c ", 5, L"abc" },
        { [](CString& s) { return s.Insert(1, L'X'); }, L"abc", 4, L"aXbc" },
        { [](CString& s) { return s.Insert(99, L"YZ"); }, L"abc", 5, L"abcYZ" },
        { [](CString& s) { return s.Insert(-5, L"YZ"); }, L"abc", 5, L"YZabc" },
        { [](CString& s) { return s.Delete(1); }, L"abc", 2, L"ac" },
        { [](CString& s) { return s.Delete(1, 50); }, L"abc", 1, L"a" },
        { [](CString& s) { return s.Delete(5, 1); }, L"abc", 3, L"abc" },
        { [](CString& s) { s.SetAt(1, L'Z'); return s.GetLength(); }, L"abc", 3, L"aZc" },
        { [](CString& s) { s.SetAt(9, L'Z'); return s.GetLength(); }, L"abc", 3, L"abc" },
    };
    for (const Case& c : cases) {
        CString s(c.before);
        // This line also performs the change, so it must come before the comparison of s.
        EXPECT_EQ(c.action(s), c.result) << c.before;
        EXPECT_EQ(s, c.after) << c.before;
    }
}

TEST(CString, Trimming)
{
    struct Case {
        std::function<void(CString&)> action;
        const wchar_t* before;
        const wchar_t* after;
    };
    // A string argument is a set of characters, not a prefix or suffix: trimming \\/ from the
    // right strips any mix of the two. Trimming stops at the first character outside the set, so
    // blanks inside the text stay.
    const Case cases[] = {
        { [](CString& s) { s.Trim(); }, L" \t a b \r\n", L"a b" },
        { [](CString& s) { s.Trim(); }, L"   ", L"" },
        { [](CString& s) { s.TrimLeft(); }, L"  a  ", L"a  " },
        { [](CString& s) { s.TrimRight(); }, L"  a  ", L"  a" },
        { [](CString& s) { s.Trim(L'"'); }, L"\"\"q\"", L"q" },
        { [](CString& s) { s.Trim(L"[]"); }, L"[[x]]", L"x" },
        { [](CString& s) { s.TrimLeft(L'0'); }, L"0070", L"70" },
        { [](CString& s) { s.TrimRight(L"\\/"); }, L"dir\\/\\", L"dir" },
        { [](CString& s) { s.TrimRight(L"x"); }, L"xxx", L"" },
    };
    for (const Case& c : cases) {
        CString s(c.before);
        c.action(s);
        EXPECT_EQ(s, c.after) << c.before;
    }
}

TEST(CString, CaseAndComparison)
{
    // Case mapping covers accented Latin and Cyrillic letters; Hangul has no case and stays as it
    // is.
    EXPECT_EQ(CString(L"AbC\u00E9\u0444").MakeUpper(), L"ABC\u00C9\u0424");
    EXPECT_EQ(CString(L"AbC\u00C9").MakeLower(), L"abc\u00E9");
    EXPECT_EQ(CString(L"\uD55C\uAE00").MakeUpper(), L"\uD55C\uAE00");
    // The emoji is a single wide character here, so reversing cannot split it.
    EXPECT_EQ(CString(L"ab\U0001F600").MakeReverse(), L"\U0001F600ba");

    EXPECT_EQ(CString(L"abc").Compare(L"abd"), -1);
    EXPECT_EQ(CString(L"abc").Compare(L"abc"), 0);
    EXPECT_EQ(CString(L"abcd").Compare(L"abc"), 1);
    // Compare goes by character value, where A (0x41) comes before a (0x61).
    EXPECT_EQ(CString(L"ABC").Compare(L"abc"), -1);
    EXPECT_EQ(CString(L"ABC").CompareNoCase(L"abc"), 0);
    EXPECT_EQ(CString(L"File.AVI").CompareNoCase(L"file.avi"), 0);
    // By character value a (0x61) would follow B (0x42), so this passes only if case is really
    // ignored.
    EXPECT_LT(CString(L"a").CompareNoCase(L"B"), 0);

    CString a(L"apple"), b(L"banana");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == L"apple");
    EXPECT_TRUE(L"apple" == a);
    EXPECT_TRUE(a < L"b");
    std::map<CString, int> ordered { { b, 2 }, { a, 1 } };
    EXPECT_EQ(ordered.begin()->first, L"apple");
    // The second apple is a separate object with equal text. It collapses into the first only if
    // hashing and equality both go by contents.
    std::unordered_set<CString> hashed { a, b, CString(L"apple") };
    EXPECT_EQ(hashed.size(), 2u);
}

TEST(CString, ConcatenationAndConversion)
{
    CString s(L"C:");
    s += L'\\';
    s += L"dir";
    s += CString(L"\\");
    CString path = s + L"file" + CString(L".avi");
    EXPECT_EQ(path, L"C:\\dir\\file.avi");
    EXPECT_EQ(L"[" + CString(L"x") + L']', L"[x]");
    // A character with a count repeats it, while a pointer with a count takes that many characters
    // from the text.
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    // The cast selects the wide-character constructor, since a narrow string is accepted as well.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");

    const wchar_t* raw = path;
    EXPECT_EQ(wcslen(raw), 15u);
    EXPECT_EQ(path[3], L'd');
    // An unsigned index must compile too and pick the same character as a signed one.
    EXPECT_EQ(path[size_t { 3 }], L'd');
    // Reading past the end through GetAt gives a null character and does not throw.
    EXPECT_EQ(path.GetAt(99), L'\0');

    const char* utf8 = "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x98\x80";
    CString hangul(utf8);
    EXPECT_EQ(hangul, L"\uD55C\uAE00 \U0001F600");
    // Eleven UTF-8 bytes (3 + 3 + 1 + 4) become four wide characters.
    EXPECT_EQ(hangul.GetLength(), 4);
    EXPECT_EQ(hangul.ToUtf8(), utf8);
    EXPECT_EQ(CString::FromUtf8(utf8), hangul);
}

TEST(CString, FormatAcceptsStringObjects)
{
    CString name(L"clip.avi");
    CString s;
    // The string object is passed straight to %s, without a cast to a pointer.
    s.Format(L"%s has %d frames (%.1f s)", name, 300, 10.0);
    EXPECT_EQ(s, L"clip.avi has 300 frames (10.0 s)");
    s.AppendFormat(L" [%hs]", "ok");
    EXPECT_EQ(s, L"clip.avi has 300 frames (10.0 s) [ok]");
    // The target is also an argument, so its old text must be read before it is overwritten.
    s.Format(L"%s", s);
    EXPECT_EQ(s, L"clip.avi has 300 frames (10.0 s) [ok]");
}

TEST(CString, Tokenize)
{
    const CString s(L";;a;bb;;c;");
    std::vector<CString> tokens;
    int pos = 0;
    // The loop ends when pos becomes -1, not on an empty token. Runs of separators are skipped, so
    // the doubled ones yield no empty tokens.
    for (CString token = s.Tokenize(L";", pos); pos != -1; token = s.Tokenize(L";", pos))
        tokens.push_back(token);
    EXPECT_EQ(tokens, (std::vector<CString> { L"a", L"bb", L"c" }));

    pos = 0;
    EXPECT_EQ(CString(L"x y").Tokenize(L"", pos), L"x y");
    // With no separators the whole text is one token, and pos ends one past the length of 3. That
    // lets the next call report the end with -1.
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(CString(L"x y").Tokenize(L"", pos), L"");
    EXPECT_EQ(pos, -1);
    pos = 0;
    EXPECT_EQ(CString(L";;;").Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAccess)
{
    CString s(L"abc");
    wchar_t* buffer = s.GetBuffer(20);
    wcscpy(buffer, L"longer text");
    // Without an argument the length is taken from the terminator that wcscpy wrote. Call this
    // after writing through the pointer, before using the string again.
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"longer text");

    buffer = s.GetBuffer();
    // Writing a terminator inside the text shortens the string at the next ReleaseBuffer.
    buffer[3] = L'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"lon");

    // Extends the string from three characters to five; the test then fills positions 3 and 4
    // itself.
    buffer = s.GetBufferSetLength(5);
    buffer[3] = L'g';
    buffer[4] = L'!';
    s.ReleaseBuffer(5);
    EXPECT_EQ(s, L"long!");

    s.GetBuffer(MAX_PATH);
    // An explicit length overrides the terminator: just the first two characters of long! remain.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"lo");
}

TEST(CString, EmptyState)
{
    CString s(L"x");
    EXPECT_FALSE(s.IsEmpty());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLength(), 0);
    // Even when empty, the string hands out a valid pointer to a terminator, not null.
    EXPECT_STREQ(s.GetString(), L"");
}

} // namespace
