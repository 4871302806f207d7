// The hotel window puzzle in the program on the sample data: the polaroid
// held from the inventory (or the bottom-right corner) starts the alignment,
// the photo hangs on the pointer, a click within 4 pixels of the target
// solves and the comment's end closes the puzzle; leaving gives the mouse
// and the engine cursor back.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Gdi/LTextArea.h"
#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/hotelwindow/QZHotelWindowPuzzle.h"
#include "scene/QZScene.h"
#include "ui/QZCursor.h"
#include "ui/QZSubtitle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

constexpr const char16_t* kState = u"sta_hotelwindowpuzzle_active";
constexpr const char* kSolvedEvent = "evt_hotelwindowpuzzle_solved";
// Colours of the sample's hotel window data.
constexpr uint32_t kFrame = 0xF8F8F0;
constexpr uint32_t kSky = 0x101840;
// The back button's place on the screen, clicked both to show that it is dead once the puzzle is
// solved and to leave during the alignment.
constexpr float kBackX = 760.0f;
constexpr float kBackY = 40.0f;
constexpr int kTargetCursor = 4;
constexpr int kHandCursor = 1;
// Taken from the puzzle's own constants, so the offsets tried below stay relative to the real
// target if it is moved.
constexpr float kX = QZHotelWindowPuzzle::kTargetX;
constexpr float kY = QZHotelWindowPuzzle::kTargetY;

class HotelWindowTest : public PuzzleBench
{
protected:
    static QZHotelWindowPuzzle* Puzzle() { return QZHotelWindowPuzzle::Get(); }
    static bool IsSet(const char* apEvent) { return LEventManager::Get()->IsEventSet(LString(apEvent)); }
    static std::string VoiceName()
    {
        LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
        return voice != nullptr ? Narrow(voice->GetName()) : "<none>";
    }
    static std::string BarText()
    {
        auto* text = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.subtitle")));
        return text != nullptr ? Narrow(text->GetText()) : "<none>";
    }
    // Opens the puzzle with its first-open line played before.
    void OpenWindow()
    {
        // With this event set the opening line stays silent, so the voice checks see only the
        // solving comment. The check before adding matters when one test opens the puzzle twice.
        const LString event(u"evt_hotelwindowpuzzle_initvo");
        if (!LEventManager::Get()->IsEventSet(event))
            LEventManager::Get()->AddEvent(event, 0, false);
        Open(kState);
        ASSERT_EQ(Top(), Puzzle());
    }
    // Moves first, so the press lands with the pointer already in place. The button is a parameter
    // because the alignment accepts any.
    void PressAt(float aX, float aY, MouseButton aButton = MouseButton::Left)
    {
        MoveTo(aX, aY);
        Press(aButton);
        Release(aButton);
    }
    // Holds the polaroid and starts the alignment with it at (300, 300).
    void HoldPhotoUp()
    {
        ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"3pm17")));
        // Two moves, so the pointer arrives at (300, 300) by a movement wherever it stood before.
        // The highlight is checked before the press, which separates a failed hover from a failed
        // start.
        MoveTo(290.0f, 290.0f);
        MoveTo(300.0f, 300.0f);
        ASSERT_EQ(QZCursor::Get()->GetCurrentKind(), QZCursor::kHeldItemHilight);
        Press();
        Release();
        ASSERT_TRUE(Puzzle()->IsAligning());
    }
};

TEST_F(HotelWindowTest, ThePolaroidHangsOnThePointerAndSolvesWithinFourPixels)
{
    // Kept from before the opening, to check at the end that closing returns to this same screen.
    QZScreen* scene = Top();
    OpenWindow();
    EXPECT_TRUE(QZPDAMinimized::Get()->IsVisible());
    MoveTo(100.0f, 100.0f);
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), kTargetCursor);
    // The view without the photo, which gives the pixel checks after the start their meaning.
    EXPECT_EQ(Pixel(300, 300), kSky);

    HoldPhotoUp();
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    EXPECT_FALSE(QZPDAMinimized::Get()->IsVisible());
    // The photo's frame shows 3 pixels right of and below the pointer: (303, 303) for (300, 300),
    // then (203, 153) for (200, 150).
    EXPECT_EQ(Pixel(303, 303), kFrame);
    MoveTo(200.0f, 150.0f);
    EXPECT_EQ(Pixel(203, 153), kFrame);
    // The old place shows the sky again, so the photo moved and left no copy behind.
    EXPECT_EQ(Pixel(303, 303), kSky);

    // Five pixels off on either axis does nothing, any button counts.
    for (const LVector2 off : {LVector2(5, 0), LVector2(-5, 0), LVector2(0, 5), LVector2(4, -5)}) {
        // The last offset, (4, -5), is within the limit on x and fails on y alone, so both axes
        // must fit.
        PressAt(kX + off.x, kY + off.y, MouseButton::Right);
        EXPECT_FALSE(Puzzle()->IsSolved()) << off.x << ", " << off.y;
    }
    // Four pixels off on both axes still counts. The straight distance is about 5.7, so the limit
    // holds for each axis separately and includes 4 itself.
    PressAt(kX + 4.0f, kY - 4.0f, MouseButton::Right);
    EXPECT_TRUE(Puzzle()->IsSolved());
    EXPECT_TRUE(IsSet(kSolvedEvent));
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), kHandCursor);
    EXPECT_TRUE(QZCursor::Get()->IsShown());
    EXPECT_FALSE(Puzzle()->GetRoot()->GetMember(LString(u"back_btn"))->IsActive());
    EXPECT_EQ(VoiceName(), "vo");
    EXPECT_EQ(BarText(), "The photo was taken from this very window.");

    // The back button no longer reacts; the comment's end closes the puzzle.
    Click(kBackX, kBackY);
    EXPECT_EQ(Top(), Puzzle());
    // The player is gone once the comment has ended; only then does the closing start that Settle
    // waits out.
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_EQ(QZCursor::Get()->GetDefaultKind(), 0);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HotelWindowTest, AnotherItemLightsUpButOnlyTheCornerStartsWithoutThePhoto)
{
    OpenWindow();
    ASSERT_TRUE(QZCursor::Get()->SetHeldItem(LString(u"knife")));
    MoveTo(290.0f, 290.0f);
    MoveTo(300.0f, 300.0f);
    // The highlight shows for any held item tried here, so it does not tell that the alignment
    // will start; the press has to be checked too.
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), QZCursor::kHeldItemHilight);
    Press();
    Release();
    EXPECT_FALSE(Puzzle()->IsAligning());
    EXPECT_TRUE(QZCursor::Get()->IsShown());

    QZCursor::Get()->SetDefaultCursor(0);
    QZCursor::Get()->RestoreCursor(LString());
    // Each of these two presses has one coordinate exactly on the corner's edge, x = 770 or y =
    // 570, and the other well inside. Neither starts; (771, 571) does, so the edges themselves are
    // outside.
    PressAt(770.0f, 590.0f);
    PressAt(790.0f, 570.0f);
    EXPECT_FALSE(Puzzle()->IsAligning());
    PressAt(771.0f, 571.0f);
    EXPECT_TRUE(Puzzle()->IsAligning());
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HotelWindowTest, LeavingWhileAligningGivesTheMouseAndTheCursorBack)
{
    QZScreen* scene = Top();
    // By the back button, then by a false state.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        OpenWindow();
        HoldPhotoUp();
        if (way == 0) {
            Click(kBackX, kBackY);
        } else {
            SetState(kState, false);
        }
        Settle();
        EXPECT_EQ(Top(), scene);
        // The alignment had hidden the cursor, so leaving must show it again without a solve.
        EXPECT_TRUE(QZCursor::Get()->IsShown());
        EXPECT_EQ(QZCursor::Get()->GetDefaultKind(), 0);
        EXPECT_EQ(Puzzle()->GetPolaroid(), nullptr);
        // The closed puzzle hears no click: one at the target solves
        // nothing (the scene is kept from walking there).
        QZScene* riverbank = QZSceneManager::Get()->GetCurrentScene();
        riverbank->SetInputEnabled(false);
        PressAt(kX, kY);
        // The same press solves the puzzle while it is aligning, so an unset event means the press
        // was not heard.
        EXPECT_FALSE(IsSet(kSolvedEvent));
        riverbank->SetInputEnabled(true);
        // Both passes end with the state false, whichever way the puzzle was left, so the next
        // opening starts from the same point.
        SetState(kState, false);
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// Without a sound there is no end of the comment to wait for, so the solve itself has to close the
// puzzle. The event must be set all the same.
TEST_F(HotelWindowTest, AnUnplayableCommentClosesThePuzzleAtOnce)
{
    QZScreen* scene = Top();
    std::filesystem::remove("data/sounds/3pm17a_tn.ogg");
    OpenWindow();
    HoldPhotoUp();
    PressAt(kX, kY);
    EXPECT_TRUE(IsSet(kSolvedEvent));
    // No wait for the voice here, unlike the solve with a playable comment: settling alone must
    // bring the scene back.
    Settle();
    EXPECT_EQ(Top(), scene);
    const std::vector<std::string> failures = Failures();
    // Fatal, because the lines below index both entries. The failed stream is reported first, then
    // the puzzle's own assertion.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_THAT(failures[0], ::testing::HasSubstr("CreateStream failure: //sounds/3pm17a_tn.ogg"));
    EXPECT_THAT(failures[1], ::testing::MatchesRegex(testlog::LinePattern(
                                 "ASSERT FAILURE: ", "game/puzzles/hotelwindow/QZHotelWindowPuzzle.cpp", "")));
}

TEST_F(HotelWindowTest, TheFirstOpeningHintPlaysOnceAndOnlyOnTheEasySkill)
{
    QZOptions::Get()->SetSkill(1);
    Open(kState);
    // The first opening uses up the hint even on a skill that does not play it, hence the removal
    // of the events before the easy skill is tried.
    EXPECT_TRUE(IsSet("evt_hotelwindowpuzzle_initvo"));
    EXPECT_EQ(VoiceName(), "<none>");
    SetState(kState, false);
    Settle();

    LEventManager::Get()->RemoveAllEvents();
    QZOptions::Get()->SetSkill(0);
    Open(kState);
    EXPECT_EQ(VoiceName(), "puzzleVO");
    EXPECT_EQ(BarText(), "Hold the photo up to the window and line it up with the view.");
    SetState(kState, false);
    Settle();
    // Waits until the hint's player is gone, so one found after the next opening could only be
    // new. The skill is still easy there; only the event keeps the hint silent.
    ASSERT_TRUE(FramesUntil([] { return Puzzle()->GetVoicePlayer() == nullptr; }, 4.0f));
    Open(kState);
    EXPECT_EQ(VoiceName(), "<none>");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HotelWindowTest, TheRiverbanksHotelWindowOpensThePuzzle)
{
    LEventManager::Get()->AddEvent(LString(u"evt_hotelwindowpuzzle_initvo"), 0, false);
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("hotelwindow"));
    Settle();
    // A fatal assertion inside a helper returns only from that helper, so this wrapper is needed
    // to stop the test as well.
    ASSERT_NO_FATAL_FAILURE(UseHotspot("hotelwindow"));
    // Waits for the screen change to finish too, since a pixel read during it could show a picture
    // not yet complete.
    EXPECT_TRUE(FramesUntil([] { return Top() == Puzzle() && !QZScreenManager::Get()->IsBusy(); }));
    EXPECT_EQ(Pixel(300, 300), kSky);
}

} // namespace VEXA_FILE_NAMESPACE
