// The walking interfaces' base behaviour: what a navigation and a steering
// keep, replace and delete, and the facing of a steering.
#include "WalkDoubles.h"

#include "TestLog.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using namespace walkdoubles;

// Each test drives Navigation and Steering through their setters, checks the returned answer and
// the pointer that stays, then compares the log with what the refused calls should have written. A
// bool handed to a double's constructor turns true when that object is deleted, which makes
// ownership visible. Replacing a part deletes the old one, but the part still set at the end is
// left to the test to delete.
class NavigationTest : public LogTest
{
};

TEST_F(NavigationTest, ReplacedPartsAreDeletedAndNullKeepsThem)
{
    bool firstGone = false, secondGone = false, navigationGone = false;
    PathFinding* first = new PathFinding(&firstGone);
    PathFinding* second = new PathFinding(&secondGone);
    Navigation* navigation = new Navigation(&navigationGone);
    EXPECT_TRUE(navigation->SetPathFinding(first));
    EXPECT_TRUE(navigation->SetPathFinding(first)); // the same one is kept, not deleted
    EXPECT_FALSE(firstGone);
    EXPECT_FALSE(navigation->SetPathFinding(nullptr));
    EXPECT_EQ(navigation->GetPathFinding(), first);
    EXPECT_TRUE(navigation->SetPathFinding(second));
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(second->GetMode(), 1);

    Steering steering;
    EXPECT_TRUE(steering.SetNavigation(navigation));
    EXPECT_FALSE(steering.SetNavigation(nullptr));
    EXPECT_EQ(steering.GetNavigation(), navigation);
    EXPECT_FALSE(navigationGone);
    bool otherGone = false;
    Navigation* other = new Navigation(&otherGone);
    EXPECT_TRUE(steering.SetNavigation(other));
    // Deleting the replaced navigation does not reach down to second, the path finding it still
    // held.
    EXPECT_TRUE(navigationGone);
    // The last set belongs to whoever made it: destruction leaves it alone.
    EXPECT_FALSE(secondGone);
    // steering still holds other here and is destroyed after it, at the end of the scope, so its
    // destructor must not touch that pointer.
    delete other;
    delete second;

    const std::string steeringSource = "vexa/Render/LISteering.cpp";
    const std::string navigationSource = "vexa/Render/LINavigation.cpp";
    // ElementsAre wants exactly these two lines in this order, so setting the same part again and
    // replacing one must both stay silent.
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", navigationSource.c_str(),
                                                              "SetPathFinding failure. NULL arg.")),
                            MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", steeringSource.c_str(),
                                                              "SetNavigation failure. NULL arg."))));
}

TEST_F(NavigationTest, ListenerIsReplacedAndRemovedOnlyByItself)
{
    Navigation navigation;
    Listener first, second;
    EXPECT_FALSE(navigation.SetListener(nullptr));
    EXPECT_TRUE(navigation.SetListener(&first));
    EXPECT_TRUE(navigation.SetListener(&second));
    // Replacing a listener does not count as a stop for the old one.
    EXPECT_EQ(first.fStops, 0);
    EXPECT_FALSE(navigation.RemoveListener(&first));
    EXPECT_EQ(navigation.GetListener(), &second);
    EXPECT_TRUE(navigation.RemoveListener(&second));
    EXPECT_EQ(navigation.GetListener(), nullptr);
    EXPECT_FALSE(navigation.RemoveListener(&second));
    // Three calls were refused but one line was logged; the count alone does not tell which call
    // wrote it.
    EXPECT_EQ(LogLines().size(), 1u);
}

TEST_F(NavigationTest, SteeringFacingAndPosition)
{
    Steering steering;
    EXPECT_EQ(steering.GetDirection().y, 1.0f);
    // One steering runs through all cases in order. 3,4 has length 5 and gives 0.6, 0.8. The last
    // case starts from the facing -1,0, so its result of 0,1 proves that a near-zero direction
    // resets to the default rather than keeping the previous facing.
    struct Case
    {
        LVector2 direction;
        LVector3 facing;
    } cases[] = {
        {LVector2(0.0f, 0.0f), LVector3(0.0f, 1.0f, 0.0f)},
        {LVector2(3.0f, 4.0f), LVector3(0.6f, 0.8f, 0.0f)},
        {LVector2(-1.0f, 0.0f), LVector3(-1.0f, 0.0f, 0.0f)},
        {LVector2(0.001f, 0.0f), LVector3(0.0f, 1.0f, 0.0f)}, // within the tolerance of 0
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(steering.SetDirection(c.direction));
        const LVector3 facing = steering.GetDirection();
        EXPECT_NEAR(facing.x, c.facing.x, 1e-6f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(facing.y, c.facing.y, 1e-6f);
        EXPECT_EQ(facing.z, 0.0f);
    }

    // The 9s are a marker: without a navigation the call must fail and leave them as they are.
    LVector3 out(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(steering.GetPosition(out));
    EXPECT_EQ(out.x, 9.0f);
    Navigation* navigation = new Navigation();
    ASSERT_TRUE(steering.SetNavigation(navigation));
    // Set after the navigation was handed over, so the steering must read the position when asked,
    // not when attached.
    navigation->SetPosition(LVector3(3.0f, 7.0f, 0.0f));
    EXPECT_TRUE(steering.GetPosition(out));
    EXPECT_EQ(out.x, 3.0f);
    EXPECT_EQ(out.y, 7.0f);
    EXPECT_EQ(out.z, 0.0f);
    delete navigation;
    EXPECT_TRUE(LogLines().empty());
}

} // namespace VEXA_FILE_NAMESPACE
