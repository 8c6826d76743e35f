/*
 * Checks the run-time class records that the DECLARE and IMPLEMENT macros attach to a class. A
 * small tree, with CCircle and CSquare both under CShape, gives IsKindOf a chain of bases to
 * follow and a sibling to reject. The same records let an object be built without naming its type,
 * if the class was declared for creation.
 */
#include "afx/AfxCore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)

public:
    int m_radius { 3 };
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
    DECLARE_DYNAMIC(CSquare)
};
IMPLEMENT_DYNAMIC(CSquare, CShape)

TEST(RuntimeClass, IsKindOfFollowsTheDeclaredBases)
{
    CCircle circle;
    const CObject& object = circle;
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(object.GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    // Siblings share CShape, but neither is on the other's chain of bases.
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_FALSE(CSquare().IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(CWnd().IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_TRUE(CDialog().IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(CWnd().IsKindOf(RUNTIME_CLASS(CDialog)));
}

TEST(RuntimeClass, DynCreateBuildsObjectsAndDynamicCreatesNone)
{
    // CreateObject returns a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    CShape* shape = DYNAMIC_DOWNCAST(CShape, made.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, made.get()), nullptr);
    EXPECT_EQ(static_cast<CCircle*>(shape)->m_radius, 3);
    // CSquare is declared DYNAMIC, not DYNCREATE, so its record has no way to build one.
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->CreateObject(), nullptr);
}

} // namespace
