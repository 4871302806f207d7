// The painting puzzle in the program on the sample data: the handle that
// follows the pointer, seated by a hole's click and turned about its pivot,
// the two solving holes and their angles, the cut scene into the secret
// apartment's close-up, the item handed out by "sta_1cs03" and the back
// button that always returns to the current scene.
#include "PuzzleBench.h"
#include "ScenePlaces.h"
#include "TestText.h"

#include "Doubles.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Sound/LISoundPlayer.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "puzzles/painting/QZPaintingPuzzle.h"
#include "scene/QZCloseUp.h"
#include "scene/QZScene.h"
#include "state/LState.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZSubtitle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_paintingpuzzle_active";
// Colours and places of the sample's painting data.
constexpr uint32_t kKnob = 0xE03030;
constexpr uint32_t kCanvas = 0x6A8C5A;
constexpr float kBackX = 760.0f;
constexpr float kBackY = 40.0f;
// Hole n of 12 lies at (160 + 140 * ((n - 1) % 4), 150 + 120 * ((n - 1) / 4)), 30 x 30.
LVector2 HoleCentre(int aHole)
{
    return LVector2(160.0f + 140.0f * ((aHole - 1) % 4) + 15.0f, 150.0f + 120.0f * ((aHole - 1) / 4) + 15.0f);
}

class PaintingTest : public PuzzleBench
{
protected:
    static QZPaintingPuzzle* Puzzle() { return QZPaintingPuzzle::Get(); }
    static LSprite* Handle() { return Puzzle()->GetHandle(); }
    // Opens the puzzle with its first-open line played before.
    void OpenPainting()
    {
        const LString event(u"evt_paintingpuzzle_initvo");
        if (!LEventManager::Get()->IsEventSet(event))
            LEventManager::Get()->AddEvent(event, 0, false);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
    }
    // The pointer passes over the painting between holes, as a hand moves it.
    void Seat(int aHole)
    {
        const LVector2 at = HoleCentre(aHole);
        MoveTo(at.x + 60.0f, at.y + 60.0f);
        Click(at.x, at.y);
        ASSERT_TRUE(Puzzle()->IsRotating());
        ASSERT_EQ(Narrow(Puzzle()->GetCurrentHole()), "painting_buttons.hole" + std::to_string(aHole));
    }
    static std::string StateText(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        if (state == nullptr || state->GetType() != LIState::TYPE_STRING)
            return "<none>";
        return Narrow(*static_cast<const LString*>(state->GetValue()));
    }
    static bool BoolState(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN && *static_cast<bool*>(state->GetValue());
    }
    // Scene-graph nodes of the scene left behind were never registered for
    // saving and say so when they go.
    std::vector<std::string> FailuresButNodes() const
    {
        std::vector<std::string> found;
        for (const std::string& line : Failures())
            if (line.find("RemoveRestorable failure. Not found.") == std::string::npos)
                found.push_back(line);
        return found;
    }
    static int Held(const std::string& aItem) { return doubles::Held(aItem); }
};

TEST_F(PaintingTest, HoleSixTurnedOpensThePaintingIntoTheBedroomCloseUp)
{
    // A case is under way: the cut scene goes on to its target scene.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    OpenPainting();
    // Unseated, the handle's pivot follows the pointer.
    MoveTo(600.0f, 500.0f);
    EXPECT_EQ(Handle()->GetLocalPosition().x, 600.0f);
    EXPECT_EQ(Pixel(590, 500), kKnob);

    Seat(6);
    const LVector2 hole = Puzzle()->GetRoot()->GetMember(LString(u"painting_buttons.hole6"))->GetGlobalPosition();
    EXPECT_EQ(Handle()->GetLocalPosition().x, hole.x + 7.0f);
    EXPECT_EQ(Handle()->GetLocalPosition().y, hole.y + 11.0f);
    EXPECT_EQ(Pixel(int(hole.x) + 7, int(hole.y) + 11), kKnob);
    EXPECT_EQ(Handle()->GetLocalRotation(), 0.0f);

    // Turned: 130 degrees off the pointer's direction from the anchor.
    const LVector2 anchor = LMouse::Get()->GetPosition();
    MoveTo(anchor.x + 100.0f, anchor.y);
    EXPECT_FLOAT_EQ(Handle()->GetLocalRotation(), 130.0f);
    MoveTo(anchor.x, anchor.y - 100.0f);
    EXPECT_FLOAT_EQ(Handle()->GetLocalRotation(), 220.0f);
    MoveTo(anchor.x - 64.0f, anchor.y + 77.0f);
    EXPECT_NEAR(Handle()->GetLocalRotation(), 0.27f, 0.01f);
    Press();

    EXPECT_TRUE(Puzzle()->IsSolved());
    EXPECT_EQ(StateText(u"sta_1cs09"), "solved");
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case01/quellardsecretapt");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_bedroom");
    const LVectorString& changes = player->GetStateChanges();
    ASSERT_EQ(changes.GetCount(), 3);
    EXPECT_EQ(Narrow(changes[0]), "sta_cu_1cs08_visible");
    EXPECT_EQ(Narrow(changes[1]), "boolean");
    EXPECT_EQ(Narrow(changes[2]), "true");
    EXPECT_TRUE(player->GetStayBlack());
    Release();
    ASSERT_TRUE(FramesUntil([player] { return Top() == player && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Narrow(player->GetPlaying()), "Painting_Opening.bik");
    EXPECT_FALSE(BoolState(kState));

    // The movie ends in the bedroom's close-up, faded in once.
    ASSERT_TRUE(FramesUntil([] {
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        return scene != nullptr && scene->GetSceneId() == LString(u"case01/quellardsecretapt") &&
               dynamic_cast<QZCloseUp*>(Top()) != nullptr && !QZScreenManager::Get()->IsBusy() &&
               QZScreenFader::Get()->IsClear();
    }));
    EXPECT_EQ(Narrow(static_cast<QZCloseUp*>(Top())->GetId()), "cu_1cs08");
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    EXPECT_EQ(Pixel(400, 300), sceneplaces::PicturePixel(u"//scenes/case01/quellardsecretapt/cu_1cs08_bg.tga", 400, 300));

    // Solved, the puzzle no longer opens.
    SetState(kState, true);
    Settle();
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(Puzzle()), -1);
    EXPECT_THAT(FailuresButNodes(), ::testing::IsEmpty());
}

struct Angle {
    int hole;
    float degrees;
};

class PaintingAngleTest : public PaintingTest, public ::testing::WithParamInterface<Angle>
{
};

TEST_P(PaintingAngleTest, JustInsideFiveDegreesSolves)
{
    OpenPainting();
    Seat(GetParam().hole);
    Handle()->SetRotation(GetParam().degrees);
    Press();
    EXPECT_TRUE(Puzzle()->IsSolved());
    EXPECT_EQ(StateText(u"sta_1cs09"), "solved");
    Release();
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Holes, PaintingAngleTest,
                         ::testing::Values(Angle{6, 4.99f}, Angle{6, -4.99f}, Angle{11, 175.01f}, Angle{11, 184.99f}));

TEST_F(PaintingTest, OtherAnglesAndHolesDoNotSolve)
{
    OpenPainting();
    const Angle misses[] = {{6, 5.0f}, {6, -5.0f}, {6, 360.0f}, {6, 180.0f}, {11, 185.0f},
                            {11, 175.0f}, {11, 0.0f}, {11, -180.0f}, {1, 0.0f}, {12, 180.0f}};
    for (const Angle& miss : misses) {
        Seat(miss.hole);
        Handle()->SetRotation(miss.degrees);
        Press();
        Release();
        EXPECT_FALSE(Puzzle()->IsSolved()) << miss.hole << " at " << miss.degrees;
        // Released over the hole, the handle stays seated.
        EXPECT_TRUE(Puzzle()->IsRotating()) << miss.hole << " at " << miss.degrees;
    }
    EXPECT_EQ(StateText(u"sta_1cs09"), "<none>");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PaintingTest, ReleaseOffTheButtonsUnseatsAndTheSameHoleKeepsItsAnchor)
{
    OpenPainting();
    Seat(6);
    const LVector2 centre = HoleCentre(6);
    // A second click on the same hole, 5 pixels further left, keeps the
    // first anchor: the pointer 100 to the right of it gives 130 degrees.
    Click(centre.x - 5.0f, centre.y);
    MoveTo(centre.x + 100.0f, centre.y);
    EXPECT_FLOAT_EQ(Handle()->GetLocalRotation(), 130.0f);
    // Another hole re-seats it.
    Seat(7);
    MoveTo(700.0f, 520.0f);
    EXPECT_NE(Handle()->GetLocalRotation(), 0.0f);
    Press();
    Release();
    EXPECT_FALSE(Puzzle()->IsRotating());
    EXPECT_EQ(Puzzle()->GetCurrentHole().GetLength(), 0);
    EXPECT_EQ(Handle()->GetLocalRotation(), 0.0f);
    MoveTo(650.0f, 500.0f);
    EXPECT_EQ(Handle()->GetLocalPosition().x, 650.0f);
    EXPECT_EQ(Handle()->GetLocalPosition().y, 500.0f);
    EXPECT_EQ(Pixel(640, 500), kKnob);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// One move straight from a hole onto the one beside it, registered before
// it (whose entered event comes before the left one): the pointer is over a
// button all the same, so the click there seats the handle in that hole and
// its release keeps it seated.
TEST_F(PaintingTest, AMoveFromHoleToHoleStaysOverAButton)
{
    OpenPainting();
    Seat(7);
    const LVector2 six = HoleCentre(6);
    MoveTo(six.x, six.y);
    Press();
    Release();
    EXPECT_TRUE(Puzzle()->IsRotating());
    EXPECT_EQ(Narrow(Puzzle()->GetCurrentHole()), "painting_buttons.hole6");
}

TEST_F(PaintingTest, OffStateHandsOutTheItemOpenOrNot)
{
    LStateManager* states = LStateManager::Get();
    states->SetState(LString(u"sta_1cs03"), LString(u"string"), LString(u"OFF"), true);
    states->SetState(LString(u"sta_1cs03"), LString(u"on"), true);
    EXPECT_EQ(Held("1cs03"), 0);
    states->SetState(LString(u"sta_1cs03"), LString(u"off"), true);
    EXPECT_EQ(Held("1cs03"), 1);
    OpenPainting();
    states->SetState(LString(u"sta_1cs03"), LString(u"on"), true);
    states->SetState(LString(u"sta_1cs03"), LString(u"off"), true);
    EXPECT_EQ(Held("1cs03"), 1); // held once, the inventory takes it once
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The back button goes back to the current scene whatever stands between,
// and takes the puzzle's line along: its voice stops and its subtitle
// leaves with the puzzle, so nothing of the painting speaks over the scene.
TEST_F(PaintingTest, BackButtonReturnsToTheSceneOverAnyStackAndTakesTheLineAlong)
{
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    // Two screens stand between the scene and the puzzle.
    class Cover : public QZScreen
    {
    public:
        void Deactivate() override {}
        void Exit() override {}
        void Enter() override {}
    } first, second;
    QZScreenManager::Get()->PushFade(&first);
    Settle();
    QZScreenManager::Get()->PushScreen(&second);
    QZOptions::Get()->SetSkill(1);
    Open(kState); // the first opening's case line starts
    ASSERT_EQ(Top(), Puzzle());
    LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(Narrow(voice->GetName()), "hintAudio");

    Click(kBackX, kBackY);
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 1);
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(&first), -1);
    // Exit set the state false without telling anyone; the line went with
    // the puzzle.
    EXPECT_FALSE(BoolState(kState));
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(QZSubtitle::Get()->IsShowing());
    EXPECT_TRUE(FramesUntil([] { return !QZSubtitle::Get()->IsShown(); }, 0.5f));

    // Closed, it opens again by its state.
    Open(kState);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PaintingTest, TheRiverbanksPaintingOpensThePuzzle)
{
    LEventManager::Get()->AddEvent(LString(u"evt_paintingpuzzle_initvo"), 0, false);
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("painting"));
    Settle();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("painting"));
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(400, 300), kCanvas);
}

} // namespace VEXA_FILE_NAMESPACE
