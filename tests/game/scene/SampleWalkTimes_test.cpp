// A click on a thing opens its action cursor within six seconds of the
// click, however far the detective stands from it: the walks that the
// generator's reach check (python3 -m datagen.reach, run from tools/)
// finds longest in the sample's widest pictures, each from its place,
// facing away from the thing, on frames of 33 ms. The check's model of a
// walk is matched against these: it keeps 0.3 s under six seconds for what
// it leaves out.
#include "HotspotFixture.h"

#include "QZScreenManager.h"
#include "ScenePlaces.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <cmath>
#include <string>

namespace VEXA_FILE_NAMESPACE {

class SampleWalkTimesTest : public HotspotTest
{
protected:
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static float Clock() { return LITimer::Get()->GetTime(); }
    static bool Settled()
    {
        return sceneplaces::Settled();
    }
};

TEST_F(SampleWalkTimesTest, TheLongestWalksOpenTheCursorWithinSixSeconds)
{
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    const struct
    {
        const char16_t* scene;
        const char16_t* viewpoint;
        const char* hotspot;
        float x, z;
    } walks[] = {
        {u"case01/riverbank", u"vp01", "sign", -181.0f, -429.5f},  // round the table, past the witness
        {u"case01/riverbank", u"vp01", "drawer", 339.9f, 439.5f},  // from the far corner by the steps
        {u"case01/riverbank", u"vp02", "harp", 315.0f, -245.0f},   // down the stairs
        {u"case01/harbour", u"vp01", "hale", -439.9f, -420.0f},    // the quay's length
    };
    for (const auto& walk : walks) {
        const std::string what = std::string(walk.hotspot) + " from (" + std::to_string(int(walk.x)) + ", " +
                                 std::to_string(int(walk.z)) + ")";
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(walk.scene), LString(walk.viewpoint)), 0) << what;
        for (int t = 0; t < 20000 && !Settled(); t += 20)
            Frame(20);
        ASSERT_TRUE(Settled()) << what;
        QZHotspot* hotspot = sceneplaces::Hotspot(walk.hotspot);
        ASSERT_NE(hotspot, nullptr) << what;
        LVector2 point;
        ASSERT_TRUE(sceneplaces::ClickPoint(hotspot, Scene()->GetHotspots(), [](const LVector2&) { return false; },
                                            point))
            << what;
        const QZObjectOfInterest* interest = hotspot->GetObjectOfInterest();
        ASSERT_NE(interest, nullptr) << what;
        // Standing at the place, his back to the thing's ground point.
        QZNavigation* controller = QZNavigation::Get();
        Scene()->GetPlayer()->StopTurn();
        controller->GetNavigation()->SetPosition(LVector3(walk.x, walk.z, 0.0f));
        const LVector2 away(walk.x - interest->fGroundPoint.x, walk.z - interest->fGroundPoint.y);
        controller->GetSteering()->SetDirection(away.Normalize(0.0001f));
        Frame(16);
        Cursor()->SetDefaultCursor(0);
        MoveTo(5.0f, 595.0f);
        Press(point.x, point.y);
        const float start = Clock();
        float open = -1.0f;
        for (int f = 0; f < 300 && open < 0.0f; ++f) {
            Frame(33);
            QZMultiCursor* cursor = QZMultiCursor::GetExisting();
            if (cursor != nullptr && cursor->IsOpen())
                open = Clock() - start;
        }
        ASSERT_GT(open, 0.0f) << what << ": the cursor never opens";
        EXPECT_LE(open, 6.0f) << what;
        Press(400.0f, 5.0f);
        Frames(30);
    }
}

} // namespace VEXA_FILE_NAMESPACE
