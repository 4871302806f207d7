// A click on the open floor of any viewpoint of the sample ends its walk:
// the detective either arrives or is stopped, and the walk's listener hears
// that it ended, within a bound. Each scene is loaded as the data leaves it
// at the start of its case, and set up at each of its viewpoints in turn;
// a grid of the picture's points where the picker meets the floor (no
// hotspot or the minimized bar takes the point) is clicked one after the
// other, each walk starting where the one before ended, on long frames of
// the manual clock. With VEXA_FLOOR_TRACE set each click and how long its
// walk took are listed on the standard output.
#include "HotspotFixture.h"

#include "Input/LKeyboard.h"
#include "LMeshQuadTree.h"
#include "QZScreenManager.h"
#include "SampleThings.h"
#include "ScenePlaces.h"
#include "Render/LNavigationRKV.h"
#include "Render/LSteeringRKV.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZNavigation.h"
#include "scene/QZPlacard.h"
#include "scene/QZWalkListener.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using samplethings::Viewpoint;

// The picture's grid of clicks (pixels between two columns or rows).
constexpr int kGrid = 50;
// Frames of the manual clock: long, as a slow machine draws them.
constexpr int kFrameMs = 150;
// A walk not ended after this long on the clock (seconds) has stuck: the
// longest walk over a floor of the sample takes under a third of it.
constexpr float kBound = 40.0f;
// A pick this close above or below the height he stands at there (units)
// is on the floor.
constexpr float kOnGround = 1.0f;

// Clicks off the grid that players reported: the alley's far end clicked at
// its right edge, on cobbles beyond the viewpoint's floor, where the walk
// stops at the floor's edge.
struct Reported
{
    const char* scene;
    const char* viewpoint;
    int x, y;
};
const Reported kReported[] = {{"case01/riverbank", "vp04", 795, 390}, {"case01/riverbank", "vp04", 760, 375}};

// Hears how the walk it was set for ended.
class EndHeard : public QZWalkListener
{
public:
    void OnWalkDone(const LString&) override { ++fHeard; }
    void OnWalkNear(const LString&) override { ++fHeard; }
    int fHeard = 0;
};

class FloorClickTest : public HotspotTest
{
protected:
    void SetUp() override
    {
        HotspotTest::SetUp();
        // Nothing here is heard: the mixer does not play the scenes' sounds
        // along with the clock.
        compat::testing::RunMixerOnManualClock(false);
        // A case is being played: cut scenes enter the scene they load.
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    }
    void TearDown() override
    {
        if (QZNavigation* controller = QZNavigation::GetExisting())
            controller->RemoveListener(&fHeard);
        HotspotTest::TearDown();
    }

    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static float Clock() { return LITimer::Get()->GetTime(); }

    // The viewpoint shown and taking input, a movie or title card on the way
    // skipped: its scene loaded, or, when it is the current scene, set up
    // at the viewpoint as a way between viewpoints sets it up.
    static bool Load(const Viewpoint& aAt)
    {
        if (Scene() != nullptr && Narrow(Scene()->GetSceneId()) == aAt.scene)
            Scene()->SetViewpoint(LString(aAt.viewpoint.c_str()));
        else if (QZSceneManager::Get()->LoadScene(LString(aAt.scene.c_str()), LString(aAt.viewpoint.c_str())) == 0)
            return false;
        for (int t = 0; t < 60000; t += 20) {
            QZScene* scene = Scene();
            QZMultiCursor* cursor = QZMultiCursor::GetExisting();
            if (scene != nullptr && scene->IsEntered() && scene->IsInputEnabled() &&
                !QZScreenManager::Get()->IsBusy() && QZScreenFader::Get()->IsClear() &&
                (cursor == nullptr || !cursor->IsLocalVisible()) && QZCutScenePlayer::Get()->GetMovie() == nullptr)
                return Narrow(scene->GetViewpoint()) == aAt.viewpoint;
            if (QZCutScenePlayer::Get()->GetMovie() != nullptr || QZPlacard::Get()->GetCard() != nullptr) {
                LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
                LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
            }
            Frame(20);
        }
        return false;
    }

    // Whether the picker meets the floor at the picture's point, where no
    // hotspot or the bar takes it: a point at the height the detective
    // stands at there (on the camera's grounds, or at 0 off them).
    static bool OnOpenFloor(int aX, int aY)
    {
        LMeshQuadTree* grounds = QZNavigation::Get()->GetGroundTree();
        LVector3 hit, ground;
        if (!sceneplaces::OpenPick(aX, aY, hit))
            return false;
        const float height =
            grounds != nullptr && grounds->IntersectsVertLineThruPt(LVector2(hit.x, hit.z), ground) ? ground.y : 0.0f;
        return std::fabs(height - hit.y) < kOnGround;
    }
    // The grid's points of open floor, then the reported ones of the
    // viewpoint.
    static std::vector<LVector2> FloorPoints(const Viewpoint& aAt)
    {
        std::vector<LVector2> points;
        for (int y = kGrid / 2; y < 600; y += kGrid)
            for (int x = kGrid / 2; x < 800; x += kGrid)
                if (OnOpenFloor(x, y))
                    points.emplace_back(static_cast<float>(x), static_cast<float>(y));
        for (const Reported& click : kReported)
            if (aAt.scene == click.scene && aAt.viewpoint == click.viewpoint && OnOpenFloor(click.x, click.y))
                points.emplace_back(static_cast<float>(click.x), static_cast<float>(click.y));
        return points;
    }

    // Clicks the viewpoint's floor points one after the other.
    void Walks(const Viewpoint& at);

    EndHeard fHeard;
};

void FloorClickTest::Walks(const Viewpoint& at)
{
    ASSERT_TRUE(Load(at)) << at.scene << " " << at.viewpoint;
    const std::vector<LVector2> points = FloorPoints(at);
    const bool trace = std::getenv("VEXA_FLOOR_TRACE") != nullptr;
    QZNavigation* controller = QZNavigation::Get();
    for (const LVector2& point : points) {
        const std::string what = at.scene + " " + at.viewpoint + ": the floor at (" + std::to_string(int(point.x)) +
                                 ", " + std::to_string(int(point.y)) + ")";
        fHeard.fHeard = 0;
        MoveTo(point.x, point.y);
        LMouse::Get()->ButtonDown(1);
        ASSERT_TRUE(controller->SetListener(&fHeard));
        const float start = Clock();
        // The button held for a frame, as a hand holds it.
        Frame(kFrameMs);
        LMouse::Get()->ButtonUp(1);
        while (fHeard.fHeard == 0 && Clock() - start < kBound)
            Frame(kFrameMs);
        const LVector3 now = controller->GetNavigation()->GetPosition();
        const LVector3 target = controller->GetNavigation()->GetTarget();
        if (trace)
            std::printf("%s: %s after %.2f s at (%.1f, %.1f), target (%.1f, %.1f)\n", what.c_str(),
                        fHeard.fHeard != 0 ? "ended" : "NOT ENDED", Clock() - start, now.x, now.y, target.x,
                        target.y);
        EXPECT_EQ(fHeard.fHeard, 1) << what << ": the walk has not ended after " << kBound << " s; he stands at ("
                                    << now.x << ", " << now.y << "), gait "
                                    << controller->GetSteering()->GetGait() << ", target (" << target.x << ", "
                                    << target.y << ")";
        if (fHeard.fHeard == 0) {
            controller->RemoveListener(&fHeard);
            controller->Halt();
            Frame(kFrameMs);
        }
    }
    EXPECT_FALSE(points.empty()) << at.scene << " " << at.viewpoint << " shows no open floor";
}

TEST_F(FloorClickTest, EveryWalkToTheFloorEnds)
{
    for (const Viewpoint& at : samplethings::Viewpoints())
        Walks(at);
}

} // namespace VEXA_FILE_NAMESPACE
