#include "Doubles.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LTextArea.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "Input/LKeyboard.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "TestLog.h"
#include "TestText.h"
#include "TextReading.h"
#include "Video/LIMoviePlayer.h"
#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "event/LEventManager.h"
#include "state/LState.h"
#include "state/LStateListener.h"
#include "state/LStateManager.h"
#include "stdlib/LITimer.h"
#include "ui/QZCutSceneListener.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"
#include "util/QZOptions.h"

#include <algorithm>
#include <cmath>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;

// Notes, in order, every event raised, every state set and the end of the
// cut scene, with the player's state at that moment.
class Recorder : public LEventListener, public LStateListener, public QZCutSceneListener
{
public:
    void OnEvent(LEvent* apEvent) override { notes.push_back("event " + Narrow(apEvent->GetId())); }
    // A state made by SetState may be announced more than once; one note.
    void OnStateUpdated(LIState* apState) override
    {
        const std::string note = "state " + Narrow(apState->GetId());
        if (notes.empty() || notes.back() != note)
            notes.push_back(note);
    }
    void OnCutSceneDone() override
    {
        notes.push_back("done");
        busyAtDone = QZScreenManager::Get()->IsBusy();
    }
    std::vector<std::string> notes;
    bool busyAtDone = false;
};

class CutScenePlayerTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        doubles::Calls().clear();
        doubles::HasScene() = false;
        fpScreens = QZScreenManager::Get();
        fpPlayer = QZCutScenePlayer::Get();
        ASSERT_NE(fpPlayer, nullptr);
        // The triggers' fixture table; the live one holds the sample's.
        fpPlayer->LoadTables(LString(u"//dataroot/movies/test/cutscenes.txt"));
        LEventManager::Get()->AddListener(&fRecorder, 1.0f);
        LStateManager::Get()->AddListener(&fRecorder, 1.0f);
        // A screen under the player, where the scene would be, faded in.
        fpScreens->PushFade(&fScene);
        Frames(400, 50);
        fNotes.clear();
    }

    // Frames until the fade to the player reached black and it started.
    void WaitForMovie()
    {
        for (int i = 0; i < 100 && fpPlayer->GetMovie() == nullptr; ++i)
            Frame(10);
        ASSERT_NE(fpPlayer->GetMovie(), nullptr);
    }

    int SceneEnters() const { return static_cast<int>(std::count(fNotes.begin(), fNotes.end(), "scene.Enter")); }

    void TearDown() override
    {
        LEventManager::Get()->RemoveListener(&fRecorder);
        LStateManager::Get()->RemoveListener(&fRecorder);
        ShellTest::TearDown();
    }

    static void Space()
    {
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    }

    static void SetNumber(const char16_t* apId, float aValue)
    {
        LIState* state = new LIState();
        state->Set(LString(apId), LIState::TYPE_NUMBER, &aValue);
        ASSERT_TRUE(LStateManager::Get()->AddState(state, false, true));
    }

    static bool Called(const std::string& aCall)
    {
        const auto& calls = doubles::Calls();
        return std::find(calls.begin(), calls.end(), aCall) != calls.end();
    }

    static LString BarText(const char16_t* apId)
    {
        LIDisplayObject* text = QZSubtitle::Get()->GetMember(LString(u"textGroup.") + apId);
        LTextArea* area = dynamic_cast<LTextArea*>(text);
        return area != nullptr ? area->GetText() : LString(u"<none>");
    }

    QZScreenManager* fpScreens = nullptr;
    QZCutScenePlayer* fpPlayer = nullptr;
    Recorder fRecorder;
    std::vector<std::string> fNotes;
    NotedScreen fScene{"scene", &fNotes};
};

TEST_F(CutScenePlayerTest, AMovieIsCutTenFramesBeforeItsEndAndFinishesOnce)
{
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"test/cut_300.bik"));
    ASSERT_EQ(fpScreens->GetTopScreen(), fpPlayer);
    WaitForMovie();
    LIMoviePlayer* movie = fpPlayer->GetMovie();
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->GetFrameCount(), 300u);
    // The player looks at the frame drawn last: the cut comes in the frame
    // after the one that showed frame 291, and never earlier.
    unsigned int seenLast = 0;
    for (int i = 0; i < 400 && fRecorder.notes.empty(); ++i) {
        if (i > 0)
            seenLast = movie->GetCurrentFrame();
        Frame(5);
        ASSERT_LE(seenLast, 291u);
    }
    EXPECT_EQ(seenLast, 291u);
    // A skip after the cut finds nothing more to finish.
    Space();
    Frames(600, 50);
    EXPECT_THAT(fRecorder.notes, ElementsAre("done"));
    EXPECT_EQ(fpScreens->GetTopScreen(), &fScene);
    EXPECT_EQ(SceneEnters(), 1);
}

TEST_F(CutScenePlayerTest, SpaceSkipsTheQueueOnlyFromHalfASecondOn)
{
    fpPlayer->SetListener(&fRecorder);
    LVectorString movies;
    movies.Add(LString(u"test/table_001.bik"));
    movies.Add(LString(u"test/table_002.bik"));
    fpPlayer->PlayMovies(movies);
    WaitForMovie();
    Frames(400, 50);
    Space();
    LKeyboard::Get()->KeyUp(28); // another key never skips
    Frame(50);
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 1);
    EXPECT_TRUE(fRecorder.notes.empty());

    Frames(150, 50); // 0.6 s
    Space();
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 0);
    EXPECT_TRUE(fRecorder.notes.empty());
    Frame(10);
    EXPECT_THAT(fRecorder.notes, ElementsAre("done"));
    EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/table_001.bik");
}

TEST_F(CutScenePlayerTest, TwoMoviesPlayWithTimedSubtitlesAndAFadeBetween)
{
    LVectorString movies;
    movies.Add(LString(u"test/cut_lines.bik"));
    movies.Add(LString(u"test/cut_lines.bik"));
    fpPlayer->PlayMovies(movies);
    WaitForMovie();
    QZSubtitle* bar = QZSubtitle::Get();
    EXPECT_EQ(bar->GetPosition().y, 500.0f);
    Frames(150, 50);
    EXPECT_FALSE(bar->IsVisible());
    Frames(100, 50); // 0.25 s: the first line
    EXPECT_EQ(Narrow(BarText(u"subtitle")), "First line");
    EXPECT_TRUE(bar->IsVisible());
    Frames(200, 50); // 0.45 s: the added line under it
    EXPECT_EQ(Narrow(BarText(u"subtitle")), "First line");
    EXPECT_EQ(Narrow(BarText(u"subtitle_appended")), "Added line");
    const float added = LITimer::Get()->GetTime();
    // The plain line due at 0.6 s replaces both only once they have been
    // read at full brightness, each 0.5 s + 10 x 0.05 s: "Added line",
    // which came while the bar still faded in (to 0.6 s on these frames),
    // 1 s after the fade-in ended.
    float full = bar->IsShown() ? added : -1.0f;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (full < 0.0f && bar->IsShown())
                full = LITimer::Get()->GetTime();
            return Narrow(BarText(u"subtitle")) == "Third line";
        },
        2000, 10));
    const float thirdLine = LITimer::Get()->GetTime();
    ASSERT_GT(full, added);
    EXPECT_GE(thirdLine - full, QZSubtitle::ReadingTime(10) - 0.001f);
    EXPECT_LT(thirdLine - full, QZSubtitle::ReadingTime(10) + 0.02f);
    EXPECT_EQ(Narrow(BarText(u"subtitle_appended")), "<none>");

    // 20 frames at 12 per second: the cut comes after frame 10; the movie
    // holds that picture until the third line has been read too.
    LIMoviePlayer* first = fpPlayer->GetMovie();
    int waited = 0;
    // The fade to the next movie is a request of the player's (the fade-in
    // to the first has ended by now).
    ASSERT_FALSE(fpScreens->IsBusy());
    while (!fpScreens->IsBusy() && waited < 2000) {
        Frame(10);
        waited += 10;
    }
    ASSERT_TRUE(fpScreens->IsBusy());
    EXPECT_EQ(first->GetCurrentFrame(), 11u);
    EXPECT_GE(LITimer::Get()->GetTime() - thirdLine, QZSubtitle::ReadingTime(10) - 0.001f);
    EXPECT_LT(LITimer::Get()->GetTime() - thirdLine, QZSubtitle::ReadingTime(10) + 0.02f);
    EXPECT_FALSE(bar->IsVisible());
    Frames(280, 10);
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 1);
    Frames(50, 10);
    // The second movie (the queue's last) has started.
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 0);
    EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/cut_lines.bik");
    ASSERT_NE(fpPlayer->GetMovie(), nullptr);
    // Still black: the fade-in has only just started over the grey.
    EXPECT_LE(Red(DrawnPixel(400, 300)), 0x02);
    EXPECT_FALSE(bar->IsVisible());
    DrawnFrames(400, 50);
    // Faded in: the new movie's picture fills the screen, a grey from its
    // first frames (levels rise from 0x20 by about 12 a frame).
    const uint32_t grey = Pixel(100, 100);
    EXPECT_EQ(Pixel(700, 50), grey);
    EXPECT_EQ(Red(grey), Green(grey));
    EXPECT_EQ(Red(grey), Blue(grey));
    EXPECT_GE(Red(grey), 0x20);
    EXPECT_LT(Red(grey), 0x80);
}

// The opening movie's subtitles as the player reads them over the movie,
// once the strip and the text have faded in: the white letters at 4.5:1 or
// more against every pixel touching them, and the line the movie adds under
// the shown one (its action "add") parted from it by rows of the strip.
TEST_F(CutScenePlayerTest, TheSubtitlesReadClearlyOverTheMovieAndTheirLinesStandApart)
{
    ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                 LString(u"//dataroot/textures/fonts/")));
    fpPlayer->PlayMovie(LString(u"000_all.bik"));
    WaitForMovie();
    QZSubtitle* bar = QZSubtitle::Get();
    LIDisplayObject* text = bar->GetMember(LString(u"textGroup"));
    ASSERT_NE(text, nullptr);
    const std::string first = "Dawn at the river. A man lies still on the cobbles below the wall.";
    ASSERT_TRUE(FramesUntil([bar, text, &first] { return bar->IsShown() && text->GetBlend() >= 1.0f &&
                                                         Narrow(BarText(u"subtitle")) == first; }, 2000));
    auto* line = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
    ASSERT_TRUE(line != nullptr && line->GetFont() != nullptr);
    textreading::Reading reading = textreading::Read({line}, 0xFFFFFFu, [] { Frame(0); });
    EXPECT_GT(reading.letterPixels, 100) << reading.Describe();
    EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
    EXPECT_EQ(reading.lines.size(), 1u) << reading.Describe();

    // 3 s in, the movie adds its second line; the added line restarts the fade.
    ASSERT_TRUE(FramesUntil([bar, text] { return bar->IsShown() && text->GetBlend() >= 1.0f &&
                                                 BarText(u"subtitle_appended") != LString(u"<none>"); }, 4000));
    line = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle")));
    auto* added = dynamic_cast<LTextArea*>(bar->GetMember(LString(u"textGroup.subtitle_appended")));
    ASSERT_TRUE(line != nullptr && added != nullptr);
    EXPECT_EQ(Narrow(added->GetText()), "Edwin Venn found him on his way to the boats, and ran for a telephone.");
    reading = textreading::Read({line, added}, 0xFFFFFFu, [] { Frame(0); });
    EXPECT_GE(reading.contrast, 4.5) << reading.Describe();
    EXPECT_EQ(reading.lines.size(), 2u) << reading.Describe();
    EXPECT_GE(reading.gap, 3) << reading.Describe();
}

TEST_F(CutScenePlayerTest, WithSubtitlesOffNoLineShowsButSkipAndWrapUpWork)
{
    QZOptions::Get()->SetOption(0, 1);
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
    WaitForMovie();
    Frames(700, 50);
    EXPECT_FALSE(QZSubtitle::Get()->IsVisible());
    EXPECT_EQ(Narrow(BarText(u"subtitle")), "<none>");
    Space();
    Frame(10);
    EXPECT_THAT(fRecorder.notes, ElementsAre("done"));
}

TEST_F(CutScenePlayerTest, WithoutTargetEventsThenStatesThenListenerRunAsTheFadeBackStarts)
{
    LVectorString events;
    events.Add(LString(u"evt_a"));
    events.Add(LString(u"evt_b"));
    fpPlayer->SetDoneEvents(events);
    LVectorString triples;
    for (const char16_t* text : {u"sta_new", u"boolean", u"true", u"sta_count", u"number", u"3"})
        triples.Add(LString(text));
    fpPlayer->SetStateChanges(triples);
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
    WaitForMovie();
    Frames(600, 50);
    Space();
    Frame(10);
    EXPECT_THAT(fRecorder.notes,
                ElementsAre("event evt_a", "event evt_b", "state sta_new", "state sta_count", "done"));
    EXPECT_TRUE(fRecorder.busyAtDone);
    EXPECT_EQ(SceneEnters(), 0);
    // No pointer over the last picture while it fades out; it is back once
    // the player has left.
    EXPECT_FALSE(QZCursor::Get()->IsShown());
    Frames(400, 50);
    EXPECT_EQ(SceneEnters(), 1);
    EXPECT_TRUE(QZCursor::Get()->IsShown());
    EXPECT_EQ(LStateManager::Get()->GetState(LString(u"sta_count"))->GetType(), LIState::TYPE_NUMBER);
}

struct TargetCase {
    float selectedCase;
    bool stayBlack;
    bool entered;
};

class CutSceneTargetTest : public CutScenePlayerTest, public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(CutSceneTargetTest, ATargetSceneIsLoadedAtBlack)
{
    const TargetCase c = GetParam();
    doubles::HasScene() = true;
    SetNumber(u"sta_selectedcase", c.selectedCase);
    fpPlayer->SetTarget(LString(u"precinct"), LString());
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->stayBlack = c.stayBlack;
    fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
    WaitForMovie();
    Frames(600, 50);
    Space();
    Frames(500, 50);
    EXPECT_FALSE(fpPlayer->stayBlack);
    const std::string load = std::string("QZSceneManager::LoadScene(precinct,") + (c.entered ? "1" : "0") + ",0)";
    EXPECT_TRUE(Called(load)) << load;
    // The stack was emptied before the scene was loaded.
    EXPECT_EQ(doubles::StackAtLoad(), 0);
    EXPECT_EQ(fpScreens->GetCount(), 0);
    EXPECT_THAT(fRecorder.notes.back(), "done");
    LIState* active = LStateManager::Get()->GetState(LString(u"sta_caseselection_active"));
    // Only before a case is chosen (or when the number names none) does the
    // case selection open.
    EXPECT_EQ(active != nullptr, !c.entered && !c.stayBlack);
    Frames(400, 50);
    // The picture is never left black: a screen that the wrap-up opens is
    // entered at the same black, and the picture fades in over whatever is
    // on top.
    EXPECT_EQ(DrawnPixel(100, 100), 0xFFFFFFu);
    EXPECT_TRUE(fpScreens->IsIdle());
}

INSTANTIATE_TEST_SUITE_P(SelectedCase, CutSceneTargetTest,
                         ::testing::Values(TargetCase{0.0f, false, false}, TargetCase{2.0f, false, true},
                                           TargetCase{2.0f, true, false}, TargetCase{1e10f, false, false},
                                           TargetCase{std::nanf(""), false, false}));

TEST_F(CutScenePlayerTest, TableTriggersPlayTheFirstMatchingEntry)
{
    // Event, ignoring case; of two matching entries the first plays, and it
    // takes the entry's done events.
    LEventManager::Get()->AddEvent(LString(u"EVT_DOOR_OPEN"), 0, true);
    WaitForMovie();
    EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/table_001.bik");
    Frames(2000, 50); // the movie ends and the player leaves
    ASSERT_EQ(fpScreens->GetTopScreen(), &fScene);
    EXPECT_NE(std::find(fRecorder.notes.begin(), fRecorder.notes.end(), "event evt_after_door2"),
              fRecorder.notes.end());

    const auto front = [this]() {
        return fpPlayer->GetQueue().GetCount() > 0 ? Narrow(fpPlayer->GetQueue()[0]) : std::string("-");
    };
    // A condition without trigger: any event while it holds.
    LEventManager::Get()->AddEvent(LString(u"evt_misc"), 0, true);
    EXPECT_EQ(front(), "-");
    SetNumber(u"sta_flag", 1.0f);
    LEventManager::Get()->AddEvent(LString(u"evt_misc2"), 0, true);
    EXPECT_EQ(front(), "test/table_152.bik");
    // While that push fades, a trigger's cut scene waits whole: the queue
    // and the target stay those of the cut scene under way.
    LStateManager::Get()->SetState(LString(u"sta_x"), LString(u"boolean"), LString(u"true"), true);
    EXPECT_EQ(front(), "test/table_152.bik");
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "");
    EXPECT_EQ(fpPlayer->GetWaitingCount(), 1);
    // It plays once the first has ended, with its own target, which it
    // loads at its end.
    ASSERT_TRUE(FramesUntil([&] { return Narrow(fpPlayer->GetPlaying()) == "test/table_003.bik"; }, 3000, 50));
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "case01/riverbank");
    EXPECT_EQ(fpPlayer->GetWaitingCount(), 0);
    ASSERT_TRUE(FramesUntil([&] { return Called("QZSceneManager::LoadScene(case01/riverbank,0,0)"); }, 3000, 50));
    Frames(500, 50);
    ASSERT_TRUE(fpScreens->IsIdle());
    // The stack was cleared for the target: the screen under the player
    // comes back.
    fpScreens->PushFade(&fScene);
    Frames(400, 50);

    // A state entry without trigger and condition never plays; the state
    // entry plays only for its own state.
    SetNumber(u"sta_other", 1.0f);
    LStateManager::Get()->SetState(LString(u"sta_other"), LString(u"2"), true);
    EXPECT_EQ(front(), "-");
    LStateManager::Get()->SetState(LString(u"sta_x"), LString(u"false"), true);
    EXPECT_EQ(front(), "test/table_003.bik");
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "case01/riverbank");
}

TEST_F(CutScenePlayerTest, InterviewAndLocationTriggersNeedAHoldingCondition)
{
    doubles::HasScene() = true;
    const auto front = [this]() { return Narrow(fpPlayer->GetQueue()[0]); };
    EXPECT_FALSE(fpPlayer->TriggerInterview(LString(u"int_unknown")));
    // Without "dependencies" the entry is reported and passed over.
    testlog::Clear();
    EXPECT_FALSE(fpPlayer->TriggerInterview(LString(u"int_nodeps")));
    EXPECT_THAT(testlog::Lines(), ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
                                      "ASSERT FAILURE: ", "game/ui/QZCutScenePlayer.cpp", ""))));
    EXPECT_TRUE(fpPlayer->TriggerInterview(LString(u"INT_BARKEEP")));
    EXPECT_EQ(front(), "test/table_252.bik");

    // While the player's push fades, a location's entry waits for the
    // interview's cut scene, which stays as it was; it plays after it and
    // leads to the location.
    EXPECT_TRUE(fpPlayer->TriggerLocation(LString(u"LOC_DOCKS")));
    EXPECT_EQ(front(), "test/table_252.bik");
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "");
    EXPECT_EQ(fpPlayer->GetWaitingCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return Called("QZSceneManager::LoadScene(LOC_DOCKS,0,0)"); }, 5000, 50));
    Frames(500, 50);
    ASSERT_TRUE(fpScreens->IsIdle());
    fpScreens->PushFade(&fScene);
    Frames(400, 50);

    LEventManager::Get()->AddEvent(LString(u"evt_blocked"), 0, true);
    EXPECT_FALSE(fpPlayer->TriggerLocation(LString(u"loc_docks")));
    LEventManager::Get()->RemoveAllEvents();
    EXPECT_TRUE(fpPlayer->TriggerLocation(LString(u"LOC_DOCKS")));
    EXPECT_EQ(front(), "test/table_452.bik");
    // Without "targetscene" the entry leads to the location.
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "LOC_DOCKS");
    EXPECT_TRUE(Called("QZScene::StopAudio"));
}

TEST_F(CutScenePlayerTest, ACutSceneStartedByAWrapUpKeepsItsOwnTarget)
{
    doubles::HasScene() = true;
    SetNumber(u"sta_selectedcase", 2.0f);
    // Made beforehand: a state that setting creates is announced twice.
    LStateManager::Get()->SetState(LString(u"sta_x"), LString(u"boolean"), LString(u"false"), false);
    LVectorString triples;
    for (const char16_t* text : {u"sta_x", u"boolean", u"true"})
        triples.Add(LString(text));
    fpPlayer->SetStateChanges(triples);
    fpPlayer->SetTarget(LString(u"precinct"), LString(u"-"));
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
    WaitForMovie();
    Frames(600, 50);
    Space();
    Frames(500, 50);
    EXPECT_TRUE(Called("QZSceneManager::LoadScene(precinct,1,0)"));
    // The state setting started the table's state entry, which kept its
    // target and viewpoint through the rest of the wrap-up.
    EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/table_003.bik");
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "case01/riverbank");
    Frames(600, 50);
    Space();
    Frames(500, 50);
    EXPECT_TRUE(Called("QZSceneManager::LoadScene(case01/riverbank,1,0)"));
    EXPECT_TRUE(Called("QZScene::SetViewpoint(vp_bridge)"));
    EXPECT_FALSE(Called("QZScene::SetViewpoint(-)"));
    // The listener was the first cut scene's only.
    EXPECT_EQ(std::count(fRecorder.notes.begin(), fRecorder.notes.end(), "done"), 1);
}

TEST_F(CutScenePlayerTest, AMovieThatCannotOpenEndsAtOnceOnceTheScreensAreIdle)
{
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"missing.bik"));
    for (int i = 0; i < 100 && !fpScreens->IsBusy(); ++i)
        Frame(10);
    // Entered at black; the fade-in that follows keeps the screens busy, so
    // the finish waits for it instead of having its pop refused.
    Frames(350, 10);
    EXPECT_EQ(fpPlayer->GetMovie(), nullptr);
    EXPECT_EQ(fpScreens->GetTopScreen(), fpPlayer);
    Frames(400, 10);
    EXPECT_THAT(fRecorder.notes, ElementsAre("done"));
    Frames(400, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), &fScene);
    EXPECT_EQ(SceneEnters(), 1);
}

TEST_F(CutScenePlayerTest, AViewpointWithoutTargetSceneIsShownOnlyWhenThereIsAScene)
{
    for (bool hasScene : {false, true}) {
        doubles::Calls().clear();
        doubles::HasScene() = hasScene;
        fpPlayer->SetTarget(LString(), LString(u"vp_desk"));
        fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
        WaitForMovie();
        Frames(600, 50);
        Space();
        Frames(500, 50);
        ASSERT_EQ(fpScreens->GetTopScreen(), &fScene);
        Frames(400, 50);
        EXPECT_EQ(Called("QZScene::GoToViewpoint(vp_desk)"), hasScene);
        EXPECT_EQ(Called("QZScene::SetViewpoint(vp_desk)"), hasScene);
    }
}

TEST_F(CutScenePlayerTest, FaultySubtitleEntriesAreReportedWhenTheMovieStarts)
{
    const char* file = "game/ui/QZCutScenePlayer.cpp";
    ASSERT_TRUE(LFontManager::Get()->CreateFont(LString(u"tahoma10"), LString(u"//dataroot/textures/fonts/tahoma10.tga"), 15,
                                                nullptr));
    testlog::Clear();
    // A font id the font manager lacks: its own line, then the player's.
    fpPlayer->LoadSubtitles(LString(u"TEST_LOST_FONT.bik"));
    EXPECT_THAT(testlog::Lines(),
                ElementsAre(::testing::HasSubstr("no_such_font"),
                            ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "Font not found."))));
    testlog::Clear();
    fpPlayer->LoadSubtitles(LString(u"test_no_fonts.bik"));
    EXPECT_THAT(testlog::Lines(),
                ElementsAre(::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, "'fonts' not found.")),
                            ::testing::MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", file, ""))));
    testlog::Clear();
    fpPlayer->LoadSubtitles(LString(u"test/cut_lines.bik"));
    EXPECT_TRUE(testlog::Lines().empty());
}

TEST_F(CutScenePlayerTest, AConditionIsBuiltAndItsFaultsReportedWhateverTheEvent)
{
    // The entry's condition has an unclosed parenthesis; the builder reports
    // it whenever the entry is looked at, not only for its own event.
    for (const char16_t* id : {u"evt_unrelated", u"evt_bad_condition"}) {
        testlog::Clear();
        LEventManager::Get()->AddEvent(LString(id), 0, true);
        EXPECT_THAT(testlog::Lines(), ::testing::Contains(::testing::HasSubstr("MatchParenthesis failure. Syntax error.")))
            << Narrow(LString(id));
    }
}

TEST_F(CutScenePlayerTest, SpaceDuringTheFadeBetweenMoviesEndsTheCutSceneBackOnTheScreenBelow)
{
    fpPlayer->SetListener(&fRecorder);
    LVectorString movies;
    movies.Add(LString(u"test/cut_lines.bik"));
    movies.Add(LString(u"test/table_001.bik"));
    fpPlayer->PlayMovies(movies);
    WaitForMovie();
    // The fade to the next movie follows the fade-in to the first.
    ASSERT_TRUE(FramesUntil([&] { return !fpScreens->IsBusy(); }, 1000, 10));
    for (int i = 0; i < 400 && !fpScreens->IsBusy(); ++i)
        Frame(10);
    ASSERT_TRUE(fpScreens->IsBusy());
    Space();
    Frames(2000, 50);
    EXPECT_THAT(fRecorder.notes, ElementsAre("done"));
    EXPECT_FALSE(Called("QZSceneManager::LoadScene(,0,0)"));
    EXPECT_EQ(fpScreens->GetTopScreen(), &fScene);
    EXPECT_EQ(SceneEnters(), 1);
    EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/cut_lines.bik");
    // The picture came back.
    EXPECT_EQ(DrawnPixel(100, 100), 0xFFFFFFu);
}

// A cut scene taken away in the middle of its movie (the stack cleared, as a
// load does), or before it was ever shown (cleared at the black of the
// player's own push, as a move to another scene asked meanwhile does it),
// takes the cut scenes that waited for it along: none of them plays later,
// and the next cut scene asked for plays alone.
TEST_F(CutScenePlayerTest, ACutSceneTakenAwayDropsThoseWaitingForIt)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "taken away mid movie" : "taken away before it was shown");
        const std::string before = Narrow(fpPlayer->GetPlaying());
        fpPlayer->PlayMovie(LString(u"test/cut_300.bik"));
        if (shown)
            WaitForMovie();
        else
            Frame(100);
        fpPlayer->PlayMovie(LString(u"test/table_001.bik"));
        EXPECT_EQ(fpPlayer->GetWaitingCount(), 1);
        QZScreenRequest away;
        away.fade = true;
        away.clear = true;
        away.push = &fScene;
        ASSERT_TRUE(fpScreens->Ask(away));
        ASSERT_TRUE(FramesUntil([&] { return fpScreens->IsIdle(); }, 2000, 50));
        EXPECT_EQ(fpPlayer->GetMovie(), nullptr);
        Frames(2000, 50);
        EXPECT_EQ(fpScreens->GetTopScreen(), &fScene);
        EXPECT_EQ(fpScreens->FindScreen(fpPlayer), -1);
        // The movie started last: the one taken away, or none since.
        EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), shown ? "test/cut_300.bik" : before);

        fpPlayer->PlayMovie(LString(u"test/table_002.bik"));
        EXPECT_EQ(fpPlayer->GetWaitingCount(), 0);
        ASSERT_NO_FATAL_FAILURE(WaitForMovie());
        EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/table_002.bik");
        ASSERT_TRUE(FramesUntil([&] { return fpScreens->GetShownScreen() == &fScene && fpScreens->IsIdle(); },
                                5000, 50));
        Frames(1000, 50);
        EXPECT_EQ(fpScreens->FindScreen(fpPlayer), -1);
        EXPECT_EQ(Narrow(fpPlayer->GetPlaying()), "test/table_002.bik");
    }
}

// The live table holds no fixture: no game event starts a test's cut scene
// or reports a test's faulty condition.
TEST_F(CutScenePlayerTest, TheLiveTableHoldsNoFixture)
{
    fpPlayer->LoadTables();
    testlog::Clear();
    SetNumber(u"sta_flag", 1.0f);
    for (const char16_t* id : {u"evt_door_open", u"evt_bad_condition", u"evt_misc"})
        LEventManager::Get()->AddEvent(LString(id), 0, true);
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 0);
    EXPECT_TRUE(testlog::Lines().empty());
}

// The wrap-up of a cut scene without target runs while the player leaves
// with a fade; the event and the state it sets start two of the table's
// entries. Neither is lost: each waits its turn and plays with its own
// set-up (the first's done events, the second's target scene), and the
// first cut scene's listener hears only its own end.
TEST_F(CutScenePlayerTest, CutScenesStartedByAWrapUpPlayInTurnWithTheirOwnSetUp)
{
    doubles::HasScene() = true;
    LVectorString events;
    events.Add(LString(u"evt_door_open"));
    fpPlayer->SetDoneEvents(events);
    LVectorString triples;
    for (const char16_t* text : {u"sta_x", u"boolean", u"true"})
        triples.Add(LString(text));
    fpPlayer->SetStateChanges(triples);
    fpPlayer->SetListener(&fRecorder);
    fpPlayer->PlayMovie(LString(u"test/cut_lines.bik"));
    WaitForMovie();
    Frames(600, 50);
    Space();
    Frame(10);
    EXPECT_EQ(fpPlayer->GetWaitingCount(), 2);
    EXPECT_EQ(fpPlayer->GetQueue().GetCount(), 0);
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "");

    ASSERT_TRUE(FramesUntil([&] { return Narrow(fpPlayer->GetPlaying()) == "test/table_001.bik"; }, 3000, 50));
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "");
    ASSERT_TRUE(FramesUntil([&] { return Narrow(fpPlayer->GetPlaying()) == "test/table_003.bik"; }, 5000, 50));
    EXPECT_EQ(Narrow(fpPlayer->GetTargetScene()), "case01/riverbank");
    EXPECT_NE(std::find(fRecorder.notes.begin(), fRecorder.notes.end(), "event evt_after_door2"),
              fRecorder.notes.end());
    ASSERT_TRUE(FramesUntil([&] { return Called("QZSceneManager::LoadScene(case01/riverbank,0,0)"); }, 5000, 50));
    EXPECT_TRUE(Called("QZScene::SetViewpoint(vp_bridge)"));
    Frames(500, 50);
    EXPECT_TRUE(fpScreens->IsIdle());
    EXPECT_EQ(fpPlayer->GetWaitingCount(), 0);
    EXPECT_EQ(std::count(fRecorder.notes.begin(), fRecorder.notes.end(), "done"), 1);
    // The scene under the first was entered once, between the two.
    EXPECT_EQ(SceneEnters(), 0);
    EXPECT_EQ(DrawnPixel(100, 100), 0xFFFFFFu);
}

struct ShotLine {
    float time;
    std::string text;
    bool added;
};

// The shot of a time: how many of the later shots' starts it has reached.
size_t ShotAt(const std::vector<float>& aStarts, float aTime)
{
    size_t shot = 0;
    while (shot < aStarts.size() && aTime + 0.001f >= aStarts[shot])
        ++shot;
    return shot;
}

// Every cut scene of the sample whose movie has several shots, played on
// frames of 20 ms: whenever the bar shows a line, it is a line of the shot
// on the screen (never of the shot before or after), every line shows, and
// each stays up for its reading time; a shot too short for its lines waits
// for them on its last picture.
TEST_F(CutScenePlayerTest, EveryShotOfTheSampleHoldsUntilItsLinesAreReadAndTakesThemAlong)
{
    LPropertyList table;
    ASSERT_TRUE(table.LoadFromFile(LString(u"//dataroot/movies/cutscenes_subtitles.txt"), true));
    int played = 0;
    for (int e = 0; e < table.GetCount(); ++e) {
        LPropertyList* entry = table.GetListAt(e);
        bool found = false;
        const LVectorFloat shots = entry->GetVectorFloat(LString(u"shots"), &found);
        const LString name = entry->GetString(LString(u"movie"), &found);
        if (shots.GetCount() == 0 || name.Find(u"test/", 0) == 0)
            continue;
        SCOPED_TRACE(Narrow(name));
        std::vector<float> starts;
        for (int s = 0; s < shots.GetCount(); ++s)
            starts.push_back(shots[s]);
        std::vector<ShotLine> lines;
        LPropertyList* list = entry->GetList(LString(u"subtitles"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->GetCount(); ++i) {
            LPropertyList* line = list->GetListAt(i);
            lines.push_back({line->GetFloat(LString(u"time"), &found),
                             Narrow(line->GetString(LString(u"subtitle"), &found)),
                             line->GetString(LString(u"action"), &found).EqualsIgnoreCase(u"add")});
        }
        std::vector<float> shownFor(lines.size(), 0.0f);
        fpPlayer->PlayMovie(name);
        WaitForMovie();
        QZSubtitle* bar = QZSubtitle::Get();
        for (int t = 0; t < 40000 && fpPlayer->GetMovie() != nullptr; t += 20) {
            LIMoviePlayer* movie = fpPlayer->GetMovie();
            const unsigned int rate = movie->GetFrameRate();
            Frame(20);
            if (fpPlayer->GetMovie() != movie || !bar->IsVisible() || rate == 0)
                continue;
            // The frame drawn last is the one before the next to show.
            const unsigned int next = movie->GetCurrentFrame();
            const float shown = next >= 2 ? static_cast<float>(next - 2) / static_cast<float>(rate) : 0.0f;
            const size_t shot = ShotAt(starts, shown);
            for (size_t i = 0; i < lines.size(); ++i) {
                const bool main = BarText(u"subtitle") == LString(lines[i].text.c_str());
                const bool added = BarText(u"subtitle_appended") == LString(lines[i].text.c_str());
                if (!main && !added)
                    continue;
                EXPECT_EQ(ShotAt(starts, lines[i].time), shot) << lines[i].text << " at " << shown << " s";
                shownFor[i] += 0.02f;
            }
        }
        ASSERT_EQ(fpPlayer->GetMovie(), nullptr);
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_GE(shownFor[i] + 0.03f, QZSubtitle::ReadingTime(static_cast<int>(lines[i].text.size())))
                << lines[i].text;
        Frames(600, 50);
        ++played;
    }
    // The opening, case 1's introduction, the boat ride and the closing
    // movies of cases 1 to 3.
    EXPECT_EQ(played, 6);
}

} // namespace VEXA_FILE_NAMESPACE
