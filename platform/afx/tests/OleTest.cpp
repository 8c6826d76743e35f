// OLE start-up is counted per thread.
#include "Afx.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Ole, InitialisationIsCountedPerThread)
{
    ASSERT_EQ(AfxOleInitCount(), 0);
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    // S_FALSE means the thread was already initialised, yet the call still counts and needs its
    // own OleUninitialize.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    EXPECT_EQ(AfxOleInitCount(), 2);
    int other = -1;
    HRESULT first = E_FAIL;
    std::thread([&] {
        // A new thread starts from zero, so it gets S_OK although the first thread's count is 2.
        first = OleInitialize(nullptr);
        other = AfxOleInitCount();
        OleUninitialize();
    }).join();
    // Read after join, so the thread's writes are complete.
    EXPECT_EQ(first, S_OK);
    EXPECT_EQ(other, 1);
    OleUninitialize();
    OleUninitialize();
    // One too many is ignored.
    OleUninitialize();
    EXPECT_EQ(AfxOleInitCount(), 0);

    EXPECT_FALSE(AfxOleIsInitialized());
    EXPECT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxOleIsInitialized());
    EXPECT_EQ(AfxOleInitCount(), 1);
    OleUninitialize();
    EXPECT_FALSE(AfxOleIsInitialized());
}

} // namespace
