// The walkable-area navigation over hand-built bounds, the sample room's
// ground frame and the sample waypoints: cameras, target correction and the
// next point of a frame.
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TestLog.h"
#include "WalkDoubles.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "container/LPropertyList.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>


namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

const char* const kSource = "vexa/Render/LNavigationRKV.cpp";

std::string Assert(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", kSource, aMessage);
}

// What the navigation-data parser makes of a scene's file: cam01 covers
// x -5..1, cam02 x 1..5; OB01 lies inside cam01's area, OB02 straddles its
// right edge (x 0..1.5, y 1..4).
const char* const kBounds =
    "positive\n"
    "\tPS01(WG_Floor)(cam01)\n\t\tcoords=-5|-5|1|-5|1|5|-5|5\n\t\tground=WG_Floor\n\t\tcamera=cam01\n"
    "\tPS02(WG_Floor)(cam02)\n\t\tcoords=1|-5|5|-5|5|5|1|5\n\t\tground=WG_Floor\n\t\tcamera=cam02\n"
    "negative\n"
    "\tOB01(WG_Floor)\n\t\tcoords=-3|-3|-1|-3|-1|-1|-3|-1\n\t\tground=WG_Floor\n"
    "\tOB02(WG_Floor)\n\t\tcoords=0|1|1.5|1|1.5|4|0|4\n\t\tground=WG_Floor\n";

// A chain over the room's floor: door - mid - bottom - top, the last two a
// flight of stairs.
const char* const kWayPoints =
    "wp_door\n\tcoords=-4|4\n\tlinks=wp_mid\n"
    "wp_mid\n\tcoords=0|0\n\tlinks=wp_door|wp_bottom\n"
    "wp_bottom\n\tcoords=2|-2\n\tclass=bottomstair\n\tlinks=wp_mid|wp_top\n"
    "wp_top\n\tcoords=4|-4\n\tclass=topstair\n\tlinks=wp_bottom\n";

class NavigationRKVTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ASSERT_TRUE(sampledata::MountRoots());
        LMemoryStream stream(1024, -1);
        ASSERT_TRUE(stream.LoadFromFile(LString(u"//meshes/room.kvm"), true));
        fpRoom.reset(new LDrawElement());
        ASSERT_TRUE(fpRoom->ReadOlderFormat(stream, 0));
        fWayPoints.Parse(LString(kWayPoints));
        fpWeb = new LPathFindingWeb();
        ASSERT_TRUE(fpWeb->Create(&fWayPoints));
        fpNavigation.reset(new LNavigationRKV());
        fBounds.Parse(LString(kBounds));
        ASSERT_TRUE(fpNavigation->Create(&fBounds));
        ASSERT_TRUE(fpNavigation->SetSceneRoot(fpRoom.get()));
        ASSERT_TRUE(fpNavigation->SetPathFinding(fpWeb));
        testlog::Clear();
    }
    void TearDown() override
    {
        fpNavigation.reset();
        delete fpWeb;
        fpRoom.reset();
        GraphicsTest::TearDown();
    }
    bool Enabled(const char* apName) { return fpWeb->GetWayPoint(LString(apName))->fEnabled; }

    LPropertyList fWayPoints;
    LPropertyList fBounds;
    std::unique_ptr<LDrawElement> fpRoom;
    LPathFindingWeb* fpWeb = nullptr;
    std::unique_ptr<LNavigationRKV> fpNavigation;
};

TEST_F(NavigationRKVTest, SetCameraEnablesItsWaypointsAndOneLinkBeyond)
{
    fpWeb->GetShortestPath(0, 1);
    ASSERT_TRUE(fpNavigation->SetCamera(LString(u"cam01")));
    EXPECT_TRUE(fpNavigation->GetCamera() == LString(u"cam01"));
    ASSERT_EQ(fpNavigation->GetCurrentAreaCount(), 1);
    ASSERT_EQ(fpNavigation->GetGroundCount(), 1);
    EXPECT_TRUE(fpNavigation->GetGround(0)->GetName() == LString(u"WG_Floor"));
    EXPECT_TRUE(Enabled("wp_door"));
    EXPECT_TRUE(Enabled("wp_mid"));
    EXPECT_TRUE(Enabled("wp_bottom")); // one link beyond the area
    EXPECT_FALSE(Enabled("wp_top"));   // two links beyond
    EXPECT_EQ(fpWeb->GetLastPath(), nullptr); // the table was thrown away
    EXPECT_EQ(fpWeb->GetShortestPath(0, 3).fCost, -1.0f);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(fpNavigation->SetCamera(LString(u"nocam")));
    EXPECT_EQ(fpNavigation->GetCurrentAreaCount(), 0);
    EXPECT_TRUE(fpNavigation->GetCamera() == LString(u"cam01"));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("GetPosBoundsForCamera failure. ID not found:nocam")),
                                        MatchesRegex(Assert("")),
                                        MatchesRegex(Assert("SetCamera failure. No ground found."))));
}

TEST_F(NavigationRKVTest, BoundsWithoutObstaclesKeepTheAreasAndFail)
{
    LNavigationRKV navigation;
    LPropertyList bounds;
    bounds.Parse(LString("positive\n\tPS01(WG_Floor)(cam01)\n\t\tcoords=0|0|1|0|1|1\n\t\tground=WG_Floor\n"
                         "\t\tcamera=cam01\n"));
    EXPECT_FALSE(navigation.Create(&bounds));
    EXPECT_EQ(navigation.GetPositiveBounds().GetCount(), 1);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("Create failure. 'negative' not found."))));
}

TEST_F(NavigationRKVTest, TargetsAreMovedOntoTheWalkableFloor)
{
    ASSERT_TRUE(fpNavigation->SetCamera(LString(u"cam01")));
    struct Case
    {
        LVector2 wanted;
        LVector2 expected;
    } cases[] = {
        {LVector2(-4, 2), LVector2(-4, 2)},     // walkable: kept
        {LVector2(-2, -1.2f), LVector2(-2, -1)}, // in OB01: nearest outline point
        // In OB02: its right edge is nearer but lies beyond the area.
        {LVector2(0.8f, 2), LVector2(0, 2)},
        {LVector2(-7, 2), LVector2(-5, 2)},   // outside: edge foot
        {LVector2(-7, -7), LVector2(-5, -5)}, // outside: vertex
    };
    for (const Case& c : cases) {
        LVector2 out(99, 99);
        ASSERT_TRUE(fpNavigation->GetValidTarget(c.wanted, out)) << c.wanted.x << "," << c.wanted.y;
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.wanted.x << "," << c.wanted.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.wanted.x << "," << c.wanted.y;
    }
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(NavigationRKVTest, FrameHeadsForTheTargetOrTheFarthestClearPointOfTheRoute)
{
    ASSERT_TRUE(fpNavigation->SetCamera(LString(u"cam01")));
    walkdoubles::Listener listener;
    fpNavigation->SetListener(&listener);

    // Behind OB01 as seen from the start: the route runs over wp_mid.
    fpNavigation->SetPosition(LVector3(-4.5f, -4, 0));
    fpNavigation->SetTarget(LVector3(-0.5f, -2, 0));
    fpNavigation->SetActive(true);
    LFrameManager::Get()->NotifyListeners();
    const LVector3 next = fpNavigation->GetNextPoint();
    EXPECT_FALSE(fpNavigation->IsSegmentClear(LVector2(-4.5f, -4), LVector2(-0.5f, -2)));
    EXPECT_TRUE(fpNavigation->IsSegmentClear(LVector2(-4.5f, -4), LVector2(next.x, next.y)));
    EXPECT_FALSE(next.x == -0.5f && next.y == -2.0f);
    ASSERT_NE(fpWeb->GetLastPath(), nullptr);
    // The start is nearest wp_mid, but OB01 hides it: the route starts at wp_door.
    EXPECT_EQ(fpWeb->GetLastPath()->fPath[0], 0);
    EXPECT_TRUE(LogLines().empty());

    // No waypoint qualifies, but the straight line is clear: the target,
    // with no "Navigation failure." line.
    for (int i = 0; i < fpWeb->GetWayPointCount(); ++i)
        fpWeb->GetWayPoint(i)->fEnabled = false;
    fpNavigation->SetTarget(LVector3(-4.5f, -3, 0));
    LFrameManager::Get()->NotifyListeners();
    EXPECT_EQ(fpNavigation->GetNextPoint().x, -4.5f);
    EXPECT_EQ(fpNavigation->GetNextPoint().y, -3.0f);
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(Assert("Navigation failure. No closest waypoint to position."))));

    EXPECT_EQ(listener.fStops, 0);
    fpNavigation->SetActive(false);
    EXPECT_EQ(listener.fStops, 1);
}

} // namespace VEXA_FILE_NAMESPACE
