// The puzzle screens' shared life cycle, run on the cigar band puzzle in the
// program started on the sample data: opening on the state, the first-open
// line, the back button, closing on the state, and a puzzle that pops or
// fades itself only while it is the top screen.
#include "CigarBandBench.h"
#include "ShellFixture.h"

#include "Sound/LISoundPlayer.h"
#include "event/LEventManager.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "ui/QZCursor.h"
#include "ui/QZScreenFader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

using PuzzleLifeCycleTest = CigarBandBench;

TEST_F(PuzzleLifeCycleTest, TrueStateOpensThePuzzleOverTheScene)
{
    EXPECT_NE(Pixel(20, 300), kBackground);
    OpenAt(1);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    EXPECT_EQ(fpScene->exits, 1);
    EXPECT_EQ(Pixel(20, 300), kBackground);
    EXPECT_FALSE(QZPDAMinimized::Get()->IsVisible());
    EXPECT_EQ(QZCursor::Get()->GetCurrentKind(), 1);

    // Another true activation while open is ignored: no second push, no
    // second build.
    QZCigarBandPiece* band = Band(u"piece1");
    SetState(kCigarState, true);
    Settle();
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 2);
    EXPECT_EQ(Band(u"piece1"), band);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// An activation while the picture fades out for another screen is not lost:
// the puzzle is pushed in its turn, over the other screen once that has been
// shown, and the other screen is shown again when the puzzle has closed.
TEST_F(PuzzleLifeCycleTest, TrueStateDuringAFadeOpensThePuzzleInItsTurn)
{
    EmptyScreen other;
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(&other));
    Frame();
    SetState(kCigarState, true);
    Settle();
    Run(1.0f);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(&other), 1);
    EXPECT_NE(Puzzle()->GetRoot(), nullptr);
    EXPECT_EQ(other.enters, 1);
    EXPECT_EQ(other.exits, 1);
    SetState(kCigarState, false);
    Settle();
    EXPECT_EQ(Top(), &other);
    EXPECT_EQ(other.enters, 2);
    ASSERT_TRUE(QZScreenManager::Get()->LeaveFade(&other));
    Settle();
    EXPECT_EQ(other.exits, 2);
    EXPECT_EQ(Top(), fpScene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

struct FirstLine {
    int skill;
    const char* line;
    const char* subtitle;
};

TEST_F(PuzzleLifeCycleTest, FirstOpeningPlaysTheLineOfTheSkillOnce)
{
    const FirstLine cases[] = {
        {0, "hi02_tn", "Match the bands that belong to one box."},
        {1, "1cn05_tn", "Three of these bands were torn from one cigar box."},
    };
    for (const FirstLine& c : cases) {
        SCOPED_TRACE(c.line);
        LEventManager::Get()->RemoveAllEvents();
        OpenAt(c.skill, false);
        EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"evt_cigarbandpuzzle_initvo")));
        LISoundPlayer* voice = Puzzle()->GetVoicePlayer();
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(Narrow(voice->GetName()), "hintAudio");
        EXPECT_FALSE(voice->IsFinished());
        EXPECT_TRUE(QZSubtitle::Get()->IsShown());
        EXPECT_EQ(BarText(), c.subtitle);
        EXPECT_EQ(QZSubtitle::Get()->GetPosition().x, 0.0f);
        EXPECT_EQ(QZSubtitle::Get()->GetPosition().y, 500.0f);

        // The line ends after its second or so: the player goes; the bar
        // stays until its text has been read (0.5 s + 0.05 s a character
        // from its start, 2.45 s and more here), then hides.
        Run(1.5f);
        EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
        EXPECT_TRUE(QZSubtitle::Get()->IsShowing());
        EXPECT_TRUE(QZSubtitle::Get()->IsHidePending());
        Run(QZSubtitle::ReadingTime(static_cast<int>(std::string(c.subtitle).size())) - 1.5f + 0.4f);
        EXPECT_FALSE(QZSubtitle::Get()->IsShown());

        // Closed and opened again: silent.
        SetState(kCigarState, false);
        Settle();
        Open(kCigarState);
        EXPECT_EQ(Top(), Puzzle());
        EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
        EXPECT_FALSE(QZSubtitle::Get()->IsShown());
        SetState(kCigarState, false);
        Settle();
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PuzzleLifeCycleTest, WithSubtitlesOffTheLinePlaysWithoutTheBar)
{
    QZOptions::Get()->SetOption(0, 1);
    OpenAt(1, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(Puzzle()->GetVoicePlayer()->IsFinished());
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
}

TEST_F(PuzzleLifeCycleTest, MissingSoundLogsOnceAndMissingSubtitleOnlyDropsTheBar)
{
    std::filesystem::remove("data/sounds/1cn05_tn.ogg");
    OpenAt(1, false);
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
    // The sound manager names the file; the puzzle adds its own line.
    EXPECT_EQ(LinesWith("CreateStream failure: //sounds/1cn05_tn.ogg").size(), 1u);
    const std::vector<std::string> failures = LinesWith("ASSERT FAILURE");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_THAT(failures[0], ::testing::MatchesRegex(testlog::LinePattern(
                                 "ASSERT FAILURE: ", "game/puzzles/cigarband/QZCigarBandPuzzle.cpp", "")));
    EXPECT_EQ(Failures().size(), 2u);
    SetState(kCigarState, false);
    Settle();

    // The subtitle file without the line's key: the voice still plays.
    testlog::Clear();
    std::string subtitles = ReadData("scenes/vo_subtitles.txt");
    const size_t at = subtitles.find("hi02_tn=");
    ASSERT_NE(at, std::string::npos);
    subtitles.erase(at, subtitles.find('\n', at) + 1 - at);
    WriteData("scenes/vo_subtitles.txt", subtitles);
    LEventManager::Get()->RemoveAllEvents();
    OpenAt(0, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_FALSE(Puzzle()->GetVoicePlayer()->IsFinished());
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PuzzleLifeCycleTest, BackButtonWhileTheLinePlaysClosesAndStopsIt)
{
    OpenAt(1, false);
    ASSERT_NE(Puzzle()->GetVoicePlayer(), nullptr);

    // Other buttons, other events and other states change nothing.
    Puzzle()->OnButtonEvent(LString(u"other_btn"), 4);
    Puzzle()->OnButtonEvent(LString(u"back_btn"), 1);
    SetState(u"sta_other_puzzle_active", false);
    Run(0.5f);
    EXPECT_EQ(Top(), Puzzle());
    EXPECT_FALSE(QZScreenManager::Get()->IsBusy());

    Click(kBackX, kBackY);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_EQ(fpScene->enters, 1);
    EXPECT_EQ(Puzzle()->GetVoicePlayer(), nullptr);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_FALSE(QZSubtitle::Get()->IsShown());
    EXPECT_TRUE(QZPDAMinimized::Get()->IsVisible());
    EXPECT_NE(Pixel(20, 300), kBackground);
    // The back button the case-insensitive id.
    OpenAt(1);
    Puzzle()->OnButtonEvent(LString(u"BACK_BTN"), 4);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_EQ(fpScene->enters, 2);
}

TEST_F(PuzzleLifeCycleTest, FalseStateClosesByTheOwnFadeAndEntersTheSceneOnce)
{
    OpenAt(1);
    SetState(kCigarState, false);
    Frame();
    // Fading out: the puzzle is off the stack, still shown until black.
    EXPECT_EQ(Top(), fpScene);
    EXPECT_NE(Puzzle()->GetRoot(), nullptr);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_EQ(fpScene->enters, 1);
    EXPECT_EQ(QZScreenManager::Get()->FindScreen(Puzzle()), -1);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_NE(Pixel(20, 300), kBackground);

    // Closed already: another false state leaves the stack and the scene alone.
    SetState(kCigarState, false);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_EQ(fpScene->enters, 1);
    EXPECT_EQ(fpScene->exits, 1);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// A screen pushed while the puzzle fades away is pushed at that fade's
// black: the puzzle exits and the screen is entered over the scene, which
// is not entered in between (no second Enter, no second fade); popped
// again, the scene is back on top and a later false state leaves it alone.
TEST_F(PuzzleLifeCycleTest, AScreenPushedDuringTheOwnFadeWaitsForThePuzzleToClose)
{
    OpenAt(1);
    SetState(kCigarState, false);
    Frame();
    EmptyScreen cover;
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_TRUE(screens->PushFade(&cover));
    Settle();
    ASSERT_EQ(Top(), &cover);
    EXPECT_EQ(screens->FindScreen(Puzzle()), -1);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_TRUE(screens->IsIdle());
    EXPECT_TRUE(QZScreenFader::Get()->IsClear());
    EXPECT_EQ(cover.enters, 1);
    EXPECT_EQ(cover.exits, 0);
    EXPECT_EQ(fpScene->enters, 0);
    EXPECT_EQ(fpScene->exits, 1);
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(screens->PopFade(&leaving));
    Settle();
    ASSERT_EQ(Top(), fpScene);
    EXPECT_EQ(cover.enters, 1);
    EXPECT_EQ(cover.exits, 1);
    EXPECT_EQ(fpScene->enters, 1);
    EXPECT_EQ(fpScene->exits, 1);

    SetState(kCigarState, false);
    Settle();
    EXPECT_EQ(Top(), fpScene);
    EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The puzzle's fade away on a false state that another user of the fader
// takes still reaches its black: the puzzle exits and the scene is entered,
// taking input again.
TEST_F(PuzzleLifeCycleTest, AClosingFadeTakenByAnotherUserStillClosesThePuzzle)
{
    for (bool takerOut : {true, false}) {
        SCOPED_TRACE(takerOut ? "taken by a fade-out" : "taken by a fade-in");
        OpenAt(1);
        SetState(kCigarState, false);
        Frame();
        ASSERT_TRUE(QZScreenManager::Get()->IsBusy());
        FaderTaker taker;
        taker.Start(takerOut);
        ASSERT_TRUE(FramesUntil([&] { return QZScreenManager::Get()->IsIdle() && !taker.busy; }, 3.0f));
        EXPECT_EQ(Top(), fpScene);
        EXPECT_EQ(Puzzle()->GetRoot(), nullptr);
        EXPECT_EQ(fpScene->enters, fpScene->exits);
        EXPECT_TRUE(QZSceneManager::Get()->GetCurrentScene()->IsInputEnabled());
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(PuzzleLifeCycleTest, ACoveredPuzzleNeitherPopsNorFadesItself)
{
    OpenAt(1);
    EmptyScreen cover;
    QZScreenManager::Get()->PushFade(&cover);
    Settle();
    ASSERT_EQ(Puzzle()->GetRoot(), nullptr);

    Puzzle()->OnButtonEvent(LString(u"back_btn"), 4);
    SetState(kCigarState, false);
    Settle();
    EXPECT_EQ(Top(), &cover);
    EXPECT_EQ(QZScreenManager::Get()->GetCount(), 3);
    EXPECT_EQ(cover.enters, 1);
    EXPECT_EQ(cover.exits, 0);
    EXPECT_EQ(fpScene->enters, 0);
    EXPECT_TRUE(LinesWith("PopFade failure.").empty());
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
    QZScreenManager::Get()->RemoveScreen(&cover);
}

// The minimized bar goes off as the puzzle opens and comes back as it
// closes, at black, with no mouse event under way. Its buttons then learn
// where the pointer rests: the move handle, entered or left, must not take
// the player's next press with it.
struct BarReturn {
    const char* what;
    LVector2 asItHides;
    LVector2 asItShows;
};

TEST_F(PuzzleLifeCycleTest, TheBarComingBackLetsThePlayersNextPressThrough)
{
    // On the bar at its home: the move handle and the maximize button.
    const LVector2 handle = sceneplaces::OnBar(u"move");
    const LVector2 maximize = sceneplaces::OnBar(u"maximize");
    const LVector2 scene(400.0f, 300.0f);
    const BarReturn cases[] = {
        {"pointer on the handle as the bar hides, on maximize as it shows", handle, maximize},
        {"pointer off the handle as the bar hides, on it as it shows", scene, handle},
    };
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    // The PDA opens on the case the player chose.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    for (const BarReturn& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bar->IsVisible());
        MoveTo(c.asItHides.x, c.asItHides.y);
        OpenAt(1);
        ASSERT_EQ(Top(), Puzzle());
        ASSERT_FALSE(bar->IsVisible());
        MoveTo(c.asItShows.x, c.asItShows.y);
        // Closed by its state: the pointer rests until the press.
        SetState(kCigarState, false);
        Settle();
        ASSERT_EQ(Top(), fpScene);
        ASSERT_TRUE(bar->IsVisible());
        Press();
        if (c.asItShows.x == handle.x) {
            // The handle heard the press: the bar follows the pointer.
            EXPECT_TRUE(bar->IsDragging());
            const LVector2 rest = bar->GetRestPosition();
            MoveTo(c.asItShows.x + 30.0f, c.asItShows.y + 20.0f);
            EXPECT_EQ(bar->GetRestPosition().x, rest.x + 30.0f);
            EXPECT_EQ(bar->GetRestPosition().y, rest.y + 20.0f);
            Release();
            EXPECT_FALSE(bar->IsDragging());
        } else {
            // Maximize heard it: the PDA grows out of the bar.
            Release();
            EXPECT_TRUE(bar->IsMaximizing() || !bar->IsMinimized());
            ASSERT_TRUE(FramesUntil([bar] { return !bar->IsMinimized() && !bar->IsMaximizing(); }, 2.0f));
            QZPDA::Get()->Close();
            ASSERT_TRUE(FramesUntil([bar] { return bar->IsMinimized() && !bar->IsMinimizing(); }, 2.0f));
        }
        Settle();
    }
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
