// Clicks made around a change of screens, as a hand makes them: the pointer
// moved over a frame, the button held about 0.1 s, on frames of 5 to 150 ms,
// through the platform's synthetic mouse into the program started in
// process (PuzzleBench), one program for every case of a test.
//
// A click acts on what the screen shows when it is made: the thing just
// left never opens again, a click carried into a room that was not shown
// when it was made never acts there, and a click made while a change of
// screen is under way (the picture fading to black, black, or fading in) is
// dropped.
#include "PuzzleBench.h"
#include "SampleThings.h"
#include "XHand.h"

#include "Gdi/LDisplayManager.h"
#include "LMeshOctree.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPickRay.h"
#include "Render/LSteeringRKV.h"
#include "multicursor/QZMultiCursor.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotNavigateData.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZPlacard.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LFrameManager.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "win32/sdl_window.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace VEXA_FILE_NAMESPACE {

// Frame lengths in milliseconds, taken in turn.
const std::vector<std::vector<int>> kFrames = {{16}, {5}, {33}, {50, 16}, {150, 20}, {100}, {8, 150, 16}, {40}};

class ScreenChangeClicksTest : public PuzzleBench
{
protected:
    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static std::string SceneId() { return Scene() != nullptr ? Narrow(Scene()->GetSceneId()) : std::string(); }
    static std::string ViewpointId() { return Scene() != nullptr ? Narrow(Scene()->GetViewpoint()) : std::string(); }
    static float Clock() { return LITimer::Get()->GetTime(); }
    static QZMultiCursor* ShownCursor()
    {
        QZMultiCursor* cursor = QZMultiCursor::GetExisting();
        return cursor != nullptr && cursor->IsLocalVisible() ? cursor : nullptr;
    }
    static bool Dark() { return !QZScreenFader::Get()->ShowsPicture(); }
    static bool Walking() { return QZNavigation::Get()->GetSteering()->GetGait() != 0; }

    // One frame of the current pattern.
    void Step()
    {
        const std::vector<int>& lengths = kFrames[fPattern % kFrames.size()];
        Frame(lengths[fTick++ % lengths.size()]);
    }
    template <class Condition> bool StepsUntil(Condition aCondition, float aSeconds)
    {
        const float end = Clock() + aSeconds;
        while (!aCondition() && Clock() < end) {
            // A movie or a title card on the way is skipped.
            if (QZCutScenePlayer::Get()->GetMovie() != nullptr || QZPlacard::Get()->GetCard() != nullptr) {
                compat::testing::KeyDown(Window(), "Space");
                Step();
                compat::testing::KeyUp(Window(), "Space");
            }
            Step();
        }
        return aCondition();
    }
    void StepFor(int aMilliseconds)
    {
        const float end = Clock() + aMilliseconds / 1000.0f;
        while (Clock() < end - 0.0005f)
            Step();
    }

    // The pointer moved there over a frame.
    void Point(const LVector2& aAt) { MoveTo(aAt.x, aAt.y, [this] { Step(); }); }
    // The left button pressed where the pointer stands, held 0.1 s and let
    // go; whether a change of screen was under way when the press was made
    // (it is read at the next frame's start, before anything changes).
    bool PressHeld()
    {
        compat::testing::PressButton(Window(), compat::testing::MouseButton::Left);
        const bool dark = Dark();
        Step();
        StepFor(100);
        compat::testing::ReleaseButton(Window(), compat::testing::MouseButton::Left);
        Step();
        return dark;
    }
    bool HandClick(const LVector2& aAt)
    {
        Point(aAt);
        return PressHeld();
    }

    // The scene of the case and its viewpoint shown, alone, taking input,
    // with no action cursor and nothing walking.
    static bool Settled()
    {
        QZScene* scene = Scene();
        QZScreenManager* screens = QZScreenManager::Get();
        QZInterviewManager* interviews = QZInterviewManager::GetExisting();
        return scene != nullptr && scene->IsEntered() && scene->IsInputEnabled() && screens->IsIdle() &&
               screens->GetTopScreen() == scene && QZScreenFader::Get()->IsClear() && ShownCursor() == nullptr &&
               QZCutScenePlayer::Get()->GetMovie() == nullptr &&
               (interviews == nullptr || interviews->GetCurrentInterview() == nullptr ||
                !interviews->GetCurrentInterview()->IsRunning());
    }
    // The viewpoint loaded, unless it is shown and settled already; its
    // case selected (its doors open for it).
    bool Reach(const std::string& aScene, const std::string& aViewpoint)
    {
        if (SceneId() == aScene && ViewpointId() == aViewpoint && Settled())
            return true;
        const std::string number = aScene.size() > 5 && aScene.compare(0, 4, "case") == 0 ? aScene.substr(5, 1) : "1";
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"),
                                       LString(number.c_str()), false);
        if (QZSceneManager::Get()->LoadScene(LString(aScene.c_str()), LString(aViewpoint.c_str())) == 0)
            return false;
        return StepsUntil([] { return Settled(); }, 30.0f) && ViewpointId() == aViewpoint;
    }
    static bool PointOf(QZHotspot* apHotspot, LVector2& aPoint)
    {
        QZPDAMinimized* bar = QZPDAMinimized::GetExisting();
        return sceneplaces::ClickPoint(apHotspot, Scene()->GetHotspots(),
                                       [bar](const LVector2& aAt) { return bar != nullptr && bar->Covers(aAt); },
                                       aPoint);
    }
    // A point of the floor, as the picker finds it, that no enabled hotspot
    // nor the minimized bar takes, nearest the bottom middle of the screen;
    // false when there is none.
    static bool FloorPoint(LVector2& aPoint)
    {
        bool found = false;
        float best = 1e9f;
        for (int y = 580; y > 200; y -= 20) {
            for (int x = 100; x < 700; x += 20) {
                const LVector2 at{static_cast<float>(x), static_cast<float>(y)};
                const float distance = std::hypot(at.x - 400.0f, at.y - 540.0f);
                LVector3 hit;
                if (distance >= best || !sceneplaces::OpenPick(x, y, hit))
                    continue;
                LVector2 valid;
                if (!QZNavigation::Get()->GetNavigation()->GetValidTarget(LVector2(hit.x, hit.z), valid))
                    continue;
                aPoint = at;
                best = distance;
                found = true;
            }
        }
        return found;
    }
    // Puts the detective, standing, at the waypoint of the viewpoint's floor
    // farthest from the point (or nearest it).
    static void StandByWayPoint(const LVector2& aPoint, bool aFarthest)
    {
        QZNavigation* controller = QZNavigation::Get();
        LPathFindingWeb* paths = controller->GetPathFinding();
        LVector2 place;
        float best = -1.0f;
        for (int i = 0; paths != nullptr && i < paths->GetWayPointCount(); ++i) {
            const LVector2 at = paths->GetWayPoint(i)->fPosition;
            LVector2 valid;
            const float distance = std::hypot(at.x - aPoint.x, at.y - aPoint.y);
            if (controller->GetNavigation()->GetValidTarget(at, valid) && valid.x == at.x && valid.y == at.y &&
                (best < 0.0f || (aFarthest ? distance > best : distance < best))) {
                place = at;
                best = distance;
            }
        }
        if (best >= 0.0f)
            controller->GetNavigation()->SetPosition(LVector3(place.x, place.y, 0.0f));
    }

    size_t fPattern = 0;
    size_t fTick = 0;
};

using sceneplaces::BackButton;

// A point over the button, from 4 pixels into it.
bool PointOver(LButton* apButton, LVector2& aPoint)
{
    return sceneplaces::PointOver(apButton, aPoint, 4);
}

int ActionCode(const std::string& aName)
{
    if (aName == "use")
        return QZHotspot::kActionUse;
    if (aName == "collect")
        return QZHotspot::kActionCollect;
    if (aName == "analyze")
        return QZHotspot::kActionAnalyze;
    return QZHotspot::kActionLook;
}

// Every close-up, puzzle and screen of the sample opened from a thing's
// action cursor is left by its BACK button, and one click on another thing
// follows, the pointer moved there halfway, 0 to 1,000 ms after BACK's
// release. A press made while the picture fades to black, is black or fades
// in does nothing; one made once the scene is wholly shown opens the clicked
// thing's action cursor. The thing just left never opens its cursor or its
// screen again.
TEST_F(ScreenChangeClicksTest, TheClickAfterBackActsOnWhatTheScreenShows)
{
    const int kDelays[] = {0, 450, 120, 600, 330, 1000, 200, 520, 40, 750, 260, 400, 900};
    struct Case
    {
        std::string scene, viewpoint, id, action;
    };
    std::vector<Case> cases;
    for (const samplethings::Viewpoint& at : samplethings::Viewpoints())
        for (const samplethings::Opener& opener : samplethings::Openers(at.scene, at.viewpoint))
            cases.push_back({at.scene, at.viewpoint, opener.id, opener.action});
    ASSERT_GE(cases.size(), 20u);
    int played = 0, dark = 0, acted = 0;
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        fPattern = n;
        const int delay = kDelays[n % (sizeof(kDelays) / sizeof(kDelays[0]))];
        const std::string what = c.scene + " " + c.viewpoint + " " + c.id + " " + c.action + ", a click " +
                                 std::to_string(delay) + " ms after BACK, frames of pattern " +
                                 std::to_string(fPattern % kFrames.size());
        ASSERT_TRUE(Reach(c.scene, c.viewpoint)) << what;
        QZHotspot* opener = sceneplaces::Hotspot(c.id.c_str());
        LVector2 openerAt;
        if (opener == nullptr || !opener->IsEnabled() || !PointOf(opener, openerAt))
            continue;
        // The next thing: another one with an action cursor, clicked off
        // the thing just left.
        QZHotspot* next = nullptr;
        LVector2 nextAt;
        LVector* hotspots = Scene()->GetHotspots();
        for (int i = 0; i < hotspots->GetCount() && next == nullptr; ++i) {
            auto* other = static_cast<QZHotspot*>((*hotspots)[i]);
            if (other != opener && other->IsEnabled() && other->GetBoundary() != nullptr &&
                (other->GetKind() == QZHotspot::kGeneral || other->GetKind() == QZHotspot::kInterview) &&
                PointOf(other, nextAt) && !opener->CheckWithin(nextAt))
                next = other;
        }
        QZCursor::Get()->SetDefaultCursor(0);
        HandClick(openerAt);
        ASSERT_TRUE(StepsUntil([&] {
            QZMultiCursor* cursor = ShownCursor();
            return cursor != nullptr && cursor->IsOpen() && cursor->GetListener() == opener;
        }, 60.0f)) << what << ": no action cursor";
        LButton* button = QZMultiCursor::Get()->GetButton(ActionCode(c.action));
        LVector2 buttonAt;
        if (button == nullptr || !button->IsButtonEnabled() || !PointOver(button, buttonAt)) {
            HandClick(LVector2(400.0f, 5.0f));
            StepsUntil([] { return Settled(); }, 10.0f);
            continue;
        }
        HandClick(buttonAt);
        QZScreenManager* screens = QZScreenManager::Get();
        QZScene* scene = Scene();
        ASSERT_TRUE(StepsUntil([&] {
            return screens->IsIdle() && (screens->GetTopScreen() != scene || BackButton() != nullptr);
        }, 30.0f)) << what << ": nothing opened";
        // The close-up's or the puzzle's screen (none for an overlay over
        // the scene).
        QZScreen* opened = screens->GetTopScreen() != scene ? screens->GetTopScreen() : nullptr;
        LButton* back = BackButton();
        LVector2 backAt;
        ASSERT_TRUE(back != nullptr && PointOver(back, backAt)) << what << ": no back button";
        // BACK pressed while a close-up's closing line plays ends the line
        // only: it is pressed again, as the player does.
        for (int tries = 0; tries < 3; ++tries) {
            HandClick(backAt);
            if (!screens->IsIdle() || screens->GetTopScreen() == scene)
                break;
        }
        const float released = Clock();
        ++played;

        StepFor(delay / 2);
        if (next != nullptr)
            Point(nextAt);
        else
            Point(LVector2(400.0f, 5.0f));
        StepFor(std::max(0, delay - int((Clock() - released) * 1000.0f)));
        const bool pressedDark = PressHeld();
        dark += pressedDark ? 1 : 0;

        // What follows over the next seconds (the walk to the thing among it).
        // A talk, or another screen, that follows what was left.
        bool reopened = false, otherCursor = false, nextOpened = false, walked = false, talk = false;
        const float start = Clock();
        while (Clock() - start < (pressedDark || next == nullptr ? 3.0f : 60.0f) && !nextOpened) {
            Step();
            QZInterviewManager* interviews = QZInterviewManager::GetExisting();
            talk = talk || (interviews != nullptr && interviews->GetCurrentInterview() != nullptr &&
                            interviews->GetCurrentInterview()->IsRunning());
            walked = walked || Walking();
            // Another screen brought by what was left (a cut scene after its
            // line) takes the click as a talk does.
            if (screens->IsIdle() && screens->GetTopScreen() != scene) {
                if (opened != nullptr && screens->GetTopScreen() == opened)
                    reopened = true;
                else
                    talk = true;
            }
            if (QZMultiCursor* cursor = ShownCursor()) {
                if (cursor->GetListener() == opener)
                    reopened = true;
                else if (cursor->GetListener() == next)
                    nextOpened = cursor->IsOpen();
                else
                    otherCursor = true;
            }
            if (reopened || otherCursor || (talk && !pressedDark))
                break;
        }
        if (std::getenv("VEXA_CLICKS_TRACE") != nullptr)
            std::printf("%s: %s%s%s%s\n", what.c_str(), pressedDark ? "dark" : "shown",
                        nextOpened ? ", next opened" : "", walked ? ", walked" : "", talk ? ", talk" : "");
        EXPECT_FALSE(reopened) << what << ": the thing just left opens again";
        EXPECT_FALSE(otherCursor) << what << ": a cursor of another thing opens";
        if (pressedDark) {
            EXPECT_FALSE(nextOpened || walked) << what << ": a click made while the picture was dark acts";
        } else if (next != nullptr && !talk) {
            EXPECT_TRUE(nextOpened) << what << ": the click on " << Narrow(next->GetId()) << " is not answered";
            acted += nextOpened ? 1 : 0;
        }
        if (ShownCursor() != nullptr)
            HandClick(LVector2(400.0f, 5.0f));
        if (!talk)
            EXPECT_TRUE(StepsUntil([] { return Settled(); }, 30.0f)) << what << ": the scene takes no input again";
    }
    EXPECT_GE(played, 20);
    EXPECT_GT(dark, 0);
    EXPECT_GT(acted, 0);
}

// The pointer brought onto another thing while a close-up fades away comes
// to rest there unheard: once the scene takes input again the thing's
// pointer lights, without waiting for another move.
TEST_F(ScreenChangeClicksTest, APointerAtRestOnAThingLightsOnceTheSceneIsBack)
{
    int checked = 0;
    for (const samplethings::Viewpoint& at : samplethings::Viewpoints()) {
        if (at.scene != "case01/riverbank" || checked > 0)
            continue;
        ASSERT_TRUE(Reach(at.scene, at.viewpoint));
        for (const samplethings::Opener& thing : samplethings::Openers(at.scene, at.viewpoint)) {
            QZHotspot* opener = sceneplaces::Hotspot(thing.id.c_str());
            LVector2 openerAt, nextAt;
            if (checked > 0 || opener == nullptr || !opener->IsEnabled() || !PointOf(opener, openerAt))
                continue;
            QZHotspot* next = nullptr;
            LVector* hotspots = Scene()->GetHotspots();
            for (int i = 0; i < hotspots->GetCount() && next == nullptr; ++i) {
                auto* other = static_cast<QZHotspot*>((*hotspots)[i]);
                if (other != opener && other->IsEnabled() && other->GetKind() == QZHotspot::kGeneral &&
                    PointOf(other, nextAt) && !opener->CheckWithin(nextAt))
                    next = other;
            }
            HandClick(openerAt);
            ASSERT_TRUE(StepsUntil([&] { return ShownCursor() != nullptr && ShownCursor()->IsOpen(); }, 60.0f));
            LButton* button = QZMultiCursor::Get()->GetButton(ActionCode(thing.action));
            LVector2 buttonAt, backAt;
            if (next == nullptr || button == nullptr || !button->IsButtonEnabled() || !PointOver(button, buttonAt)) {
                HandClick(LVector2(400.0f, 5.0f));
                StepsUntil([] { return Settled(); }, 10.0f);
                continue;
            }
            HandClick(buttonAt);
            QZScreenManager* screens = QZScreenManager::Get();
            ASSERT_TRUE(StepsUntil([&] { return screens->IsIdle() && BackButton() != nullptr; }, 30.0f));
            ASSERT_TRUE(PointOver(BackButton(), backAt));
            HandClick(backAt);
            ASSERT_FALSE(Scene()->IsInputEnabled()) << thing.id << ": the scene takes input at once";
            Point(nextAt);
            ASSERT_TRUE(StepsUntil([] { return Settled(); }, 10.0f)) << thing.id;
            StepFor(100);
            EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 2)
                << "left " << thing.id << ": the pointer at rest on " << Narrow(next->GetId()) << " is not lit";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 1);
}

// Every door and signpost of the sample that lets the detective through is
// clicked from the far side of its viewpoint, and a second click on the
// floor follows during the walk or during the fade-out, on frames of 5 to
// 150 ms. One made while the room is shown takes over the walk: he does not
// leave. One made while the picture fades to black, is black or fades in is
// dropped: he arrives in the next room and stands there, walking nowhere.
TEST_F(ScreenChangeClicksTest, AClickDuringADoorsWalkOrFadeStaysInItsRoom)
{
    // Milliseconds after the first click's release (the walk), or after the
    // fade-out began (the fade).
    const int kWalkMoments[] = {60, 250, 500};
    const int kFadeMoments[] = {0, 60, 150, 250, 420};
    struct Door
    {
        std::string scene, viewpoint, id;
    };
    std::vector<Door> doors;
    for (const samplethings::Viewpoint& at : samplethings::Viewpoints()) {
        if (!Reach(at.scene, at.viewpoint)) {
            ADD_FAILURE() << at.scene << " " << at.viewpoint << " is not reached";
            continue;
        }
        LVector* hotspots = Scene()->GetHotspots();
        for (int i = 0; i < hotspots->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*hotspots)[i]);
            if (hotspot->GetKind() == QZHotspot::kNavigate && hotspot->IsEnabled() && hotspot->GetBoundary())
                doors.push_back({at.scene, at.viewpoint, Narrow(hotspot->GetId())});
        }
    }
    ASSERT_GE(doors.size(), 20u);
    int walks = 0, fades = 0, denied = 0;
    size_t n = 0;
    for (const Door& door : doors) {
        for (int during = 0; during < 2; ++during, ++n) {
            fPattern = n;
            const int moment = during == 0 ? kWalkMoments[n % 3] : kFadeMoments[n % 5];
            const std::string what = door.scene + " " + door.viewpoint + " " + door.id + ", a floor click " +
                                     std::to_string(moment) + " ms into the " + (during == 0 ? "walk" : "fade") +
                                     ", frames of pattern " + std::to_string(fPattern % kFrames.size());
            ASSERT_TRUE(Reach(door.scene, door.viewpoint)) << what;
            QZHotspot* hotspot = sceneplaces::Hotspot(door.id.c_str());
            LVector2 doorAt, floorAt;
            ASSERT_NE(hotspot, nullptr) << what;
            if (!PointOf(hotspot, doorAt) || !FloorPoint(floorAt)) {
                ADD_FAILURE() << what << ": no point to click";
                continue;
            }
            const QZObjectOfInterest* interest = hotspot->GetObjectOfInterest();
            StandByWayPoint(interest != nullptr ? interest->fGroundPoint : LVector2(0.0f, 0.0f), true);
            Step();
            const LVector3 before = QZNavigation::Get()->GetNavigation()->GetPosition();
            HandClick(doorAt);
            if (hotspot->IsVoicePlaying() && !static_cast<QZHotspotNavigate*>(hotspot)->IsTransitionStarted()) {
                ++denied; // a denial line: the door does not open
                StepsUntil([] { return Settled(); }, 30.0f);
                break;
            }
            if (during == 0) {
                StepFor(moment);
            } else {
                ASSERT_TRUE(StepsUntil([] { return Dark(); }, 60.0f)) << what << ": the door does not fade";
                StepFor(moment);
            }
            // The room shown when the second click is read, and whether the
            // move had begun then.
            const std::string shownScene = SceneId(), shownViewpoint = ViewpointId();
            const bool moving = Dark() || shownScene != door.scene || shownViewpoint != door.viewpoint ||
                                static_cast<QZHotspotNavigate*>(hotspot)->IsTransitionStarted();
            Point(floorAt);
            const bool pressedDark = PressHeld();
            if (pressedDark) {
                ++fades;
                // He arrives where the door brings him and stands.
                ASSERT_TRUE(StepsUntil([] { return Settled() && !Walking(); }, 30.0f)) << what;
                const std::string arrivedIn = SceneId() + " " + ViewpointId();
                EXPECT_NE(arrivedIn, door.scene + " " + door.viewpoint) << what << ": he did not leave";
                const LVector3 arrival = QZNavigation::Get()->GetNavigation()->GetPosition();
                bool walked = false;
                const float start = Clock();
                while (Clock() - start < 2.0f) {
                    Step();
                    walked = walked || Walking();
                }
                const LVector3 now = QZNavigation::Get()->GetNavigation()->GetPosition();
                EXPECT_FALSE(walked || ShownCursor() != nullptr) << what << ": the click acts in " << arrivedIn;
                EXPECT_LT(std::hypot(now.x - arrival.x, now.y - arrival.y), 1.0f) << what;
            } else if (!moving) {
                ++walks;
                // The floor click takes over the walk: he stays in the room.
                bool left = false;
                const float start = Clock();
                while (Clock() - start < 4.0f && !left) {
                    Step();
                    left = Dark() || SceneId() != shownScene || ViewpointId() != shownViewpoint;
                }
                EXPECT_FALSE(left) << what << ": the door still takes him out";
                const LVector3 now = QZNavigation::Get()->GetNavigation()->GetPosition();
                EXPECT_GT(std::hypot(now.x - before.x, now.y - before.y), 1.0f) << what << ": he does not walk";
            }
            StepsUntil([] { return Settled() && !Walking(); }, 30.0f);
        }
    }
    if (std::getenv("VEXA_CLICKS_TRACE") != nullptr)
        std::printf("%zu doors: %d clicks in a walk, %d in a fade, %d denied\n", doors.size(), walks, fades, denied);
    EXPECT_GT(walks, 10);
    EXPECT_GT(fades, 10);
}

// Presses read late, on the virtual X display: ctest's
// game_screen_change_presses runs this program under x_display with SDL's
// x11 driver and the real clock (elsewhere the test is skipped). A part of
// a frame keeps the game busy for 0.25 s, a long frame, while the hand
// clicks through the server's real events; the next frame reads the click,
// after the picture changed later in the long frame. The press is judged by
// the picture shown when it was made, which only the server's time of it
// tells.
class ScreenChangePressesOnXTest : public ScreenChangeClicksTest, public QZApp::PressWatcher
{
protected:
    // Work done once, in the next frame, before the frame's fades step.
    class BusyPart : public LFrameListener
    {
    public:
        void OnFrame() override
        {
            std::function<void()> work;
            work.swap(fWork);
            if (work)
                work();
        }
        std::function<void()> fWork;
    };

    ScreenChangePressesOnXTest() { fRealClock = true; }

    void SetUp() override
    {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (driver == nullptr || std::string(driver) != "x11" || std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display and SDL's x11 driver (ctest game_screen_change_presses)";
        fOnX = true;
        // The mixer follows the manual clock, which stands still: no sound
        // ends, and so no sound's end notice cuts a frame's pass short
        // before the fade has stepped (the close-up's lead-in line would end
        // about when its fade-in does).
        compat::testing::RunMixerOnManualClock(true);
        ScreenChangeClicksTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fHand.Open()) << "no XTest on " << std::getenv("DISPLAY");
        ASSERT_TRUE(fHand.Enter(compat::win32::SdlWindow(Window()), 400, 300));
        // The mouse takes the focus's arrival on its next reads.
        Frames(10);
        QZApp::Get()->SetPressWatcher(this);
        ASSERT_TRUE(LFrameManager::Get()->AddListener(&fBusy, -1000.0f));
    }
    void TearDown() override
    {
        if (!fOnX)
            return;
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(&fBusy);
        if (QZApp* app = QZApp::Get())
            app->SetPressWatcher(nullptr);
        ScreenChangeClicksTest::TearDown();
    }

    static bool Shown() { return QZScreenFader::Get()->ShowsPicture(); }
    // The fade-in has drawn the picture clear and reports its end in the
    // next frame.
    static bool FadeInDrawnClear()
    {
        QZScreenFader* fader = QZScreenFader::Get();
        LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
        LIDisplayObject* black = root != nullptr ? root->GetMember(LString(u"qzscreenfader")) : nullptr;
        return fader->IsFading() && fader->IsClear() && black != nullptr && black->GetBlend() <= 0.0f;
    }

    struct Press
    {
        float sent = 0.0f, reached = 0.0f; // the clock before the press was sent, and once the server had it
        bool shown = false;                // the picture wholly shown then
        bool told = false;                 // the game judged it
        float madeAt = 0.0f, toldAt = 0.0f;
        bool handedOn = false;
    };

    void OnPress(float aMadeAt, bool aHandedOn) override
    {
        if (fNextTold >= fPresses.size()) {
            ADD_FAILURE() << "a press the test did not make, made at " << aMadeAt;
            return;
        }
        Press& press = fPresses[fNextTold++];
        press.told = true;
        press.madeAt = aMadeAt;
        press.toldAt = Clock();
        press.handedOn = aHandedOn;
    }

    // A frame of the main loop after a short pause.
    void Tick()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        Frame(0);
    }
    void TicksFor(float aSeconds)
    {
        const float end = Clock() + aSeconds;
        while (Clock() < end)
            Tick();
    }
    template <class Condition> bool TicksUntil(Condition aCondition, float aSeconds)
    {
        const float end = Clock() + aSeconds;
        while (!aCondition() && Clock() < end)
            Tick();
        return aCondition();
    }
    // The hand brings the pointer there through the server, at most 20
    // pixels a frame. Whether the pointer got there.
    bool HandTo(const LVector2& aAt)
    {
        for (int i = 0; i < 100; ++i) {
            const LVector2 at = LMouse::Get()->GetPosition();
            const int dx = std::clamp(int(std::lround(aAt.x - at.x)), -20, 20);
            const int dy = std::clamp(int(std::lround(aAt.y - at.y)), -20, 20);
            if (dx == 0 && dy == 0)
                return true;
            fHand.Move(dx, dy);
            Tick();
        }
        return false;
    }
    // The hand's left button; a press is noted with the picture shown then.
    void Left(bool aDown)
    {
        if (aDown) {
            fPresses.emplace_back();
            fPresses.back().sent = Clock();
            fPresses.back().shown = Shown();
        }
        fHand.Left(aDown);
        if (aDown)
            fPresses.back().reached = Clock();
    }
    // A frame that is busy for 0.25 s in its first part, while the hand
    // presses, holds 0.1 s and lets go; then aThen, and the rest of the
    // frame.
    void LongFrame(std::function<void()> aThen)
    {
        fBusy.fWork = [this, aThen] {
            Left(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Left(false);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            if (aThen)
                aThen();
        };
        Tick();
    }

    XHand fHand;
    bool fOnX = false;
    BusyPart fBusy;
    std::vector<Press> fPresses;
    size_t fNextTold = 0;
};

// Three clicks where nothing is, each press held 0.1 s: one on the wholly
// shown scene, read at once; one made on it in a long frame that goes on to
// open a close-up (its change of screen begins before the click is read);
// one made in the long frame at whose end the close-up's fade-in ends (the
// picture is wholly shown when the click is read). Each press acts exactly
// when the picture was wholly shown at the moment it was made, and carries
// the moment the server took it. (The first click's events are the first
// the game reads without delay: they tell it the server's clock.)
TEST_F(ScreenChangePressesOnXTest, AClickReadAfterALongFrameIsJudgedByThePictureWhenItWasMade)
{
    std::string state;
    for (const samplethings::Opener& opener : samplethings::Openers(SceneId(), ViewpointId()))
        if (state.empty() && opener.state.find("_cu_") != std::string::npos)
            state = opener.state;
    ASSERT_FALSE(state.empty()) << SceneId() << " " << ViewpointId() << " opens no close-up";
    ASSERT_TRUE(HandTo(LVector2(400.0f, 5.0f)));
    ASSERT_TRUE(Shown());
    Left(true);
    TicksFor(0.1f);
    Left(false);
    // Not a double click.
    TicksFor(0.3f);

    const LString opened(state.c_str());
    LongFrame([opened] { SetState(opened.GetChars(), true); });
    ASSERT_FALSE(Shown()) << "the close-up's change of screen does not begin in the long frame";
    ASSERT_TRUE(TicksUntil([] { return FadeInDrawnClear(); }, 5.0f)) << "the close-up does not fade in";
    LongFrame(nullptr);
    ASSERT_TRUE(Shown()) << "the close-up's fade-in does not end in the long frame";
    Tick();

    ASSERT_EQ(fPresses.size(), 3u);
    EXPECT_EQ(fNextTold, 3u) << "presses not read";
    const char* const kWhat[] = {"the press on the scene", "the press before the close-up's change",
                                 "the press before the fade-in's end"};
    for (size_t i = 0; i < fPresses.size(); ++i) {
        const Press& press = fPresses[i];
        if (!press.told)
            continue;
        const std::string what = std::string(kWhat[i]) + ", read " +
                                 std::to_string(int(std::lround((press.toldAt - press.reached) * 1000.0f))) +
                                 " ms after the server had it";
        // Stamped with the moment the server took it, whenever it was read
        // (give or take the delay of the first click's events, by which the
        // game knows the server's clock).
        EXPECT_GE(press.madeAt, press.sent - 0.005f) << what;
        EXPECT_LE(press.madeAt, press.reached + 0.06f) << what;
        EXPECT_EQ(press.handedOn, press.shown)
            << what << (press.shown ? ": made on the shown picture, it is dropped" : ": made in the change, it acts");
    }
    EXPECT_TRUE(fPresses[0].shown && fPresses[1].shown && !fPresses[2].shown);
    EXPECT_GE(fPresses[1].toldAt - fPresses[1].reached, 0.2f);
    EXPECT_GE(fPresses[2].toldAt - fPresses[2].reached, 0.2f);
}

} // namespace VEXA_FILE_NAMESPACE
