// The map puzzle in the program on the sample data: opened by the end of the
// sample close-up's line for four seconds, once per game, and by the three
// interview lines' states for as long as each plays; its clue overlays read
// back as pixels; the solved event after the fourth clue; the waits that a
// refused pop leaves behind.
#include "PuzzleBench.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "puzzles/map_puzzle/QZMapPuzzle.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace VEXA_FILE_NAMESPACE {

// Colours and places of the sample's map data: a clue tag's face, read
// inside its edge and away from its pin and its label, and the map beneath
// it there (the beach's sand or the land's grass).
constexpr uint32_t kSand = 0xE8D8A0;
constexpr uint32_t kGrass = 0xC4D29C;
struct Clue {
    const char16_t* event;
    int x;
    int y;
    uint32_t colour;
    uint32_t beneath;
};
constexpr Clue kSandcastle = {u"evt_mappuzzle_sandcastle", 244, 198, 0xE0C060, kSand};
constexpr Clue kGate = {u"evt_mappuzzle_gate", 592, 292, 0xE07060, kGrass};
constexpr Clue kTombstone = {u"evt_mappuzzle_tombstone", 248, 460, 0xA8A8B8, kGrass};
constexpr Clue kZammaro = {u"evt_mappuzzle_zammaro", 553, 474, 0x80C080, kGrass};
constexpr Clue kClues[] = {kSandcastle, kGate, kTombstone, kZammaro};

constexpr const char16_t* kLineDone = u"evt_1ce09_tn_sounddone";
constexpr const char16_t* kSolved = u"evt_mappuzzle_solved";

class MapPuzzleTest : public PuzzleBench
{
protected:
    static QZMapPuzzle* Map() { return QZMapPuzzle::Get(); }
    static bool IsSet(const char16_t* apEvent) { return LEventManager::Get()->IsEventSet(LString(apEvent)); }
    static void Raise(const char16_t* apEvent) { LEventManager::Get()->AddEvent(LString(apEvent), 0, true); }
    static float Now() { return LITimer::Get()->GetTime(); }
    // The state manager announces a state it creates twice; the interview's
    // line states exist before their lines play, so they are made first.
    static void SetLineState(const char16_t* apId, bool aValue)
    {
        LStateManager* states = LStateManager::Get();
        if (!states->HasState(LString(apId)))
            states->SetState(LString(apId), LString(u"boolean"), LString(u"false"), false);
        SetState(apId, aValue);
    }
    static bool OnStack() { return QZScreenManager::Get()->FindScreen(Map()) >= 0; }
    // Which clue pictures the frame shows, as a row of booleans; every place
    // shows either its clue or the map beneath.
    std::vector<bool> CluesShown()
    {
        std::vector<bool> shown;
        for (const Clue& clue : kClues) {
            const uint32_t pixel = Pixel(clue.x, clue.y);
            EXPECT_TRUE(pixel == clue.colour || pixel == clue.beneath) << std::hex << pixel;
            shown.push_back(pixel == clue.colour);
        }
        return shown;
    }
};

TEST_F(MapPuzzleTest, CloseUpLineEndShowsTheSandcastleForFourSecondsOncePerGame)
{
    QZScreen* scene = Top();
    // The sample close-up plays "1ce09_tn"; its end raises the line's event.
    SetState(u"sta_cu_map_note_open", true);
    Settle();
    QZScreen* closeUp = Top();
    ASSERT_NE(closeUp, scene);
    ASSERT_TRUE(FramesUntil([] { return IsSet(kLineDone); }, 3.0f));
    const float end = Now();
    EXPECT_TRUE(IsSet(kSandcastle.event));
    EXPECT_FLOAT_EQ(Map()->GetHideTime(), end + 4.0f);
    ASSERT_TRUE(FramesUntil([] { return Top() == Map() && !QZScreenManager::Get()->IsBusy(); }, 2.0f));
    EXPECT_EQ(Map()->GetRoot()->GetId(), LString(u"map_puzzle_layout"));
    EXPECT_EQ(CluesShown(), (std::vector<bool>{true, false, false, false}));

    // Up to the hide time the map stays; the first frame past it pops it.
    while (Now() + 0.02f <= Map()->GetHideTime()) {
        Frame();
        ASSERT_EQ(Top(), Map());
        ASSERT_FALSE(QZScreenManager::Get()->IsBusy());
    }
    Frame();
    ASSERT_GT(Now(), Map()->GetHideTime());
    EXPECT_TRUE(QZScreenManager::Get()->IsBusy());
    Settle();
    EXPECT_EQ(Top(), closeUp);
    EXPECT_FALSE(OnStack());

    // Heard again in the same game the line's end shows nothing: the clue
    // is there already.
    const auto remove = [](const char16_t* apEvent) {
        LEvent* removed = nullptr;
        ASSERT_TRUE(LEventManager::Get()->RemoveEvent(LString(apEvent), &removed));
        delete removed;
    };
    remove(kLineDone);
    Raise(kLineDone);
    Settle();
    EXPECT_EQ(Top(), closeUp);
    EXPECT_FALSE(OnStack());

    // A game without the clue (a new one, or one loaded from before it)
    // hears the line end once more, and the map shows again.
    remove(kLineDone);
    remove(kSandcastle.event);
    Raise(kLineDone);
    EXPECT_TRUE(IsSet(kSandcastle.event));
    EXPECT_TRUE(FramesUntil([] { return Top() == Map() && !QZScreenManager::Get()->IsBusy(); }, 2.0f));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(MapPuzzleTest, InterviewLinesRaiseTheirClueBeforeTheMapOpensAndCloseItAtTheirEnd)
{
    QZScreen* scene = Top();
    struct Line {
        const char16_t* state;
        std::vector<bool> shown;
    };
    // Ids as the interview builds them, in upper case: compared ignoring case.
    const Line lines[] = {
        {u"sta_interview_113_2A2_CH", {false, true, false, false}},
        {u"sta_interview_114_2A2_IL", {false, true, true, false}},
        {u"STA_INTERVIEW_115_2A2_FG", {false, true, true, true}},
    };
    for (const Line& line : lines) {
        SetLineState(line.state, true);
        Settle();
        ASSERT_EQ(Top(), Map()) << Narrow(LString(line.state));
        EXPECT_EQ(CluesShown(), line.shown);
        SetLineState(line.state, false);
        Settle();
        EXPECT_EQ(Top(), scene);
        EXPECT_FALSE(OnStack());
    }
    // Three clues: no opening has solved the map yet.
    EXPECT_FALSE(IsSet(kSolved));

    // The fourth clue: the map that opens for it shows all four and is solved.
    Raise(kLineDone);
    Settle();
    ASSERT_EQ(Top(), Map());
    EXPECT_EQ(CluesShown(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(IsSet(kSolved));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(MapPuzzleTest, ActivationStateOpensTheMapAndItsFalseValueLeavesItOpen)
{
    SetState(u"sta_mappuzzle_active", true);
    Settle();
    ASSERT_EQ(Top(), Map());
    EXPECT_EQ(CluesShown(), (std::vector<bool>{false, false, false, false}));
    SetState(u"sta_mappuzzle_active", false);
    Run(5.0f);
    EXPECT_EQ(Top(), Map());
    EXPECT_FALSE(IsSet(kSolved));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(MapPuzzleTest, PopsRefusedByAFadeOrACoveringScreenAreTriedAgain)
{
    QZScreen* scene = Top();
    // A line that ends while the map is still fading in: the pop is refused,
    // and the map goes once the fade is over.
    SetLineState(u"sta_interview_113_2a2_ch", true);
    Frame();
    ASSERT_TRUE(QZScreenManager::Get()->IsBusy());
    SetLineState(u"sta_interview_113_2a2_ch", false);
    ASSERT_TRUE(FramesUntil([] { return !OnStack(); }, 5.0f));
    Settle();
    EXPECT_EQ(Top(), scene);

    // The four seconds run out while another screen covers the map: the map
    // goes when it is on top again.
    struct Cover : QZScreen {
        void Deactivate() override {}
        void Exit() override {}
        void Enter() override {}
    } cover;
    Raise(kLineDone);
    Settle();
    ASSERT_EQ(Top(), Map());
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(&cover));
    Settle();
    Run(5.0f);
    ASSERT_EQ(Top(), &cover);
    EXPECT_TRUE(OnStack());
    QZScreen* leaving = nullptr;
    ASSERT_TRUE(QZScreenManager::Get()->PopFade(&leaving));
    EXPECT_TRUE(FramesUntil([] { return !OnStack(); }, 5.0f));
    Settle();
    EXPECT_EQ(Top(), scene);

    // A line that starts and ends while the map still waits its turn, with
    // a screen asked for after it that will cover it: the map goes as soon
    // as it is on top.
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(&cover));
    SetLineState(u"sta_interview_114_2a2_il", true);
    struct Later : QZScreen {
        void Deactivate() override {}
        void Exit() override {}
        void Enter() override {}
    } later;
    ASSERT_TRUE(QZScreenManager::Get()->PushFade(&later));
    ASSERT_FALSE(OnStack());
    SetLineState(u"sta_interview_114_2a2_il", false);
    Settle();
    ASSERT_EQ(Top(), &later);
    ASSERT_TRUE(QZScreenManager::Get()->LeaveFade(&later));
    EXPECT_TRUE(FramesUntil([&cover] { return Top() == &cover; }, 5.0f));
    Settle();
    EXPECT_EQ(Top(), &cover);
    EXPECT_FALSE(OnStack());
    ASSERT_TRUE(QZScreenManager::Get()->LeaveFade(&cover));
    Settle();
    EXPECT_EQ(Top(), scene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

// The sample reaches the map as a player does: the witness's answer about
// the beach speaks the three clue lines, each showing the map while it
// plays; using the note on the riverbank opens its close-up, whose line's
// end shows the map with the sandcastle.
TEST_F(MapPuzzleTest, TheWitnesssCluesShowTheMapWhileEachLinePlays)
{
    QZScreen* scene = Top();
    QZInterview* interview = StartWitnessInterview();
    ASSERT_NE(interview, nullptr);
    Answer(interview, u"t7", u"mode_conf");
    const std::vector<bool> shown[] = {
        {false, true, false, false}, {false, true, true, false}, {false, true, true, true}};
    int read = 0;
    for (const std::vector<bool>& clues : shown) {
        ASSERT_TRUE(FramesUntil([] { return Top() == Map() && !QZScreenManager::Get()->IsBusy(); }, 3.0f));
        EXPECT_EQ(CluesShown(), clues);
        // The lines' subtitles read over the map's bright paper.
        FramesUntil([] { return QZSubtitle::Get()->IsShown() || Top() != Map(); }, 3.0f);
        if (Top() == Map() && QZSubtitle::Get()->IsShown()) {
            EXPECT_THAT(TextFaults(), ::testing::IsEmpty());
            ++read;
        }
        // The map closes at the line's end, before the next line.
        ASSERT_TRUE(FramesUntil([scene] { return Top() == scene && !QZScreenManager::Get()->IsBusy(); }, 3.0f));
    }
    EXPECT_GT(read, 0);
    for (const Clue& clue : {kGate, kTombstone, kZammaro})
        EXPECT_TRUE(IsSet(clue.event)) << Narrow(LString(clue.event));
    EXPECT_FALSE(IsSet(kSolved));
    ASSERT_TRUE(FramesUntil([interview] { return !interview->IsBusy(); }, 3.0f));
    EXPECT_EQ(Top(), scene);
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

TEST_F(MapPuzzleTest, TheRiverbanksNoteOpensItsCloseUpWhoseLineShowsTheMap)
{
    ASSERT_TRUE(sceneplaces::ShowViewpointOf("map_note"));
    Settle();
    QZScreen* scene = Top();
    ASSERT_NO_FATAL_FAILURE(UseHotspot("map_note"));
    ASSERT_TRUE(FramesUntil([] { return IsSet(u"evt_cu_map_note_opened"); }, 5.0f));
    EXPECT_NE(Top(), scene);
    ASSERT_TRUE(FramesUntil([] { return Top() == Map() && !QZScreenManager::Get()->IsBusy(); }, 5.0f));
    EXPECT_TRUE(IsSet(kLineDone));
    EXPECT_EQ(CluesShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_THAT(Failures(), ::testing::IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
