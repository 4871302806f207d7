// The riverbank holds one hotspot for each of the desktop, the photos and
// the harp, at the viewpoint that shows it: using it opens the puzzle.
#include "SequenceBench.h"

#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "puzzles/pc_desktop/QZPCDesktopPuzzle.h"
#include "puzzles/selbreyphotopuzzle/QZSelbreyPhotoPuzzle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

struct HotspotCase {
    const char* name;
    QZScreen* (*puzzle)();
};

class SequenceHotspotTest : public SequenceBench
{
};

TEST_F(SequenceHotspotTest, EachHotspotOpensItsPuzzle)
{
    const HotspotCase cases[] = {
        {"desktop", [] { return static_cast<QZScreen*>(QZPCDesktopPuzzle::Get()); }},
        {"photos", [] { return static_cast<QZScreen*>(QZSelbreyPhotoPuzzle::Get()); }},
        {"harp", [] { return static_cast<QZScreen*>(QZHarpPuzzle::Get()); }},
    };
    for (const HotspotCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sceneplaces::ShowViewpointOf(c.name));
        Settle();
        ASSERT_TRUE(OpenByHotspot(c.name, c.puzzle()));
        Click(kBackX, kBackY);
        Settle();
        ASSERT_EQ(Top(), fpScene);
    }
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
