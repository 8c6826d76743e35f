/*
 * Checks that resources and strings registered by objects at namespace scope can be found through
 * the Windows resource calls. Registration happens while those objects are constructed, before the
 * tests run, and the lookups then return the registered arrays themselves.
 */
#include "core/CString.h"
#include "core/Resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Bytes 4 to 7 hold the length of the data after them, low byte first: 4, 0, 0, 0 is 4.
const unsigned char kFrame[] = { '0', '0', 'd', 'c', 4, 0, 0, 0, 1, 2, 3, 4 };
const char kPage[] = "<html></html>";
const morvel::ResourceRegistration kFrameResource(L"BIN", 2000, kFrame, sizeof kFrame);
// The literal's terminator is left out of the size, so the resource is just the text of the page.
const morvel::ResourceRegistration kPageResource(RT_HTML, L"map.html", kPage, sizeof kPage - 1);

TEST(Resources, FoundByTypeAndName)
{
    struct Case {
        LPCWSTR type;
        LPCWSTR name;
        const void* data;
        DWORD size;
    };
    const Case cases[] = {
        { L"BIN", MAKEINTRESOURCE(2000), kFrame, sizeof kFrame },
        { L"bin", L"#2000", kFrame, sizeof kFrame },
        { RT_HTML, L"MAP.HTML", kPage, sizeof kPage - 1 },
        { MAKEINTRESOURCE(23), L"map.html", kPage, sizeof kPage - 1 },
    };
    for (const Case& c : cases) {
        // FindResource takes the name before the type, the reverse of the order in Case.
        HRSRC found = FindResource(nullptr, c.name, c.type);
        ASSERT_NE(found, nullptr);
        // The pointers are compared, not the contents: the data is handed out in place, so a
        // registered array must live as long as anyone may look it up.
        EXPECT_EQ(LockResource(LoadResource(nullptr, found)), c.data);
        EXPECT_EQ(SizeofResource(nullptr, found), c.size);
    }
    HRSRC frame = FindResource(nullptr, MAKEINTRESOURCE(2000), L"BIN");
    auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, frame)));
    uint32_t length;
    // The length is copied out because a byte array need not be aligned for a 32-bit read.
    std::memcpy(&length, bytes + 4, 4);
    EXPECT_EQ(length, 4u);
}

const morvel::StringRegistration kTitle(0xE000, L"MORVEL Player");

TEST(Resources, StringTable)
{
    wchar_t buffer[7];
    // Seven characters hold six letters and the terminator, and the return value counts the six.
    EXPECT_EQ(LoadString(nullptr, 0xE000, buffer, 7), 6);
    EXPECT_STREQ(buffer, L"MORVEL");
    const wchar_t* text = nullptr;
    // With a size of 0 the argument is taken as the address of a pointer, which is set to the
    // stored text. Nothing is copied, and the full length of 13 is returned.
    EXPECT_EQ(LoadString(nullptr, 0xE000, reinterpret_cast<LPWSTR>(&text), 0), 13);
    EXPECT_STREQ(text, L"MORVEL Player");
    EXPECT_EQ(LoadString(nullptr, 0xE001, buffer, 7), 0);
    // A missing string empties the buffer, which held MORVEL until now.
    EXPECT_STREQ(buffer, L"");

    CString title(L"unchanged");
    EXPECT_FALSE(title.LoadString(0xE001));
    EXPECT_EQ(title, L"unchanged");
    EXPECT_TRUE(title.LoadString(0xE000));
    EXPECT_EQ(title, L"MORVEL Player");
}

TEST(Resources, MissingOnesAreNull)
{
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(2001), L"BIN"), nullptr);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(2000), RT_BITMAP), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_TRUE(morvel::FindResourceData(RT_BITMAP, 1).empty());
    EXPECT_EQ(morvel::FindResourceData(L"BIN", 2000).size(), sizeof kFrame);
}

} // namespace
