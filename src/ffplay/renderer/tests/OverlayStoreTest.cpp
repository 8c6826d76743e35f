/*
 * Checks the draw order, replacement, removal and disposal of overlays by reading back a log of
 * strings. The tests hand RecordingOverlay objects to an OverlayStore, which owns them from then
 * on, and an overlay appends its name when it is drawn, disposed or deleted. Comparing the whole
 * log fixes the order of the events as well as the events themselves. The last test checks a
 * PolygonOverlay without a store.
 */
#include <gtest/gtest.h>

#include "OverlayStore.h"
#include "PolygonOverlay.h"

namespace {

// Records draws and disposals into a shared log.
class RecordingOverlay : public Overlay {
public:
    // The log is held by reference and the destructor still writes to it, so it must outlive the
    // overlay. The tests declare the log before the store for this reason.
    RecordingOverlay(std::vector<std::string>& log, std::string name, OverlayStore* store = nullptr)
        : Overlay(nullptr, 0, 0xFF), m_log(log), m_name(std::move(name)), m_store(store)
    {
    }
    ~RecordingOverlay() override { m_log.push_back("delete " + m_name); }
    void Dispose() override
    {
        // Freeing runs outside the store's lock, so an overlay may reach the store meanwhile.
        if (m_store)
            m_store->IsEmpty();
        m_log.push_back("dispose " + m_name);
    }
    HRESULT Draw() override
    {
        m_log.push_back("draw " + m_name);
        return S_OK;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    OverlayStore* m_store { nullptr };
};

TEST(OverlayStore, DrawsInAscendingSignedIdOrder)
{
    std::vector<std::string> log;
    OverlayStore store;
    store.Set(std::make_unique<RecordingOverlay>(log, "5"), 5);
    store.Set(std::make_unique<RecordingOverlay>(log, "-2"), -2);
    store.Set(std::make_unique<RecordingOverlay>(log, "3"), 3);
    store.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string> { "draw -2", "draw 3", "draw 5" }));
}

TEST(OverlayStore, ASecondOverlayUnderAnIdReplacesTheFirst)
{
    std::vector<std::string> log;
    OverlayStore store;
    store.Set(std::make_unique<RecordingOverlay>(log, "first", &store), 1);
    store.Set(std::make_unique<RecordingOverlay>(log, "second", &store), 1);
    // The second Set has already freed "first". "second" is still stored when the log is compared,
    // so no disposal of it appears.
    store.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string> { "dispose first", "delete first", "draw second" }));
}

TEST(OverlayStore, RemovingWhatIsNotThereChangesNothing)
{
    std::vector<std::string> log;
    OverlayStore store;
    store.RemoveAll();
    EXPECT_TRUE(store.IsEmpty());
    store.Set(std::make_unique<RecordingOverlay>(log, "kept"), 7);
    store.Remove(8);
    store.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string> { "draw kept" }));
    store.Remove(7);
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(log.back(), "delete kept");
}

TEST(OverlayStore, DestructionDisposesEveryOverlay)
{
    std::vector<std::string> log;
    {
        // The inner scope ends the store, and with it both overlays, while the log is still alive
        // to be compared.
        OverlayStore store;
        store.Set(std::make_unique<RecordingOverlay>(log, "a"), 1);
        store.Set(std::make_unique<RecordingOverlay>(log, "b"), 2);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "dispose a", "delete a", "dispose b", "delete b" }));
}

TEST(PolygonOverlay, ClosesTheOutlineWithTheFirstPoint)
{
    const POINT triangle[3] = { { 0, 0 }, { 10, 0 }, { 5, 8 } };
    PolygonOverlay polygon(nullptr, triangle, 3, 2.9f, 0xFFFFFF, 0xFF);
    // Three corners plus the repeated first one make four points.
    EXPECT_EQ(polygon.PointCount(), 4u);
    // The opacity 0xFF lands in the top byte, above the colour 0xFFFFFF.
    EXPECT_EQ(polygon.color(), 0xFFFFFFFFu);
}

} // namespace
