// One click on any thing of any scene of the sample brings its answer,
// wherever the detective stands and however long the frames: the action
// cursor of a thing or a person, the check of a target (here with an item
// no target takes), the move of a door or its denial line. Every viewpoint
// of every scene is loaded as the data leaves it at the start of a case;
// each of its enabled hotspots is clicked once in each of three rounds:
// from its own ground point (he only turns), from the walkable place
// farthest from it, and from another place of the viewpoint's floor (its
// waypoints: behind furniture, at the foot and the head of steps), facing
// any way, on frames from 5 to 150 ms (steady, mixed, or short with a
// single long hitch at any point of the walk and the turn). With
// VEXA_REACH_TRACE set in the environment each click and how long its
// answer took are listed on the standard output.
#include "FrameLengths.h"
#include "HotspotFixture.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"

#include "Input/LKeyboard.h"
#include "LPolygon.h"
#include "QZApp.h"
#include "QZScreenManager.h"
#include "SampleThings.h"
#include "ScenePlaces.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "Render/LSteeringRKV.h"
#include "Render/LWayPoint.h"
#include "multicursor/QZMultiCursor.h"
#include "interview/QZInterviewManager.h"
#include "scene/QZCharacter.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZNavigation.h"
#include "scene/QZObjectOfInterest.h"
#include "scene/QZPlacard.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

struct Viewpoint
{
    std::string scene;
    std::string viewpoint;
    int round;
};

// Every viewpoint of the sample, in three rounds.
std::vector<Viewpoint> SampleViewpoints()
{
    std::vector<Viewpoint> found;
    for (const samplethings::Viewpoint& at : samplethings::Viewpoints())
        for (int round = 0; round < 3; ++round)
            found.push_back({at.scene, at.viewpoint, round});
    return found;
}

void PrintTo(const Viewpoint& aViewpoint, std::ostream* apOut)
{
    *apOut << aViewpoint.scene << " " << aViewpoint.viewpoint << ", round " << aViewpoint.round;
}

std::string TestName(const ::testing::TestParamInfo<Viewpoint>& aInfo)
{
    std::string name = aInfo.param.scene + "_" + aInfo.param.viewpoint + "_" + std::to_string(aInfo.param.round);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A thing of a viewpoint whose action opens a close-up, a puzzle or
// another screen.
struct Opener
{
    std::string id;
    int action;
};

std::vector<Opener> Openers(const std::string& aScene, const std::string& aViewpoint)
{
    const std::pair<const char*, int> actions[] = {{"use", QZHotspot::kActionUse},
                                                   {"collect", QZHotspot::kActionCollect},
                                                   {"analyze", QZHotspot::kActionAnalyze},
                                                   {"look", QZHotspot::kActionLook}};
    std::vector<Opener> found;
    const auto endsWith = [](const std::string& aText, const std::string& aEnd) {
        return aText.size() >= aEnd.size() && aText.compare(aText.size() - aEnd.size(), aEnd.size(), aEnd) == 0;
    };
    for (const samplethings::Opener& opener : samplethings::Openers(aScene, aViewpoint)) {
        // Close-ups and puzzles only: a screen made active by its state (the
        // profiling terminal's) is left by BACK in the screen change clicks
        // test.
        if (endsWith(opener.state, "_active") && !endsWith(opener.state, "puzzle_active"))
            continue;
        for (const auto& [name, code] : actions)
            if (opener.action == name)
                found.push_back({opener.id, code});
    }
    return found;
}

using sceneplaces::BackButton;

// A point over the button, from 2 pixels into it.
bool PointOver(LButton* apButton, LVector2& aPoint)
{
    return sceneplaces::PointOver(apButton, aPoint, 2);
}

// The item the targets are given: none of them takes it.
const char16_t* const kProbe = u"knife";
// A click unanswered after this long on the clock has failed.
constexpr float kPatience = 60.0f;
// Less than this off a point (20 degrees, in radians), the detective does
// not turn toward it.
constexpr float kTurnless = 20.0f / 57.3248f;

class ReachTest : public HotspotTest, public ::testing::WithParamInterface<Viewpoint>
{
protected:
    void SetUp() override
    {
        HotspotTest::SetUp();
        // A case is being played: cut scenes enter the scene they load.
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    }

    static QZScene* Scene() { return QZSceneManager::Get()->GetCurrentScene(); }
    static std::string SceneId() { return Scene() != nullptr ? Narrow(Scene()->GetSceneId()) : std::string(); }
    static std::string ViewpointId() { return Scene() != nullptr ? Narrow(Scene()->GetViewpoint()) : std::string(); }
    static float Clock() { return LITimer::Get()->GetTime(); }

    template <class Condition> static bool FramesUntil(Condition aCondition, int aLimit = 60000)
    {
        for (int t = 0; t < aLimit; t += 20) {
            if (aCondition())
                return true;
            // A movie or a title card on the way is skipped.
            if (QZCutScenePlayer::Get()->GetMovie() != nullptr || QZPlacard::Get()->GetCard() != nullptr) {
                LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
                LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
            }
            Frame(20);
        }
        return aCondition();
    }
    // The scene of the test's viewpoint shown and taking input.
    static bool Settled()
    {
        return sceneplaces::Settled();
    }
    void Load()
    {
        const Viewpoint& at = GetParam();
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(at.scene.c_str()), LString(at.viewpoint.c_str())), 0);
        Frames(100);
        ASSERT_TRUE(FramesUntil([] { return Settled(); })) << at.scene << " " << at.viewpoint;
        ASSERT_EQ(ViewpointId(), at.viewpoint);
    }

    static bool PointOf(QZHotspot* apHotspot, LVector2& aPoint)
    {
        return sceneplaces::ClickPoint(apHotspot, Scene()->GetHotspots(), [](const LVector2&) { return false; },
                                       aPoint);
    }

    // Where the detective can stand at the viewpoint: its waypoints on the
    // floor of its camera, off every obstacle.
    static std::vector<LVector2> Places()
    {
        std::vector<LVector2> places;
        QZNavigation* controller = QZNavigation::Get();
        LPathFindingWeb* paths = controller->GetPathFinding();
        LNavigationRKV* navigation = controller->GetNavigation();
        for (int i = 0; paths != nullptr && i < paths->GetWayPointCount(); ++i) {
            const LVector2 at = paths->GetWayPoint(i)->fPosition;
            LVector2 valid;
            if (navigation->GetValidTarget(at, valid) && valid.x == at.x && valid.y == at.y)
                places.push_back(at);
        }
        return places;
    }

    // Puts the detective at the place, standing, facing aDegrees on the
    // walking plane.
    static void Stand(const LVector2& aPlace, float aDegrees)
    {
        QZNavigation* controller = QZNavigation::Get();
        if (controller->GetSteering()->GetGait() != 0)
            controller->GetSteering()->SetWalking(false, 0);
        Scene()->GetPlayer()->StopTurn();
        controller->GetNavigation()->SetPosition(LVector3(aPlace.x, aPlace.y, 0.0f));
        const float angle = aDegrees * 3.14159265f / 180.0f;
        controller->GetSteering()->SetDirection(LVector2(std::sin(angle), std::cos(angle)));
        Frame(16);
    }

    // Whether the hotspot has answered the click. aMoved: the scene or its
    // viewpoint changed, or the screen fades (the hotspot may be gone).
    bool Answered(QZHotspot* apHotspot, const std::string& aId, int aKind, const LVector2& aCursorAt, bool& aMoved)
    {
        const Viewpoint& at = GetParam();
        aMoved = SceneId() != at.scene || ViewpointId() != at.viewpoint || !QZScreenFader::Get()->IsClear() ||
                 QZScreenManager::Get()->IsBusy();
        switch (aKind) {
        case QZHotspot::kNavigate:
            return aMoved || static_cast<QZHotspotNavigate*>(apHotspot)->IsTransitionStarted() ||
                   apHotspot->IsVoicePlaying();
        case QZHotspot::kTarget:
            return EventSet((u"evt_used_" + std::u16string(kProbe) + u"_" + std::u16string(Wide(aId))).c_str());
        default: {
            QZMultiCursor* cursor = QZMultiCursor::GetExisting();
            if (cursor == nullptr || !cursor->IsOpen())
                return false;
            const LVector2 shown = cursor->GetLocalPosition();
            return shown.x == aCursorAt.x && shown.y == aCursorAt.y;
        }
        }
    }

    static std::u16string Wide(const std::string& aText) { return std::u16string(aText.begin(), aText.end()); }

    // Clicks every enabled hotspot of the viewpoint once.
    void ClickEveryThing()
    {
        const Viewpoint& at = GetParam();
        ASSERT_NO_FATAL_FAILURE(Load());
        const std::vector<framelengths::Pattern> patterns = framelengths::VariedAndHitches(400, 20);
        std::vector<std::string> ids;
        for (int i = 0; i < Scene()->GetHotspots()->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*Scene()->GetHotspots())[i]);
            if (hotspot->IsEnabled() && hotspot->GetBoundary() != nullptr)
                ids.push_back(Narrow(hotspot->GetId()));
        }
        ASSERT_FALSE(ids.empty());
        int clicked = 0;
        for (size_t n = 0; n < ids.size(); ++n) {
            if (!Settled() || SceneId() != at.scene || ViewpointId() != at.viewpoint)
                ASSERT_NO_FATAL_FAILURE(Load());
            QZHotspot* hotspot = sceneplaces::Hotspot(ids[n].c_str());
            if (hotspot == nullptr || !hotspot->IsEnabled())
                continue; // gone with what an earlier click changed
            LVector2 point;
            if (!PointOf(hotspot, point))
                continue;
            // The place: the thing's own ground point, the farthest place, or
            // another one, in turn.
            const std::vector<LVector2> places = Places();
            ASSERT_FALSE(places.empty());
            const QZObjectOfInterest* interest = hotspot->GetObjectOfInterest();
            const LVector2 thing = interest != nullptr ? interest->fGroundPoint : places[0];
            LVector2 place = places[(n * 5 + 3) % places.size()];
            if (at.round == 0 && interest != nullptr) {
                place = interest->fGroundPoint;
            } else if (at.round == 1) {
                for (const LVector2& candidate : places)
                    if (std::hypot(candidate.x - thing.x, candidate.y - thing.y) >
                        std::hypot(place.x - thing.x, place.y - thing.y))
                        place = candidate;
            }
            const float facing = 90.0f * float((n + at.round) % 4) + 30.0f;
            const framelengths::Pattern& pattern = patterns[(n * 7 + at.round * 11) % patterns.size()];
            const int kind = hotspot->GetKind();
            const LVector2 cursorAt = hotspot->GetActionCursorPosition() != nullptr
                                          ? LVector2(hotspot->GetActionCursorPosition()->x,
                                                     std::min(hotspot->GetActionCursorPosition()->y, 300.0f))
                                          : LVector2(-1.0f, -1.0f);
            const std::string what = at.scene + " " + at.viewpoint + " " + ids[n] + " from (" +
                                     std::to_string(int(place.x)) + ", " + std::to_string(int(place.y)) +
                                     ") facing " + std::to_string(int(facing)) + ", " + pattern.name;

            Stand(place, facing);
            if (kind == QZHotspot::kTarget)
                Cursor()->SetHeldItem(LString(kProbe));
            else
                Cursor()->SetDefaultCursor(0);
            MoveTo(5.0f, 595.0f);
            Press(point.x, point.y);
            const float start = Clock();
            bool moved = false;
            bool answered = false;
            for (size_t f = 0; !answered && Clock() - start < kPatience; ++f) {
                Frame(pattern.At(f));
                answered = Answered(hotspot, ids[n], kind, cursorAt, moved);
            }
            ++clicked;
            if (std::getenv("VEXA_REACH_TRACE") != nullptr)
                std::printf("%s: %s after %.2f s\n", what.c_str(), answered ? "answered" : "NOTHING", Clock() - start);
            if (!answered) {
                QZCharacter* player = Scene() != nullptr ? Scene()->GetPlayer() : nullptr;
                const LVector3 now = QZNavigation::Get()->GetNavigation()->GetPosition();
                ADD_FAILURE() << what << ": no answer after " << kPatience << " s; he stands at (" << now.x << ", "
                              << now.y << "), gait " << QZNavigation::Get()->GetSteering()->GetGait()
                              << (player != nullptr && player->IsTurning() ? ", turning" : "");
                ASSERT_NO_FATAL_FAILURE(Load());
                continue;
            }
            // A thing or a person answers where the detective stands at it
            // (within its radius: he did not walk), turned toward it.
            if (kind != QZHotspot::kNavigate && interest != nullptr) {
                const LVector3 now = QZNavigation::Get()->GetNavigation()->GetPosition();
                EXPECT_LE(std::hypot(now.x - interest->fGroundPoint.x, now.y - interest->fGroundPoint.y),
                          std::max(interest->fRadius, 5.0f))
                    << what;
                EXPECT_LT(std::fabs(Scene()->GetPlayer()->GetAngleTo(interest->fPosition)), kTurnless) << what;
            }
            // Back to the viewpoint taking input: the cursor closed by a
            // click beside it, the line heard out, the move undone.
            if (kind != QZHotspot::kNavigate && kind != QZHotspot::kTarget)
                Press(400.0f, 5.0f);
            EXPECT_TRUE(FramesUntil([] { return Settled(); }))
                << what << (moved ? ": the move ends nowhere" : ": the scene takes no input again");
        }
        EXPECT_GT(clicked, 0);
    }
};

TEST_P(ReachTest, OneClickOnAnyThingBringsItsAnswer)
{
    ClickEveryThing();
}

// A second thing clicked while the detective turns or walks to a first one:
// the last click wins. He goes to the second thing and its action cursor
// opens there; the first one's never does. Every ordered pair of the
// viewpoint's things that open a cursor is played, a third of them in each
// round, each from the place farthest from the first thing, the second
// click coming at one of several moments (at once, during the turn, early,
// halfway and late in the walk, as a run by double click) on frames from
// 5 to 150 ms.
TEST_P(ReachTest, TheLastOfTwoClicksWins)
{
    const Viewpoint& at = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    std::vector<std::string> ids;
    for (int i = 0; i < Scene()->GetHotspots()->GetCount(); ++i) {
        auto* hotspot = static_cast<QZHotspot*>((*Scene()->GetHotspots())[i]);
        const int kind = hotspot->GetKind();
        if (hotspot->IsEnabled() && hotspot->GetBoundary() != nullptr && hotspot->GetObjectOfInterest() != nullptr &&
            (kind == QZHotspot::kGeneral || kind == QZHotspot::kInterview))
            ids.push_back(Narrow(hotspot->GetId()));
    }
    if (ids.size() < 2)
        GTEST_SKIP() << "fewer than two things with an action cursor";
    const std::vector<framelengths::Pattern> patterns = framelengths::Varied();
    // Milliseconds of frames between the two clicks.
    const int kMoments[] = {0, 60, 250, 700, 1500, 2600};
    int pair = 0;
    int played = 0;
    for (size_t a = 0; a < ids.size(); ++a) {
        for (size_t b = 0; b < ids.size(); ++b) {
            if (a == b || pair++ % 3 != at.round)
                continue;
            if (!Settled() || SceneId() != at.scene || ViewpointId() != at.viewpoint)
                ASSERT_NO_FATAL_FAILURE(Load());
            QZHotspot* first = sceneplaces::Hotspot(ids[a].c_str());
            QZHotspot* second = sceneplaces::Hotspot(ids[b].c_str());
            if (first == nullptr || second == nullptr || !first->IsEnabled() || !second->IsEnabled())
                continue;
            LVector2 firstAt;
            LVector2 secondAt;
            if (!PointOf(first, firstAt) || !PointOf(second, secondAt))
                continue;
            const std::vector<LVector2> places = Places();
            ASSERT_FALSE(places.empty());
            const LVector2 thing = first->GetObjectOfInterest()->fGroundPoint;
            LVector2 place = places[0];
            for (const LVector2& candidate : places)
                if (std::hypot(candidate.x - thing.x, candidate.y - thing.y) >
                    std::hypot(place.x - thing.x, place.y - thing.y))
                    place = candidate;
            const int moment = kMoments[(pair / 3) % (sizeof(kMoments) / sizeof(kMoments[0]))];
            const bool run = (pair / 3) % 4 == 3;
            const framelengths::Pattern& pattern = patterns[(pair * 5) % patterns.size()];
            const float facing = 90.0f * float(pair % 4) + 30.0f;
            const LVector2 cursorAt(second->GetActionCursorPosition()->x,
                                    std::min(second->GetActionCursorPosition()->y, 300.0f));
            const std::string what = at.scene + " " + at.viewpoint + " " + ids[a] + " then " + ids[b] + " after " +
                                     std::to_string(moment) + " ms" + (run ? " by double click" : "") + ", " +
                                     pattern.name;

            Stand(place, facing);
            Cursor()->SetDefaultCursor(0);
            MoveTo(5.0f, 595.0f);
            Press(firstAt.x, firstAt.y);
            size_t f = 0;
            for (int waited = 0; waited < moment; ++f) {
                Frame(pattern.At(f));
                waited += pattern.At(f);
            }
            QZMultiCursor* cursor = QZMultiCursor::GetExisting();
            if (cursor != nullptr && cursor->IsLocalVisible()) {
                // The first thing answered before the second click came: its
                // cursor is closed and the pair is done.
                Press(400.0f, 5.0f);
                EXPECT_TRUE(FramesUntil([] { return Settled(); })) << what;
                continue;
            }
            if (run)
                DoubleClick(secondAt.x, secondAt.y);
            else
                Press(secondAt.x, secondAt.y);
            const float start = Clock();
            bool answered = false;
            bool wrong = false;
            for (; !answered && !wrong && Clock() - start < kPatience; ++f) {
                Frame(pattern.At(f));
                cursor = QZMultiCursor::GetExisting();
                if (cursor == nullptr || !cursor->IsLocalVisible())
                    continue;
                wrong = cursor->GetListener() != second;
                answered = cursor->IsOpen();
            }
            ++played;
            if (std::getenv("VEXA_REACH_TRACE") != nullptr)
                std::printf("%s: %s after %.2f s\n", what.c_str(),
                            answered ? "answered" : (wrong ? "WRONG" : "NOTHING"), Clock() - start);
            EXPECT_FALSE(wrong) << what << ": another thing's action cursor opened";
            EXPECT_TRUE(answered || wrong) << what << ": no cursor after " << kPatience << " s";
            if (answered) {
                const LVector2 shown = cursor->GetLocalPosition();
                EXPECT_TRUE(shown.x == cursorAt.x && shown.y == cursorAt.y) << what;
                const QZObjectOfInterest* interest = second->GetObjectOfInterest();
                const LVector3 now = QZNavigation::Get()->GetNavigation()->GetPosition();
                EXPECT_LE(std::hypot(now.x - interest->fGroundPoint.x, now.y - interest->fGroundPoint.y),
                          std::max(interest->fRadius, 5.0f))
                    << what;
            }
            Press(400.0f, 5.0f);
            EXPECT_TRUE(FramesUntil([] { return Settled(); })) << what << ": the scene takes no input again";
        }
    }
    EXPECT_GE(played, 0);
}

// A close-up or a puzzle opened from a thing's action cursor and left by its
// BACK button leaves no action cursor open or drawn, and the very next click
// on a thing opens that thing's cursor. Every thing of the viewpoint whose
// action opens one (and that takes clicks at the start of a case) is played,
// a third of them in each round.
TEST_P(ReachTest, TheClickAfterACloseUpOrAPuzzleActsAtOnce)
{
    const Viewpoint& at = GetParam();
    const std::vector<Opener> openers = Openers(at.scene, at.viewpoint);
    // The puzzles wait for their states, as the game makes them at start.
    if (!openers.empty())
        QZApp::MakePuzzles();
    int played = 0;
    for (size_t n = 0; n < openers.size(); ++n) {
        if (int(n % 3) != at.round)
            continue;
        const Opener& opener = openers[n];
        const std::string what = at.scene + " " + at.viewpoint + " " + opener.id + " action " +
                                 std::to_string(opener.action);
        ASSERT_NO_FATAL_FAILURE(Load());
        QZHotspot* hotspot = sceneplaces::Hotspot(opener.id.c_str());
        LVector2 point;
        if (hotspot == nullptr || !hotspot->IsEnabled() || !PointOf(hotspot, point))
            continue;
        Cursor()->SetDefaultCursor(0);
        Press(point.x, point.y);
        ASSERT_TRUE(FramesUntil([&] {
            QZMultiCursor* cursor = QZMultiCursor::GetExisting();
            return cursor != nullptr && cursor->IsOpen() && cursor->GetListener() == hotspot;
        })) << what << ": no action cursor";
        LButton* button = QZMultiCursor::Get()->GetButton(opener.action);
        LVector2 buttonAt;
        if (!button->IsButtonEnabled() || !PointOver(button, buttonAt)) {
            Press(400.0f, 5.0f);
            continue;
        }
        Press(buttonAt.x, buttonAt.y);
        QZScreenManager* screens = QZScreenManager::Get();
        // A screen over the scene, or an overlay (the name plate's) with its
        // own back button.
        ASSERT_TRUE(FramesUntil([&] {
            return screens->IsIdle() && (screens->GetTopScreen() != Scene() || BackButton() != nullptr);
        }, 20000)) << what << ": nothing opened";
        LButton* back = BackButton();
        LVector2 backAt;
        ASSERT_TRUE(back != nullptr && PointOver(back, backAt)) << what << ": no back button";
        Press(backAt.x, backAt.y);
        ASSERT_TRUE(FramesUntil(
            [&] {
                return Scene() != nullptr && screens->GetTopScreen() == Scene() && screens->IsIdle() &&
                       Scene()->IsInputEnabled() && QZScreenFader::Get()->IsClear() && BackButton() == nullptr;
            },
            20000))
            << what << ": the scene takes no input again";
        ++played;
        QZMultiCursor* cursor = QZMultiCursor::GetExisting();
        EXPECT_FALSE(cursor != nullptr && (cursor->IsOpen() || cursor->IsLocalVisible()))
            << what << ": an action cursor is left over the scene";

        // A close-up that calls a witness when it is left (the ledger, the
        // harbour master) starts the talk 0.5 s later instead, with no
        // action cursor: there is no next click.
        const QZInterviewManager* interviews = QZInterviewManager::GetExisting();
        bool talk = false;
        for (int t = 0; t < 3000 && (t < 700 || talk); t += 20) {
            Frame(20);
            talk = interviews != nullptr && interviews->GetCurrentInterview() != nullptr;
            QZMultiCursor* shown = QZMultiCursor::GetExisting();
            if (shown != nullptr && shown->IsLocalVisible()) {
                ADD_FAILURE() << what << ": an action cursor opens " << t << " ms after the close-up";
                break;
            }
        }
        if (talk)
            continue;
        // The next click, on another thing that opens a cursor.
        QZHotspot* next = nullptr;
        for (int i = 0; i < Scene()->GetHotspots()->GetCount() && next == nullptr; ++i) {
            auto* other = static_cast<QZHotspot*>((*Scene()->GetHotspots())[i]);
            LVector2 otherAt;
            if (other != hotspot && other->IsEnabled() && other->GetBoundary() != nullptr &&
                (other->GetKind() == QZHotspot::kGeneral || other->GetKind() == QZHotspot::kInterview) &&
                PointOf(other, otherAt))
                next = other;
        }
        if (next == nullptr)
            continue;
        PointOf(next, point);
        Press(point.x, point.y);
        EXPECT_TRUE(FramesUntil([&] {
            QZMultiCursor* open = QZMultiCursor::GetExisting();
            return open != nullptr && open->IsOpen() && open->GetListener() == next;
        })) << what << ": the next click, on " << Narrow(next->GetId()) << ", is not answered";
        Press(400.0f, 5.0f);
        EXPECT_TRUE(FramesUntil([] { return Settled(); })) << what;
    }
    if (std::getenv("VEXA_REACH_TRACE") != nullptr)
        std::printf("%s %s round %d: %d close-ups and puzzles left\n", at.scene.c_str(), at.viewpoint.c_str(),
                    at.round, played);
}

// Every person a viewpoint shows stands in a hole of the floor, with
// waypoints round it: a walk between two places of the viewpoint whose
// straight line passes her goes round her, the detective's feet keeping two
// figures' reach (2 x 27.6) from hers and from every other person's on every
// frame, and arrives; a floor click on her spot (the picker walks to the
// floor point it hits) walks him to the edge of her hole, outside her
// figure, where he stops. Played once per viewpoint, on 20 ms frames.
TEST_P(ReachTest, AWalkPastAPersonKeepsClearOfHerFigure)
{
    const Viewpoint& at = GetParam();
    if (at.round != 0)
        GTEST_SKIP() << "once per viewpoint";
    ASSERT_NO_FATAL_FAILURE(Load());
    std::vector<LVector2> people;
    for (int i = 0; i < Scene()->GetNPCCount(); ++i) {
        QZCharacter* person = Scene()->GetNPC(i);
        if (person != nullptr && person != Scene()->GetPlayer() && person->IsCharacterActive())
            people.emplace_back(person->GetPosition().x, person->GetPosition().z);
    }
    if (people.empty())
        GTEST_SKIP() << "nobody stands here";
    constexpr float kApart = 55.0f;
    QZNavigation* controller = QZNavigation::Get();
    auto clearance = [&]() {
        const LVector3& now = controller->GetNavigation()->GetPosition();
        float nearest = 1e9f;
        for (const LVector2& feet : people)
            nearest = std::min(nearest, std::hypot(now.x - feet.x, now.y - feet.y));
        return nearest;
    };
    // Walks from a place to a point: the nearest the detective came to a
    // person, and whether he stopped within the time.
    auto walk = [&](const LVector2& aFrom, const LVector2& aTo, float& aNearest) {
        Stand(aFrom, 0.0f);
        EXPECT_TRUE(controller->Walk(aTo, true, 1, true));
        aNearest = clearance();
        for (int t = 0; t < 40000; t += 20) {
            Frame(20);
            aNearest = std::min(aNearest, clearance());
            if (controller->GetSteering()->GetGait() == 0 && !Scene()->GetPlayer()->IsTurning())
                return true;
        }
        return false;
    };
    auto name = [](const LVector2& aPoint) {
        return "(" + std::to_string(int(aPoint.x)) + ", " + std::to_string(int(aPoint.y)) + ")";
    };
    const std::vector<LVector2> places = Places();
    int passed = 0;
    for (const LVector2& feet : people) {
        for (size_t a = 0; a < places.size(); ++a) {
            for (size_t b = 0; b < places.size(); ++b) {
                const LVector2 from = places[a], to = places[b];
                const LVector2 line = to - from;
                const float length2 = line.x * line.x + line.y * line.y;
                if (a == b || length2 < 1.0f)
                    continue;
                const float t = std::clamp(((feet.x - from.x) * line.x + (feet.y - from.y) * line.y) / length2, 0.0f,
                                           1.0f);
                if (std::hypot(from.x + t * line.x - feet.x, from.y + t * line.y - feet.y) >= kApart)
                    continue; // a straight walk that keeps clear anyway
                const std::string what = at.scene + " " + at.viewpoint + ": from " + name(from) + " to " + name(to) +
                                         " past " + name(feet);
                float nearest = 0.0f;
                EXPECT_TRUE(walk(from, to, nearest)) << what << ": he never stops";
                EXPECT_GE(nearest, kApart) << what;
                const LVector3& now = controller->GetNavigation()->GetPosition();
                EXPECT_LT(std::hypot(now.x - to.x, now.y - to.y), 5.0f) << what << ": he stops short";
                ++passed;
            }
        }
        // A floor click on her spot, and beside it, from the place farthest
        // from her and the nearest.
        LVector2 farthest = places.front(), nearestPlace = places.front();
        for (const LVector2& place : places) {
            const float d = std::hypot(place.x - feet.x, place.y - feet.y);
            if (d > std::hypot(farthest.x - feet.x, farthest.y - feet.y))
                farthest = place;
            if (d < std::hypot(nearestPlace.x - feet.x, nearestPlace.y - feet.y))
                nearestPlace = place;
        }
        for (const LVector2& from : {farthest, nearestPlace}) {
            for (const LVector2& offset : {LVector2(0.0f, 0.0f), LVector2(20.0f, -10.0f), LVector2(-15.0f, 25.0f)}) {
                const LVector2 spot(feet.x + offset.x, feet.y + offset.y);
                const std::string what = at.scene + " " + at.viewpoint + ": a click on " + name(spot) + " from " +
                                         name(from);
                float nearest = 0.0f;
                EXPECT_TRUE(walk(from, spot, nearest)) << what << ": he never stops";
                EXPECT_GE(nearest, kApart) << what;
                EXPECT_GE(clearance(), kApart) << what;
            }
        }
    }
    if (std::getenv("VEXA_REACH_TRACE") != nullptr)
        std::printf("%s %s: %d walks past a person\n", at.scene.c_str(), at.viewpoint.c_str(), passed);
}

INSTANTIATE_TEST_SUITE_P(Sample, ReachTest, ::testing::ValuesIn(SampleViewpoints()), TestName);

} // namespace VEXA_FILE_NAMESPACE
