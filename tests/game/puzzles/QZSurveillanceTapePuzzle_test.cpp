// The surveillance tape puzzle in the program on the sample data: opened
// from the witness's interview, whose interface and mouse it holds while it
// is open; layers at their random start places, the arrows, a single layer
// snapping within the skill's tolerance, three layers tracking a tape, the
// sixth tape solving with its line, and what closing gives back.
#include "PuzzleBench.h"
#include "TestText.h"
#include "TextReading.h"

#include "Gdi/LFontManager.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "interview/QZInterviewMeter.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/surveillancetape/QZSurveillanceTapeControl.h"
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"
#include "ui/QZSubtitle.h"
#include "testing.h"

#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kState = u"sta_surveillancetapepuzzle_active";
constexpr const char* kSolvedEvent = "evt_surveillancetapespuzzle_solved";
constexpr const char* kLayout = "textures/puzzles/surveillance_tapes/layout.txt";
// The sample's pictures: the figure of a tape's second layer, read this far
// from the layer's top left (its picture lies inside a transparent margin);
// the indicator, the tracking dialog's face.
constexpr float kFigureX = 148.0f;
constexpr float kFigureY = 152.0f;
constexpr uint32_t kFigure = 0xE04040;
constexpr uint32_t kIndicator = 0xF0D030;
constexpr uint32_t kTracking = 0x30A040;
// A tracked tape's light on the strip, TRACKED_OFFSET right of and below
// its indicator place; the numbers' colour on the strip.
constexpr uint32_t kTrackedMark = 0x30C050;
constexpr int kMarkX = 28, kMarkY = 11;
constexpr uint32_t kNumber = 0xF0F0F0;
// The console around the picture, a LAYER button's released face, and the
// minimized PDA bar's back.
constexpr uint32_t kConsole = 0x282C34;
constexpr uint32_t kControlOff = 0x404048;
constexpr uint32_t kBar = 0x1E2846;
// Where the sample puts the arrows, the back button and the controls'
// buttons (the middle of a button b of the current tape at kControlX +
// kControlStep b, kControlY: one row above the picture).
constexpr float kLeftX = 200.0f, kRightX = 250.0f, kArrowY = 485.0f;
constexpr float kBackX = 62.0f, kBackY = 444.0f;
constexpr float kControlX = 294.0f, kControlY = 22.0f, kControlStep = 202.0f;
// A point of the picture area where drags start.
constexpr float kGripX = 450.0f, kGripY = 250.0f;

constexpr unsigned kLayerSeed = 57;

using Puzzle = QZSurveillanceTapePuzzle;

class SurveillanceTapeTest : public PuzzleBench
{
protected:
    static Puzzle* Tapes() { return Puzzle::Get(); }
    static bool IsSet(const char* apEvent) { return LEventManager::Get()->IsEventSet(LString(apEvent)); }
    static LVector2 At(int aLayer) { return Tapes()->GetLayer(Tapes()->GetCurrentTape(), aLayer)->GetGlobalPosition(); }
    static QZSurveillanceTapeControl* Control() { return Tapes()->GetControl(Tapes()->GetCurrentTape()); }
    static bool Listening(LMouseListener* apListener) { return LMouse::Get()->HasListener(apListener); }
    static std::string BarText()
    {
        auto* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : "<none>";
    }

    // The layers' start places are drawn from the generator, which other
    // parts of the program seed with the time: the tests seed it first.
    void OpenTapes(int aSkill = 0)
    {
        QZOptions::Get()->SetSkill(aSkill);
        compat::testing::HoldRandomSeed(kLayerSeed);
        Open(kState);
        ASSERT_EQ(Top(), Tapes());
    }
    // Selects the control's button b (or, pressed again, lets it go).
    void PressControl(int aButton) { Click(kControlX + kControlStep * aButton, kControlY); }
    // Drags the current tape's selected layer (or all three) so that
    // aLayer moves by the offset.
    void DragBy(float aX, float aY) { Drag(kGripX, kGripY, kGripX + aX, kGripY + aY); }
    // Selects aLayer and drags it to its reference layer plus the offset.
    void PutLayer(int aLayer, int aReference, float aX, float aY)
    {
        if (Control()->GetSelected() != aLayer)
            PressControl(aLayer);
        ASSERT_EQ(Control()->GetSelected(), aLayer);
        const LVector2 from = At(aLayer);
        const LVector2 to = At(aReference);
        DragBy(to.x - from.x + aX, to.y - from.y + aY);
    }
    // Tracks the current tape: layer 2 onto 3, then layer 1 onto 2.
    void Track()
    {
        PutLayer(1, 2, 3.0f, -4.0f);
        PutLayer(0, 1, -2.0f, 5.0f);
    }
    void ToTape(int aTape)
    {
        for (int i = 0; i < 6 && Tapes()->GetCurrentTape() != aTape; ++i)
            Click(kRightX, kArrowY);
        ASSERT_EQ(Tapes()->GetCurrentTape(), aTape);
    }
    // The puzzle opened by the witness's answer about the tapes.
    void OpenFromInterview(QZInterview* apInterview)
    {
        compat::testing::HoldRandomSeed(kLayerSeed);
        Answer(apInterview, u"t8", u"mode_conf");
        EXPECT_TRUE(FramesUntil([] { return Top() == Tapes() && !QZScreenManager::Get()->IsBusy(); }, 5.0f));
        Frames(2);
    }
    static void Forget(const char* apEvent)
    {
        LEvent* removed = nullptr;
        if (IsSet(apEvent) && LEventManager::Get()->RemoveEvent(LString(apEvent), &removed))
            delete removed;
    }
    // Removes from a layout text the entry aChild (its line with its
    // indentation, and the deeper lines under it) of the top-level list
    // aParent.
    static std::string Without(const std::string& aText, const std::string& aParent, const std::string& aChild)
    {
        std::istringstream in(aText);
        std::string out, line;
        bool inParent = false, skipping = false;
        const size_t depth = aChild.find_first_not_of('\t');
        while (std::getline(in, line)) {
            // The sample's files end their lines with CR LF.
        const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
        const size_t indent = line.find_first_not_of('\t');
            if (indent == 0)
                inParent = bare == aParent;
            if (skipping && indent > depth)
                continue;
            skipping = inParent && bare == aChild;
            if (!skipping)
                out += line + "\n";
        }
        return out;
    }
};

TEST_F(SurveillanceTapeTest, OpenedFromTheInterviewItHoldsItsInterfaceAndMouseAndGivesThemBack)
{
    QZScreen* scene = Top();
    QZInterview* interview = StartWitnessInterview();
    ASSERT_NE(interview, nullptr);
    // Closed by the back button, then by solving the sixth tape.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        // The answer may be given again.
        for (const char* played : {"int_riverbank_witness_t8_conf", "evt_witness_t8_done", "evt_witness_t8_viewed"})
            Forget(played);
        OpenFromInterview(interview);
        ASSERT_EQ(Top(), Tapes());
        LDisplayGroup* group = interview->GetInterfaceGroup();
        EXPECT_EQ(group->GetId(), LString(u"interviewgroup"));
        EXPECT_FALSE(group->IsLocalActive());
        EXPECT_FALSE(Listening(interview->GetMouseListener()));
        EXPECT_EQ(Tapes()->GetRoot()->GetId(), LString(u"surveillance_tapes"));
        EXPECT_EQ(Tapes()->GetCurrentTape(), 0);
        if (way == 0) {
            Click(kBackX, kBackY);
        } else {
            ToTape(5);
            Track();
            EXPECT_TRUE(IsSet(kSolvedEvent));
            ASSERT_NE(Tapes()->GetVoicePlayer(), nullptr);
            EXPECT_EQ(Narrow(Tapes()->GetVoicePlayer()->GetName()), "solvedAudio");
            EXPECT_EQ(BarText(), "Camera six. There he is, on the night of the murder.");
            // The line's end closes the puzzle.
            EXPECT_EQ(Top(), Tapes());
            ASSERT_TRUE(FramesUntil([] { return Tapes()->GetVoicePlayer() == nullptr; }, 4.0f));
        }
        Settle();
        EXPECT_EQ(Top(), scene);
        EXPECT_TRUE(group->IsLocalActive());
        EXPECT_TRUE(Listening(interview->GetMouseListener()));
        EXPECT_TRUE(interview->IsRunning());
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The interview hid the minimized PDA bar; the tapes it opens leave it so,
// whether the talk goes on under them or their answer was the talk's last,
// and the talk waits under them. The bar comes back once the talk has
// ended over the scene.
class TapesOverTheTalkTest : public SurveillanceTapeTest
{
protected:
    // A point of the bar's back at its home, left of the picture area.
    static constexpr int kBarX = 110, kBarY = 65;

    // Opens the tapes by the witness's answer and follows them for 4 s: the
    // bar stays off all the while, drawn nowhere, and the talk goes on under
    // them.
    void OpenByTheAnswer(QZInterview* apInterview)
    {
        QZPDAMinimized* bar = QZPDAMinimized::Get();
        EXPECT_FALSE(bar->IsVisible());
        compat::testing::HoldRandomSeed(kLayerSeed);
        Answer(apInterview, u"t8", u"mode_conf");
        ASSERT_TRUE(FramesUntil([] { return Top() == Tapes() && Tapes()->GetRoot() != nullptr; }, 5.0f));
        for (int i = 0; i < 200; ++i) {
            ASSERT_FALSE(bar->IsVisible()) << i;
            Frame();
        }
        ASSERT_TRUE(apInterview->IsRunning());
        Settle();
        ASSERT_EQ(Top(), Tapes());
        EXPECT_FALSE(bar->IsVisible());
        EXPECT_EQ(bar->GetGroup()->GetGroup(), nullptr);
        EXPECT_EQ(Pixel(kBarX, kBarY), kConsole);
    }
};

TEST_F(TapesOverTheTalkTest, TheTalkGoingOnTheBarComesBackAtItsEnd)
{
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    ASSERT_TRUE(bar->IsVisible());
    // The scene's picture brightens from black as it comes in.
    ASSERT_TRUE(FramesUntil([this] { return Pixel(kBarX, kBarY) == kBar; }, 3.0f));
    QZScreen* scene = Top();
    QZInterview* interview = StartWitnessInterview();
    ASSERT_NE(interview, nullptr);
    OpenByTheAnswer(interview);

    // The LAYER buttons lie above the subtitle strip: a line shown there
    // leaves them as drawn, and they take clicks.
    QZSubtitle* subtitle = QZSubtitle::Get();
    subtitle->SetText(LString(u"Line them up yourself."), LFontManager::Get()->GetFont(LString(u"TW_CEN_MT16")));
    subtitle->SetPosition(0.0f, 500.0f);
    subtitle->Show();
    ASSERT_TRUE(FramesUntil([subtitle] { return subtitle->IsShown(); }, 2.0f));
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const LVector2 at = Control()->GetOff(b)->GetGlobalPosition();
        EXPECT_LT(at.y + 20.0f, 500.0f);
        EXPECT_EQ(Pixel(int(at.x) + 6, int(at.y) + 10), kControlOff);
    }
    subtitle->Hide();
    PressControl(2);
    EXPECT_EQ(Control()->GetSelected(), 2);

    // Back over the scene, the talk goes on without the bar.
    Click(kBackX, kBackY);
    Settle();
    ASSERT_EQ(Top(), scene);
    ASSERT_TRUE(interview->IsRunning());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_NE(Pixel(kBarX, kBarY), kBar);

    // Leaving the talk brings the bar back.
    interview->OnButtonEvent(LString(u"btn_exit"), 4);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning(); }, 10.0f));
    EXPECT_TRUE(bar->IsVisible());
    Settle();
    EXPECT_EQ(Pixel(kBarX, kBarY), kBar);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// Every other topic is done: the tapes' good answer fills the meter. Under
// the tapes the meter waits and the talk goes on; once they close (BACK
// here, a solve likewise) the player sees the meter fill and blink and
// hears the goodbye over the scene, and the bar comes back after it.
TEST_F(TapesOverTheTalkTest, TheirAnswerCompletingTheTalkItEndsOverTheSceneWithTheMeterAndTheGoodbye)
{
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    ASSERT_TRUE(FramesUntil([this] { return Pixel(kBarX, kBarY) == kBar; }, 3.0f));
    QZScreen* scene = Top();
    for (const char* done : {"evt_witness_bargain_solved", "evt_witness_rope_seen", "evt_witness_t1_done",
                             "evt_witness_t2_done", "evt_witness_t3_done", "evt_witness_t4_done",
                             "evt_witness_t5_done", "evt_witness_t6_done", "evt_witness_t7_done",
                             "evt_witness_t9_done"})
        LEventManager::Get()->AddEvent(LString(done), 0, false);
    QZInterview* interview = StartWitnessInterview();
    ASSERT_NE(interview, nullptr);
    OpenByTheAnswer(interview);
    QZInterviewMeter* meter = interview->GetMeter();
    EXPECT_EQ(meter->GetGoodTarget(), 100.0f);
    EXPECT_LT(meter->GetGoodValue(), 100.0f);
    EXPECT_NE(BarText(), "Thanks for your time.");
    PressControl(0);
    EXPECT_EQ(Control()->GetSelected(), 0);

    Click(kBackX, kBackY);
    Settle();
    ASSERT_EQ(Top(), scene);
    EXPECT_TRUE(interview->IsRunning());
    EXPECT_TRUE(interview->GetInterfaceGroup()->IsLocalActive());
    ASSERT_TRUE(FramesUntil([meter] { return meter->IsBlinking(); }, 5.0f));
    EXPECT_EQ(meter->GetGoodValue(), 100.0f);
    ASSERT_TRUE(FramesUntil([] { return BarText() == "Thanks for your time."; }, 6.0f));
    EXPECT_EQ(Top(), scene);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning(); }, 6.0f));
    EXPECT_TRUE(IsSet("evt_interviewint_riverbank_witness_complete"));
    EXPECT_TRUE(bar->IsVisible());
    Settle();
    EXPECT_EQ(Pixel(kBarX, kBarY), kBar);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ClosingGivesBackOnlyAnInterviewTakenThatStillRuns)
{
    QZScreen* scene = Top();
    QZInterview* interview = StartWitnessInterview();
    ASSERT_NE(interview, nullptr);
    LDisplayGroup* group = interview->GetInterfaceGroup();

    // Taken from a running interview that ends while the puzzle is open.
    OpenTapes();
    EXPECT_FALSE(group->IsLocalActive());
    interview->End(true);
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsRunning(); }, 5.0f));
    Click(kBackX, kBackY);
    Settle();
    ASSERT_EQ(Top(), scene);
    EXPECT_FALSE(group->IsLocalActive());
    EXPECT_FALSE(Listening(interview->GetMouseListener()));

    // Opened after the interview ended, which stays the manager's current
    // one: nothing is taken, nothing given.
    ASSERT_EQ(QZInterviewManager::Get()->GetCurrentInterview(), interview);
    OpenTapes();
    SetState(kState, false);
    Settle();
    ASSERT_EQ(Top(), scene);
    EXPECT_FALSE(group->IsLocalActive());
    EXPECT_FALSE(Listening(interview->GetMouseListener()));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, LayersStartAtWholeRandomPlacesAndOnlyTheFirstTapeShows)
{
    OpenTapes(1);
    // The places, x then y for each layer of each tape in turn, are a run of
    // the generator's values after the seed (the frames up to the opening
    // draw some of their own first).
    std::vector<float> places;
    for (int t = 0; t < Puzzle::kTapes; ++t) {
        for (int k = 0; k < Puzzle::kLayers; ++k) {
            LSprite* layer = Tapes()->GetLayer(t, k);
            ASSERT_NE(layer, nullptr);
            const LVector2 at = layer->GetGlobalPosition();
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_TRUE(at.x >= 100.0f && at.x <= 299.0f && at.y >= 0.0f && at.y <= 199.0f) << at.x << ", " << at.y;
            places.push_back(at.x - 100.0f);
            places.push_back(at.y);
            EXPECT_EQ(layer->IsVisible(), t == 0);
        }
    }
    compat::testing::HoldRandomSeed(kLayerSeed);
    std::vector<float> drawn;
    for (int i = 0; i < 2000; ++i)
        drawn.push_back(float(rand() % 200));
    EXPECT_NE(std::search(drawn.begin(), drawn.end(), places.begin(), places.end()), drawn.end());
    EXPECT_FALSE(Tapes()->GetTrackingDialog()->IsVisible());
    EXPECT_EQ(Tapes()->GetSnapTolerance(), 10.0f);
    // The figure of tape 1 shows where its second layer lies.
    const LVector2 figure = At(1);
    EXPECT_EQ(Pixel(int(figure.x + kFigureX), int(figure.y + kFigureY)), kFigure);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ArrowsWrapAroundWithTheIndicatorAndTheControls)
{
    OpenTapes();
    const struct {
        float x;
        int tape;
    } steps[] = {{kLeftX, 5}, {kRightX, 0}, {kRightX, 1}, {kLeftX, 0}};
    for (const auto& step : steps) {
        const int before = Tapes()->GetCurrentTape();
        Click(step.x, kArrowY);
        const int tape = Tapes()->GetCurrentTape();
        ASSERT_EQ(tape, step.tape);
        SCOPED_TRACE(tape);
        const LVector2 indicator = Tapes()->GetIndicator()->GetGlobalPosition();
        EXPECT_EQ(indicator.x, Puzzle::kIndicatorX[tape]);
        EXPECT_EQ(indicator.y, Puzzle::kIndicatorY);
        // A yellow frame round the tape's number.
        EXPECT_EQ(Pixel(int(indicator.x) + 1, int(indicator.y) + 11), kIndicator);
        EXPECT_NE(Pixel(int(Puzzle::kIndicatorX[before]) + 1, int(indicator.y) + 11), kIndicator);
        EXPECT_TRUE(Tapes()->GetLayer(tape, 0)->IsVisible());
        EXPECT_FALSE(Tapes()->GetLayer(before, 0)->IsVisible());
        EXPECT_TRUE(Listening(Tapes()->GetControl(tape)));
        EXPECT_FALSE(Listening(Tapes()->GetControl(before)));
        EXPECT_FALSE(Tapes()->GetControl(before)->GetGroup()->IsVisible());
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ControlButtonsSelectOneLayerAndPressesOutsideThePictureStartNoDrag)
{
    OpenTapes();
    PressControl(1);
    EXPECT_EQ(Control()->GetSelected(), 1);
    EXPECT_TRUE(Control()->GetOn(1)->IsVisible());
    EXPECT_FALSE(Control()->GetOff(1)->IsVisible());
    PressControl(2);
    EXPECT_EQ(Control()->GetSelected(), 2);
    EXPECT_FALSE(Control()->GetOn(1)->IsVisible());
    PressControl(2);
    EXPECT_EQ(Control()->GetSelected(), -1);
    EXPECT_TRUE(Control()->GetOff(2)->IsVisible());

    // A press just outside the picture area drags nothing; on its edge it does.
    PressControl(0);
    const LVector2 before = At(0);
    Drag(123.0f, 300.0f, 163.0f, 300.0f);
    Drag(300.0f, 471.0f, 300.0f, 431.0f);
    EXPECT_EQ(At(0).x, before.x);
    EXPECT_EQ(At(0).y, before.y);
    Drag(124.0f, 300.0f, 164.0f, 290.0f);
    EXPECT_EQ(At(0).x, before.x + 40.0f);
    EXPECT_EQ(At(0).y, before.y - 10.0f);
    EXPECT_FALSE(Tapes()->IsDragging());

    // Without a selection the three move together and never snap.
    PressControl(0);
    const LVector2 others[] = {At(1), At(2)};
    DragBy(-7.0f, 9.0f);
    EXPECT_EQ(At(1).x, others[0].x - 7.0f);
    EXPECT_EQ(At(2).y, others[1].y + 9.0f);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ASingleLayerSnapsWithinTheToleranceOnTheEasySkill)
{
    OpenTapes(0);
    EXPECT_EQ(Tapes()->GetSnapTolerance(), 20.0f);
    const struct {
        float x, y;
        bool snaps;
    } cases[] = {{20, 0, true}, {0, -20, true}, {-20, 20, true}, {21, 0, false}, {0, 21, false}, {-21, -3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        PutLayer(1, 2, c.x, c.y);
        const LVector2 moved = At(1);
        const LVector2 reference = At(2);
        EXPECT_EQ(moved.x, reference.x + (c.snaps ? 0.0f : c.x));
        EXPECT_EQ(moved.y, reference.y + (c.snaps ? 0.0f : c.y));
        EXPECT_EQ(Pixel(int(moved.x + kFigureX), int(moved.y + kFigureY)), kFigure);
        // Two layers on one spot do not track the tape.
        EXPECT_FALSE(Tapes()->IsTracked(0));
        // Away again for the next case.
        DragBy(60.0f, 0.0f);
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ThreeLayersOnOneSpotLockTheControlAndShowTheTrackingDialog)
{
    OpenTapes(0);
    // The third layer snaps against the second.
    PutLayer(2, 1, 4.0f, 4.0f);
    EXPECT_EQ(At(2).x, At(1).x);
    PutLayer(0, 1, -5.0f, 0.0f);
    EXPECT_TRUE(Tapes()->IsTracked(0));
    EXPECT_TRUE(Control()->IsLocked());
    EXPECT_EQ(Control()->GetSelected(), -1);
    EXPECT_TRUE(Tapes()->GetTrackingDialog()->IsVisible());
    EXPECT_EQ(Pixel(563, 423), kTracking);
    // The strip marks the tape done.
    EXPECT_EQ(Pixel(int(Puzzle::kIndicatorX[0]) + kMarkX, int(Puzzle::kIndicatorY) + kMarkY), kTrackedMark);
    EXPECT_NE(Pixel(int(Puzzle::kIndicatorX[1]) + kMarkX, int(Puzzle::kIndicatorY) + kMarkY), kTrackedMark);
    EXPECT_FALSE(IsSet(kSolvedEvent));

    // A locked control ignores its buttons: the three layers move together.
    PressControl(1);
    EXPECT_EQ(Control()->GetSelected(), -1);
    const LVector2 before = At(1);
    DragBy(12.0f, -6.0f);
    EXPECT_EQ(At(0).x, before.x + 12.0f);
    EXPECT_EQ(At(2).y, before.y - 6.0f);

    // Another tape hides the dialog, not the mark; coming back shows it
    // again.
    Click(kRightX, kArrowY);
    EXPECT_FALSE(Tapes()->GetTrackingDialog()->IsVisible());
    EXPECT_NE(Pixel(563, 423), kTracking);
    EXPECT_EQ(Pixel(int(Puzzle::kIndicatorX[0]) + kMarkX, int(Puzzle::kIndicatorY) + kMarkY), kTrackedMark);
    Click(kLeftX, kArrowY);
    EXPECT_TRUE(Tapes()->GetTrackingDialog()->IsVisible());
    EXPECT_TRUE(Control()->IsLocked());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// A layer lined up with either of the others snaps onto it (the nearer,
// were both within the tolerance): each order in which a player may lay
// the three on one another tracks the tape.
TEST_F(SurveillanceTapeTest, ALayerSnapsOntoEitherOtherLayerAndAnyOrderTracks)
{
    // (layer, onto) pairs, laid in turn on a fresh tape each.
    const std::vector<std::pair<int, int>> orders[] = {
        {{1, 0}, {2, 0}}, {{1, 0}, {2, 1}}, {{0, 2}, {1, 0}}, {{2, 0}, {1, 2}}, {{0, 1}, {2, 1}}};
    OpenTapes(1);
    for (size_t o = 0; o < std::size(orders); ++o) {
        SCOPED_TRACE(o);
        ToTape(static_cast<int>(o));
        // Apart first, 60 units from one another.
        for (int k = 0; k < 3; ++k) {
            PressControl(k);
            DragBy(200.0f + 60.0f * k - At(k).x, 150.0f + 60.0f * k - At(k).y);
        }
        for (const auto& [layer, onto] : orders[o]) {
            PutLayer(layer, onto, 3.0f, -2.0f);
            EXPECT_EQ(At(layer).x, At(onto).x);
            EXPECT_EQ(At(layer).y, At(onto).y);
        }
        EXPECT_TRUE(Tapes()->IsTracked(static_cast<int>(o)));
        EXPECT_TRUE(Control()->IsLocked());
    }
    EXPECT_FALSE(IsSet(kSolvedEvent));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// Opened by the witness's USE (no talk under them) as well as by her
// answer, the tapes hide the minimized PDA bar, which would lie over their
// top left corner; it comes back with the scene.
TEST_F(SurveillanceTapeTest, OpenedByTheWitnessesUseTheBarIsHiddenAndComesBackWithTheScene)
{
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    ASSERT_TRUE(bar->IsVisible());
    QZScreen* scene = Top();
    OpenTapes(1);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(Pixel(110, 65), kConsole);
    Click(kBackX, kBackY);
    Settle();
    ASSERT_EQ(Top(), scene);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The closing line's subtitle, at the foot of the screen, leaves the tape
// numbers 1 to 6 and the marks on their strip as they were.
TEST_F(SurveillanceTapeTest, TheClosingSubtitleLeavesTheTapeNumbersClear)
{
    OpenTapes(0);
    Click(kLeftX, kArrowY);
    // The strip's pixels: the numbers, the frame and the mark of the sixth.
    const auto strip = [this] {
        Pixel(0, 0);
        const textreading::Screen screen = textreading::ReadBackBuffer();
        std::vector<uint32_t> pixels;
        for (int y = int(Puzzle::kIndicatorY); y < int(Puzzle::kIndicatorY) + 22; ++y)
            for (int x = int(Puzzle::kIndicatorX[0]); x < int(Puzzle::kIndicatorX[5]) + 34; ++x)
                pixels.push_back(screen.At(x, y));
        return pixels;
    };
    Track();
    ASSERT_TRUE(IsSet(kSolvedEvent));
    const std::vector<uint32_t> before = strip();
    EXPECT_GT(std::count(before.begin(), before.end(), kNumber), 6);
    ASSERT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1.0f));
    EXPECT_EQ(BarText(), "Camera six. There he is, on the night of the murder.");
    EXPECT_EQ(strip(), before);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, TheSixthTapeAloneSolvesAndThenArrowsAndDragsAreIgnored)
{
    OpenTapes(0);
    Click(kLeftX, kArrowY);
    Track();
    EXPECT_TRUE(IsSet(kSolvedEvent));
    EXPECT_TRUE(Tapes()->HasSolved());
    EXPECT_FALSE(Tapes()->IsTracked(0));
    EXPECT_FALSE(Listening(Tapes()));
    // The line lasts two seconds: the clicks come before its end.
    Click(kRightX, kArrowY);
    Click(kBackX, kBackY);
    EXPECT_EQ(Tapes()->GetCurrentTape(), 5);
    EXPECT_EQ(Top(), Tapes());
    EXPECT_FALSE(QZScreenManager::Get()->IsBusy());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The sixth tape's line closes the tapes when it ends, two seconds in: its
// subtitle is not cut short with them but stays up, over the scene they
// close to, until it has been read.
TEST_F(SurveillanceTapeTest, TheSolvedLineThatClosesTheTapesStaysUpUntilRead)
{
    QZScreen* scene = Top();
    OpenTapes(0);
    Click(kLeftX, kArrowY);
    Track();
    ASSERT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShowing(); }, 1.0f));
    const float up = LITimer::Get()->GetTime();
    const float reading = QZSubtitle::ReadingTime(static_cast<int>(BarText().size()));
    ASSERT_TRUE(FramesUntil([] { return Tapes()->GetVoicePlayer() == nullptr; }, 4.0f));
    EXPECT_LT(LITimer::Get()->GetTime() - up + 0.3f, reading);
    ASSERT_TRUE(FramesUntil([] { return !QZSubtitle::Get()->IsShowing(); }, reading + 1.0f));
    EXPECT_GE(LITimer::Get()->GetTime() - up, reading - 0.001f);
    EXPECT_EQ(Top(), scene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, LeavingDuringTheSolvedLineStopsItAndHidesTheSubtitle)
{
    QZScreen* scene = Top();
    OpenTapes(0);
    Click(kLeftX, kArrowY);
    Track();
    ASSERT_NE(Tapes()->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(FramesUntil([] { return QZSubtitle::Get()->IsShown(); }, 1.0f));
    SetState(kState, false);
    // Well within the line's two seconds.
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(Tapes()->GetVoicePlayer(), nullptr);
    EXPECT_TRUE(FramesUntil([] { return !QZSubtitle::Get()->IsShown(); }, 1.0f));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(SurveillanceTapeTest, ASolvedLineThatCannotBePlayedClosesThePuzzleAtOnce)
{
    QZScreen* scene = Top();
    std::filesystem::remove("data/sounds/4re31_le.ogg");
    OpenTapes(0);
    Click(kLeftX, kArrowY);
    Track();
    EXPECT_TRUE(IsSet(kSolvedEvent));
    Settle();
    EXPECT_EQ(Top(), scene);
    const std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_THAT(failures[0], ::testing::HasSubstr("CreateStream failure: //sounds/4re31_le.ogg"));
    EXPECT_THAT(failures[1],
                ::testing::MatchesRegex(testlog::LinePattern(
                    "ASSERT FAILURE: ", "game/puzzles/surveillancetape/QZSurveillanceTapePuzzle.cpp", "")));
}

TEST_F(SurveillanceTapeTest, ControlsAndLayersTheLayoutLacksAreNeitherBuiltNorUsed)
{
    std::string layout = ReadData(kLayout);
    layout = Without(layout, "framecontrols", "\tc5");
    layout = Without(layout, "framecontrols", "\tc6");
    layout = Without(layout, "framecontrolbtns", "\tb3");
    layout = Without(layout, "layers", "\tt6");
    WriteData(kLayout, layout);
    OpenTapes(0);
    EXPECT_NE(Tapes()->GetControl(3), nullptr);
    EXPECT_EQ(Tapes()->GetControl(4), nullptr);
    EXPECT_EQ(Tapes()->GetControl(5), nullptr);
    EXPECT_EQ(Control()->GetOn(2), nullptr);
    EXPECT_EQ(Tapes()->GetLayer(5, 0), nullptr);
    EXPECT_NE(Tapes()->GetLayer(4, 2), nullptr);

    // The third button is missing: a press where it would be selects nothing.
    PressControl(2);
    EXPECT_EQ(Control()->GetSelected(), -1);
    // The sixth tape has no control and no layers: it shows nothing, drags
    // nothing and can never be tracked.
    Click(kLeftX, kArrowY);
    EXPECT_EQ(Tapes()->GetCurrentTape(), 5);
    DragBy(20.0f, 20.0f);
    EXPECT_FALSE(Tapes()->IsTracked(5));
    EXPECT_FALSE(IsSet(kSolvedEvent));
    Click(kLeftX, kArrowY);
    EXPECT_TRUE(Tapes()->GetLayer(4, 0)->IsVisible());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
