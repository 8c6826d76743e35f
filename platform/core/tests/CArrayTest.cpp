/*
 * Exercises the array classes through growth, removal, copying and out-of-range access, with each
 * step building on the contents left by the one before.
 */
#include "core/CArray.h"

#include <gtest/gtest.h>

namespace {

// Copies the array into a vector so that a failed comparison covers the whole contents at once.
std::vector<UINT> Items(const CUIntArray& a)
{
    return std::vector<UINT>(a.begin(), a.end());
}

TEST(CArray, GrowsAndShrinks)
{
    CUIntArray a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(7), 1);
    a.InsertAt(1, 6);
    // The arguments are index, value and count: two 1s go in at the front.
    a.InsertAt(0, 1, 2);
    EXPECT_EQ(Items(a), (std::vector<UINT> { 1, 1, 5, 6, 7 }));
    a.RemoveAt(0, 2);
    EXPECT_EQ(Items(a), (std::vector<UINT> { 5, 6, 7 }));
    // Setting index 5 of a three-element array fills the gap at 3 and 4 with zeros.
    a.SetAtGrow(5, 9);
    EXPECT_EQ(Items(a), (std::vector<UINT> { 5, 6, 7, 0, 0, 9 }));
    EXPECT_EQ(a.GetUpperBound(), 5);
    a[0] = 4;
    a.SetAt(1, 3);
    EXPECT_EQ(a.GetAt(0) + a[1], 7u);
    a.SetSize(2);
    EXPECT_EQ(Items(a), (std::vector<UINT> { 4, 3 }));

    CUIntArray b;
    b.Add(8);
    // Append returns the index of the first element added.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Items(a), (std::vector<UINT> { 4, 3, 8 }));
    b.Copy(a);
    EXPECT_EQ(b.GetSize(), 3);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(CArray, StringsAndBadIndexes)
{
    CStringArray patterns;
    for (const wchar_t* p : { L"*_Config.exe", L"*_Configs.exe", L"*_Setting.exe" })
        patterns.Add(p);
    EXPECT_EQ(patterns[2], L"*_Setting.exe");
    EXPECT_THROW(patterns.GetAt(3), std::out_of_range);
    // Index 2 exists, but removing two elements from there would run past the end.
    EXPECT_THROW(patterns.RemoveAt(2, 2), std::out_of_range);
    EXPECT_THROW(patterns[-1], std::out_of_range);
}

} // namespace
