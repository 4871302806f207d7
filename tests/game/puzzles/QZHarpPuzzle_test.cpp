// The harp in the program on the sample data: start and the strings
// clicked with the mouse, lights read back as pixels, and every move driven
// by the real ends of the notes played through the mixer.
#include "SequenceBench.h"
#include "ScenePlaces.h"

#include "Gdi/LButton.h"
#include "event/LEvent.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/harppuzzle/QZHarpPuzzle.h"
#include "scene/QZCloseUp.h"
#include "state/LState.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutScenePlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace VEXA_FILE_NAMESPACE {

constexpr const char16_t* kHarpState = u"sta_harppuzzle_active";
constexpr const char16_t* kSolvedEvent = u"evt_harppuzzle_solved";
constexpr const char* kNotes = "textures/puzzles/harppuzzle/";
constexpr uint32_t kString = 0xC8C8C8;
constexpr uint32_t kYellow = 0xF0E030;
constexpr uint32_t kGreen = 0x30D040;
constexpr uint32_t kRed = 0xE03030;
constexpr uint32_t kStartLit = 0xF0C040;
constexpr uint32_t kStartFace = 0x504030;
// The melody's strings.

class HarpTest : public SequenceBench
{
protected:
    static QZHarpPuzzle* Harp() { return QZHarpPuzzle::Get(); }
    static std::string SoundName() { return NameOf(Harp()->GetVoicePlayer()); }
    void OpenHarp(int aSkill = 1)
    {
        QZOptions::Get()->SetSkill(aSkill);
        Open(kHarpState);
        ASSERT_EQ(Top(), Harp());
    }
    // The middle of a string, 8 pixels wide.
    static float StringX(int aString) { return 200.0f + (aString - 1) * 20.0f + 8.0f; }
    void String(int aString) { Click(StringX(aString), 300.0f); }
    void Start() { Click(110.0f, 300.0f); }
    // Above where the strings are clicked, clear of the pointer.
    uint32_t StringPixel(int aString) { return Pixel(int(StringX(aString)), 200); }
    uint32_t StartPixel() { return Pixel(70, 280); }
    // Frames until the harp has played its stage and waits for the player.
    bool UntilPlayersTurn() { return FramesUntil([] { return Harp()->IsPlayersTurn() && !Harp()->IsPlaying(); }); }
    static void Pick(const char16_t* apId) { Harp()->OnButtonEvent(LString(apId), QZPuzzle::kButtonClicked); }
};

TEST_F(HarpTest, StartPlaysTheFirstNoteWithItsYellowLightForHalfASecond)
{
    OpenHarp();
    EXPECT_EQ(SoundName(), "puzzleVO");
    EXPECT_EQ(BarText(), "A harp. Someone practised the same tune over and over.");
    EXPECT_EQ(StartPixel(), kStartFace);
    EXPECT_EQ(StringPixel(5), kString);
    Start();
    const float started = LITimer::Get()->GetTime();
    EXPECT_TRUE(Harp()->IsPlaying());
    EXPECT_EQ(SoundName(), "harp"); // the note cut the opening line off
    EXPECT_EQ(StartPixel(), kStartLit);
    EXPECT_EQ(StringPixel(5), kYellow);
    EXPECT_FALSE(Harp()->GetStringButtons()->IsActive());
    ASSERT_TRUE(FramesUntil([] { return !Harp()->GetLight(0, 5)->IsLocalVisible(); }, 1.0f));
    EXPECT_GT(LITimer::Get()->GetTime() - started, 0.5f);
    EXPECT_LT(LITimer::Get()->GetTime() - started, 0.56f);
    EXPECT_EQ(StringPixel(5), kString);
    // The note sounds on; its end hands the turn to the player.
    EXPECT_EQ(SoundName(), "harp");
    ASSERT_TRUE(UntilPlayersTurn());
    EXPECT_GT(LITimer::Get()->GetTime() - started, 0.55f);
    EXPECT_TRUE(Harp()->GetStringButtons()->IsActive());
    EXPECT_EQ(Harp()->GetPosition(), -1);
    // Start is ignored in the player's turn.
    Start();
    EXPECT_FALSE(Harp()->IsPlaying());
    EXPECT_EQ(SoundName(), "<none>");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HarpTest, ClickedStringsLightAtTheClickAndAWrongNoteEndsTheAttemptOnceSounded)
{
    OpenHarp();
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    // Right: green at once; a second click in a one-note stage is ignored.
    String(5);
    EXPECT_EQ(StringPixel(5), kGreen);
    EXPECT_EQ(SoundName(), "harp");
    String(12);
    EXPECT_EQ(StringPixel(12), kString);
    EXPECT_EQ(Harp()->GetPosition(), 0);
    // Stage 2: the harp plays 5 and 12, then the player answers 5 and 3.
    ASSERT_TRUE(FramesUntil([] { return Harp()->IsPlaying() && Harp()->GetStageLength() == 2; }, 2.0f));
    ASSERT_TRUE(UntilPlayersTurn());
    String(5);
    String(3);
    EXPECT_EQ(StringPixel(3), kRed);
    EXPECT_TRUE(Harp()->IsPlayersTurn());
    EXPECT_EQ(StartPixel(), kStartLit);
    // The wrong note sounds to its end; then the attempt is over.
    ASSERT_TRUE(FramesUntil([] { return !Harp()->IsPlayersTurn(); }, 2.0f));
    EXPECT_FALSE(Harp()->IsPlaying());
    EXPECT_EQ(StartPixel(), kStartFace);
    String(5);
    EXPECT_EQ(SoundName(), "<none>");
    // Start begins again from one note.
    Start();
    EXPECT_EQ(Harp()->GetStageLength(), 1);
    EXPECT_EQ(StringPixel(5), kYellow);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HarpTest, TheHarpPlaysDecimalNamesAndAClickTwoDigitOnesAndMissingNotesEndAtOnce)
{
    for (const char* name : {"5.ogg", "05.ogg", "12.ogg"})
        std::remove((std::string("data/") + kNotes + name).c_str());
    OpenHarp();
    testlog::Clear();
    // The harp's note is missing: it ends at once and the turn is the player's.
    Start();
    EXPECT_TRUE(Harp()->IsPlayersTurn());
    // The clicked note is missing too: judged right, it ends at once and
    // the harp's stage 2 runs through its missing notes at once.
    String(5);
    EXPECT_EQ(Harp()->GetStageLength(), 2);
    EXPECT_TRUE(Harp()->IsPlayersTurn());
    EXPECT_FALSE(Harp()->IsPlaying());
    const std::vector<std::string> missing = LinesWith("CreateStream failure");
    const std::vector<std::string> expected = {"harppuzzle/5.ogg", "harppuzzle/05.ogg", "harppuzzle/5.ogg",
                                               "harppuzzle/12.ogg"};
    ASSERT_EQ(missing.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_THAT(missing[i], ::testing::EndsWith("//dataroot/textures/puzzles/" + expected[i]));
    EXPECT_EQ(Failures().size(), expected.size());
}

TEST_F(HarpTest, SevenStagesSolveAndTheCutSceneEndsInTheCloseUpFromBlack)
{
    OpenHarp();
    const char16_t* const strings[] = {u"harp05", u"harp12", u"harp03", u"harp17", u"harp08", u"harp14", u"harp01"};
    Pick(u"start");
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(UntilPlayersTurn());
        ASSERT_EQ(Harp()->GetStageLength(), stage);
        // The player may click on before a note has ended.
        for (int i = 0; i < stage; ++i) {
            Pick(strings[i]);
            Frames(3);
        }
        if (stage < 7) {
            ASSERT_TRUE(FramesUntil([stage] { return Harp()->IsPlaying() && Harp()->GetStageLength() == stage + 1; },
                                    2.0f));
        }
    }
    EXPECT_FALSE(LEventManager::Get()->IsEventSet(LString(kSolvedEvent)));
    ASSERT_TRUE(FramesUntil([] { return LEventManager::Get()->IsEventSet(LString(kSolvedEvent)); }, 2.0f));
    EXPECT_EQ(Harp()->GetRoot(), nullptr);
    EXPECT_LT(QZScreenManager::Get()->FindScreen(Harp()), 0);
    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(Narrow(player->GetTargetScene()), "case02/hadrow_upstairs");
    EXPECT_EQ(Narrow(player->GetTargetViewpoint()), "vp_bedroom");
    ASSERT_EQ(player->GetStateChanges().GetCount(), 3);
    EXPECT_EQ(Narrow(player->GetStateChanges()[0]), "sta_cu_2sh10_visible");
    EXPECT_TRUE(player->GetStayBlack());
    ASSERT_TRUE(FramesUntil([player] { return player->GetPlaying() == LString(u"Harp_Puzzle.bik"); }));
    // The movie ends in the bedroom's close-up, which shows itself over
    // the scene loaded at black.
    ASSERT_TRUE(FramesUntil([player] { return Top() != player; }));
    ASSERT_TRUE(FramesUntil([] {
        return dynamic_cast<QZCloseUp*>(Top()) != nullptr && !QZScreenManager::Get()->IsBusy() &&
               QZScreenFader::Get()->IsClear();
    }));
    EXPECT_TRUE(InScene(u"case02/hadrow_upstairs"));
    EXPECT_EQ(Narrow(QZSceneManager::Get()->GetCurrentScene()->GetViewpoint()), "vp_bedroom");
    EXPECT_EQ(Pixel(400, 300), sceneplaces::PicturePixel(u"//scenes/case02/hadrow_upstairs/cu_2sh10_bg.tga", 400, 300));
    EXPECT_EQ(Narrow(dynamic_cast<QZCloseUp*>(Top())->GetId()), "cu_2sh10");
    EXPECT_THAT(FailuresBesideKnown(), ::testing::IsEmpty());
}

TEST_F(HarpTest, TheHintPlaysOncePerGameOnTheEasySkillAndAClickCutsItOff)
{
    OpenHarp(0);
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    EXPECT_EQ(SoundName(), "puzzleVO");
    EXPECT_EQ(BarText(), "Play back the notes the harp played, in the same order.");
    String(9);
    EXPECT_EQ(SoundName(), "harp");
    ASSERT_TRUE(FramesUntil([] { return !Harp()->IsPlayersTurn(); }, 2.0f));
    // Neither a new attempt nor a new opening hears it again.
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    EXPECT_EQ(SoundName(), "<none>");
    SetState(kHarpState, false);
    Settle();
    // The rebuilt start button must see the pointer come over it.
    MoveTo(400.0f, 560.0f);
    OpenHarp(0);
    EXPECT_FALSE(Harp()->IsPlayersTurn());
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    EXPECT_EQ(SoundName(), "<none>");
    // A game without the events (a new one) hears it again.
    String(9);
    ASSERT_TRUE(FramesUntil([] { return !Harp()->IsPlayersTurn(); }, 2.0f));
    LEventManager::Get()->RemoveAllEvents();
    Start();
    ASSERT_TRUE(UntilPlayersTurn());
    EXPECT_EQ(SoundName(), "puzzleVO");
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(HarpTest, IdsBeyondTheStringsAndLightsTheLayoutLacksAreIgnored)
{
    // The yellow lights from string 5 on go from the layout.
    std::string text = ReadData(std::string(kNotes) + "layout.txt");
    const size_t from = text.find("\t\tl05\r\n\t\t\tid=yellow_05");
    ASSERT_NE(from, std::string::npos);
    const size_t to = text.find("\tg04-green_strings", from);
    text.erase(from, to - from);
    WriteData(std::string(kNotes) + "layout.txt", text);
    OpenHarp();
    EXPECT_NE(Harp()->GetLight(0, 4), nullptr);
    EXPECT_EQ(Harp()->GetLight(0, 5), nullptr);
    EXPECT_NE(Harp()->GetLight(1, 5), nullptr);
    Start();
    EXPECT_EQ(StringPixel(5), kString);
    EXPECT_EQ(SoundName(), "harp");
    ASSERT_TRUE(UntilPlayersTurn());
    for (const char16_t* id : {u"harp00", u"harp21", u"harp7x", u"harp5", u"harpist", u"HARP05"}) {
        Pick(id);
        EXPECT_EQ(Harp()->GetPosition(), -1) << Narrow(LString(id));
    }
    Pick(u"harp05");
    EXPECT_EQ(Harp()->GetPosition(), 0);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
