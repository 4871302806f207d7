// The riverbank's hotspots open the receipt, bat and box puzzles: a click on
// the hotspot, "use" on the action cursor, and the puzzle's table shows.
#include "PuzzleBench.h"

#include "Gdi/LButton.h"
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePuzzle.h"
#include "puzzles/tolmebox/QZTolmeBoxPuzzle.h"
#include "scene/QZScene.h"

#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

class PuzzleHotspotTest : public PuzzleBench
{
};

struct HotspotCase {
    const char* name;      // the hotspot
    QZScreen* (*puzzle)(); // the puzzle it opens
    uint32_t table;        // the puzzle's background colour
};

QZScreen* RoomService() { return QZRoomServicePuzzle::Get(); }
QZScreen* BaseballBat() { return QZBaseballBatPuzzle::Get(); }
QZScreen* TolmeBox() { return QZTolmeBoxPuzzle::Get(); }

TEST_F(PuzzleHotspotTest, TheRiverbanksHotspotsOpenTheirPuzzles)
{
    const HotspotCase cases[] = {
        {"roomservice_receipt", RoomService, 0x5A3A22},
        {"bat", BaseballBat, 0x24402C},
        {"tolmebox", TolmeBox, 0x3A2A1A},
    };
    QZScreen* scene = Top();
    for (const HotspotCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sceneplaces::ShowViewpointOf(c.name));
        Settle();
        ASSERT_NO_FATAL_FAILURE(UseHotspot(c.name));
        QZScreen* puzzle = c.puzzle();
        EXPECT_TRUE(FramesUntil([puzzle] { return Top() == puzzle && !QZScreenManager::Get()->IsBusy(); }));
        EXPECT_EQ(Pixel(20, 300), c.table);
        // Back to the riverbank for the next hotspot.
        Click(760.0f, 40.0f);
        EXPECT_TRUE(FramesUntil([scene] { return Top() == scene && !QZScreenManager::Get()->IsBusy(); }));
        Settle();
    }
}

} // namespace VEXA_FILE_NAMESPACE
