#include "Doubles.h"
#include "pda/QZPDAMinimized.h"
#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "TestText.h"
#include "event/LEventManager.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZMainMenu.h"
#include "object/LRestoreManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LMemoryStream.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "util/QZCleaner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class ButtonNotes : public LMouseListener
{
public:
    void OnButtonDown(int aButton) override { fUps.push_back(-aButton); }
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int aButton) override { fUps.push_back(aButton); }
    std::vector<int> fUps;
};

// A test screen stands where the scene would be, with a scene double current.
class CaseSelectionTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        doubles::Calls().clear();
        doubles::SetSceneLoaded(true);
        fpScreens = QZScreenManager::Get();
        fpMenu = QZCaseSelection::Get();
        ASSERT_NE(fpMenu, nullptr);
        fpScreens->PushFade(&fScene);
        Frames(400, 50);
        SetCase(0);
    }
    void TearDown() override
    {
        doubles::SetSceneLoaded(false);
        ShellTest::TearDown();
    }
    static void SetCase(int aCase)
    {
        LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"),
                                       LString(std::to_string(aCase).c_str()), false);
    }
    static int SelectedCase()
    {
        LIState* state = LStateManager::Get()->GetState(LString(u"sta_selectedcase"));
        return state != nullptr ? static_cast<int>(*static_cast<const float*>(state->GetValue())) : -1;
    }
    static void Raise(const char16_t* apId) { LEventManager::Get()->AddEvent(LString(apId), 0, false); }
    static bool IsSet(const char16_t* apId) { return LEventManager::Get()->IsEventSet(LString(apId)); }
    // Sets the opening state and runs the fade to the menu.
    void Open()
    {
        LStateManager::Get()->SetState(LString(u"sta_caseselection_active"), LString(u"boolean"), LString(u"true"),
                                       true);
        Frames(1000, 50);
        ASSERT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    }
    void Close()
    {
        LStateManager::Get()->SetState(LString(u"sta_caseselection_active"), LString(u"boolean"), LString(u"false"),
                                       true);
        Frames(1000, 50);
    }
    LIDisplayObject* Member(const char16_t* apId) const
    {
        return fpMenu->GetLayout() != nullptr ? fpMenu->GetLayout()->GetMember(LString(apId)) : nullptr;
    }
    static bool Called(const std::string& aCall)
    {
        const auto& calls = doubles::Calls();
        return std::find(calls.begin(), calls.end(), aCall) != calls.end();
    }
    void Click(const char16_t* apId) { fpMenu->OnButtonEvent(LString(apId), 4); }
    // Frames until the cut-scene player shows a movie; its file name.
    std::string PlayedMovie()
    {
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        for (int i = 0; i < 200 && player->GetMovie() == nullptr; ++i)
            Frame(10);
        return Narrow(player->GetPlaying());
    }

    QZScreenManager* fpScreens = nullptr;
    QZCaseSelection* fpMenu = nullptr;
    std::vector<std::string> fNotes;
    NotedScreen fScene{"scene", &fNotes};
};

TEST_F(CaseSelectionTest, FirstOpeningStartsCaseTwoWithItsIntroduction)
{
    QZPDAMinimized::Get()->Show();
    ASSERT_TRUE(QZPDAMinimized::Get()->IsVisible());
    Open();
    EXPECT_TRUE(Called("QZScene::SetKeepAudio(1)"));
    EXPECT_FALSE(QZPDAMinimized::Get()->IsVisible());
    EXPECT_TRUE(Called("QZScene::SetInputEnabled(0)"));
    EXPECT_TRUE(Called("QZScene::SetHotspotsEnabled(0)"));
    EXPECT_EQ(Member(u"back"), nullptr);
    for (const char16_t* id : {u"case1_select", u"case2_select", u"case3_select", u"review1"}) {
        ASSERT_NE(Member(id), nullptr);
        EXPECT_TRUE(Member(id)->IsEnabled());
    }
    Click(u"case2_select");
    EXPECT_TRUE(IsSet(u"case2_intro_played"));
    EXPECT_EQ(SelectedCase(), 2);
    EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 2);
    EXPECT_TRUE(Called("QZScene::StopAudio"));
    EXPECT_EQ(PlayedMovie(), "252_all.bik");
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetTargetScene()), "case02/hotel_room");
}

TEST_F(CaseSelectionTest, ChosenAgainReturnsToTheSceneWithoutMovie)
{
    Raise(u"case2_intro_played");
    Open();
    Click(u"case2_select");
    Frames(1000, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(&fScene));
    EXPECT_EQ(SelectedCase(), 2);
    EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 2);
    EXPECT_EQ(QZCutScenePlayer::Get()->GetMovie(), nullptr);
    EXPECT_TRUE(QZCutScenePlayer::Get()->GetPlaying().GetLength() == 0);
    // The menu's exit took its layout and its cursor owner away.
    EXPECT_EQ(fpMenu->GetLayout(), nullptr);
}

TEST_F(CaseSelectionTest, ClicksDuringTheFadeAreIgnored)
{
    LStateManager::Get()->SetState(LString(u"sta_caseselection_active"), LString(u"boolean"), LString(u"true"), true);
    Frames(300, 50);
    ASSERT_TRUE(fpScreens->IsBusy());
    Click(u"case2_select");
    Click(u"back");
    EXPECT_FALSE(IsSet(u"case2_intro_played"));
    EXPECT_EQ(SelectedCase(), 0);
    Frames(1000, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    EXPECT_EQ(QZCutScenePlayer::Get()->GetMovie(), nullptr);
}

TEST_F(CaseSelectionTest, PlayedCaseIsDisabledReviewRestartsTheAudioClosedCaseDoesNothing)
{
    SetCase(1);
    Raise(u"evt_case03_closed");
    Open();
    ASSERT_NE(Member(u"back"), nullptr);
    EXPECT_FALSE(Member(u"case1_select")->IsEnabled());
    EXPECT_FALSE(Member(u"review1")->IsEnabled());
    EXPECT_TRUE(Member(u"review2")->IsEnabled());
    // The layout's stamps show the closed cases only.
    ASSERT_NE(Member(u"caseclosed.closed3"), nullptr);
    EXPECT_TRUE(Member(u"caseclosed.closed3")->IsVisible());
    EXPECT_FALSE(Member(u"caseclosed.closed1")->IsVisible());

    // A closed case's buttons are greyed like the played case's: the
    // pointer does not light them, and they do nothing.
    for (const char16_t* id : {u"case3_select", u"review3"}) {
        auto* button = dynamic_cast<LButton*>(Member(id));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->IsEnabled());
        const LVector2 at = button->GetGlobalPosition();
        LMouse::Get()->MoveTo(LVector2(at.x + 5.0f, at.y + 5.0f));
        EXPECT_EQ(button->GetState(), XBTNSTATE_DISABLED);
    }
    doubles::Calls().clear();
    Click(u"case3_select");
    Click(u"review3");
    Frames(500, 50);
    EXPECT_TRUE(doubles::Calls().empty());
    EXPECT_EQ(SelectedCase(), 1);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));

    // REVIEW clicked where the pointer rests: when the review ends the
    // menu comes back with that button lit, before the pointer moves.
    const LVector2 review = Member(u"review2")->GetGlobalPosition();
    LMouse::Get()->MoveTo(LVector2(review.x + 5.0f, review.y + 5.0f));
    Click(u"review2");
    EXPECT_TRUE(Called("QZScene::StopAudio"));
    EXPECT_EQ(PlayedMovie(), "002_all.bik");
    EXPECT_FALSE(Called("QZScene::StartAudio"));
    // The player skips the rest of the review with the space bar.
    Frames(600, 50);
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    Frames(2000, 50);
    EXPECT_TRUE(Called("QZScene::StartAudio"));
    EXPECT_EQ(SelectedCase(), 1);
    ASSERT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    auto* lit = dynamic_cast<LButton*>(Member(u"review2"));
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->GetState(), XBTNSTATE_OVER);
}

TEST_F(CaseSelectionTest, ClosedCaseShowsItsLedgerOnceForTenSeconds)
{
    Raise(u"evt_case03_closed");
    Open();
    EXPECT_TRUE(IsSet(u"evt_ledger3_displayed"));
    EXPECT_EQ(Member(u"case1_select"), nullptr);
    ASSERT_NE(Member(u"ledger_back"), nullptr);
    // The third page's colour, above its words.
    EXPECT_EQ(DrawnPixel(300, 100), 0x1E1E8Cu);

    // Right releases stop at the ledger; left ones pass.
    ButtonNotes notes;
    LMouse::Get()->AddListener(&notes, 0.0f);
    LMouse::Get()->ButtonUp(2);
    LMouse::Get()->ButtonUp(1);
    EXPECT_EQ(notes.fUps, (std::vector<int>{1}));
    LMouse::Get()->RemoveListener(&notes);

    Frames(9000, 100);
    EXPECT_NE(Member(u"ledger_back"), nullptr);
    Frames(3000, 50);
    EXPECT_EQ(Member(u"ledger_back"), nullptr);
    EXPECT_NE(Member(u"case1_select"), nullptr);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));

    Close();
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(&fScene));
    Open();
    EXPECT_EQ(Member(u"ledger_back"), nullptr);
    EXPECT_NE(Member(u"case1_select"), nullptr);
}

// A ledger page's fade to the case menu that another user of the fader
// takes still reaches its black: the page gives way to the case menu.
TEST_F(CaseSelectionTest, ALedgerWhoseFadeIsTakenStillGivesWayToTheCaseMenu)
{
    Raise(u"evt_case03_closed");
    Open();
    ASSERT_NE(Member(u"ledger_back"), nullptr);
    Click(u"ledger_back");
    Frame(100);
    ASSERT_TRUE(fpScreens->IsBusy());
    FaderTaker taker;
    taker.Start(true);
    ASSERT_TRUE(FramesUntil([&] { return fpScreens->IsIdle() && !taker.busy; }, 3000, 50));
    EXPECT_EQ(Member(u"ledger_back"), nullptr);
    EXPECT_NE(Member(u"case1_select"), nullptr);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    EXPECT_TRUE(QZScreenFader::Get()->IsClear());
}

TEST_F(CaseSelectionTest, FirstThreeClosedBackButtonStartsCaseFour)
{
    for (const char16_t* id : {u"evt_case01_closed", u"evt_case02_closed", u"evt_case03_closed",
                               u"evt_ledger1_displayed", u"evt_ledger2_displayed", u"evt_ledger3_displayed"})
        Raise(id);
    Open();
    ASSERT_NE(Member(u"back"), nullptr);
    Click(u"back");
    EXPECT_EQ(SelectedCase(), 4);
    EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 4);
    EXPECT_EQ(PlayedMovie(), "016_all.bik");
    EXPECT_EQ(Narrow(QZCutScenePlayer::Get()->GetTargetScene()), "case04/victimshotel");
    const LVectorString& queue = QZCutScenePlayer::Get()->GetQueue();
    ASSERT_EQ(queue.GetCount(), 1);
    EXPECT_EQ(Narrow(queue[0]), "452_all.bik");
}

// Case 4 starts once: its first start plays its two movies and lands in its
// first scene; from then on the menu's back button and Escape go back to the
// scene with case 4 still played, on every opening, also after the game was
// saved and loaded. A save from before the start starts it again.
TEST_F(CaseSelectionTest, CaseFourStartsOnceAndItsMenuThenGoesBackToTheScene)
{
    for (const char16_t* id : {u"evt_case01_closed", u"evt_case02_closed", u"evt_case03_closed",
                               u"evt_ledger1_displayed", u"evt_ledger2_displayed", u"evt_ledger3_displayed"})
        Raise(id);
    LRestoreManager* restore = LRestoreManager::Get();
    restore->AddRestorable(LEventManager::Get());
    restore->AddRestorable(LStateManager::Get());
    restore->AddRestorable(LGameClock::Get());
    const auto save = [restore] {
        LMemoryStream stream(1024, -1);
        EXPECT_TRUE(restore->Save(stream, 0));
        return std::vector<char>(stream.GetData(), stream.GetData() + stream.GetPosition());
    };
    const auto load = [restore](std::vector<char> aSaved) {
        LEventManager::Get()->RemoveAllEvents();
        LStateManager::Get()->RemoveAllStates();
        LMemoryStream stream(1024, -1);
        stream.CreateFromBuffer(static_cast<int>(aSaved.size()), aSaved.data());
        EXPECT_TRUE(restore->Load(stream, 0, static_cast<int>(aSaved.size())));
    };
    const auto loads = [] {
        return std::count(doubles::Calls().begin(), doubles::Calls().end(),
                          "QZSceneManager::LoadScene(case04/victimshotel,1,0)");
    };
    // The back button: case 4's movies, both, then its first scene, which
    // stands where the scene stood.
    const auto startCaseFour = [&] {
        Open();
        Click(u"back");
        EXPECT_EQ(SelectedCase(), 4);
        EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 4);
        std::vector<std::string> movies{PlayedMovie()};
        QZCutScenePlayer::Get()->Finish();
        ASSERT_TRUE(FramesUntil(
            [&] {
                return QZCutScenePlayer::Get()->GetMovie() != nullptr &&
                       Narrow(QZCutScenePlayer::Get()->GetPlaying()) != movies[0];
            },
            2000, 50));
        movies.push_back(Narrow(QZCutScenePlayer::Get()->GetPlaying()));
        EXPECT_EQ(movies, (std::vector<std::string>{"016_all.bik", "452_all.bik"}));
        QZCutScenePlayer::Get()->Finish();
        ASSERT_TRUE(FramesUntil([] { return QZScreenManager::Get()->IsIdle(); }, 2000, 50));
        if (fpScreens->FindScreen(&fScene) < 0) {
            fpScreens->PushFade(&fScene);
            Frames(400, 50);
        }
    };
    const std::vector<char> beforeTheStart = save();
    startCaseFour();
    ASSERT_EQ(loads(), 1);
    const std::vector<char> playingCaseFour = save();

    // BACK, then Escape, each at an opening of the menu from the board.
    const auto backToTheScene = [&](bool aEscape) {
        Open();
        ASSERT_NE(Member(u"back"), nullptr);
        if (aEscape) {
            LKeyboard::Get()->KeyDown(1);
            LKeyboard::Get()->KeyUp(1);
        } else {
            Click(u"back");
        }
        Frames(1000, 50);
        EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(&fScene));
        EXPECT_EQ(QZCutScenePlayer::Get()->GetMovie(), nullptr);
        EXPECT_EQ(fpScreens->FindScreen(QZCutScenePlayer::Get()), -1);
        EXPECT_EQ(SelectedCase(), 4);
        EXPECT_EQ(LGameClock::Get()->GetCurrentClock(), 4);
        EXPECT_EQ(loads(), 1);
    };
    backToTheScene(false);
    backToTheScene(true);
    load(playingCaseFour);
    backToTheScene(false);

    load(beforeTheStart);
    startCaseFour();
    EXPECT_EQ(loads(), 2);
}

TEST_F(CaseSelectionTest, FourthLedgerLeadsToTheMainMenuAlone)
{
    QZMainMenu::Get();
    for (const char16_t* id : {u"evt_case01_closed", u"evt_case02_closed", u"evt_case03_closed",
                               u"evt_case04_closed", u"evt_ledger1_displayed", u"evt_ledger2_displayed",
                               u"evt_ledger3_displayed"})
        Raise(id);
    Open();
    EXPECT_TRUE(IsSet(u"evt_ledger4_displayed"));
    Click(u"ledger_back");
    Frames(1000, 50);
    EXPECT_EQ(fpScreens->GetCount(), 1);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(QZMainMenu::Get()));
    EXPECT_EQ(fpMenu->GetLayout(), nullptr);
    LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
    EXPECT_EQ(root->GetMember(LString(u"caseselection_layout")), nullptr);
}

TEST_F(CaseSelectionTest, NoCurrentSceneSkipsTheSceneCalls)
{
    doubles::SetSceneLoaded(false);
    Raise(u"case1_intro_played");
    Open();
    Click(u"review2");
    EXPECT_EQ(PlayedMovie(), "002_all.bik");
    QZCutScenePlayer::Get()->Finish();
    Frames(2000, 50);
    Click(u"case1_select");
    for (const std::string& call : doubles::Calls())
        EXPECT_EQ(call.rfind("QZScene::", 0), std::string::npos) << call;
}

// As in the program, the menu is made before the fader, so the cleaner
// deletes the fader first; the menu's own deletion then leaves the fader
// alone instead of making a new one.
TEST_F(CaseSelectionTest, ShutDownAfterTheFaderMakesNoNewFader)
{
    delete QZCleaner::Get();
    ASSERT_NE(QZCaseSelection::Get(), nullptr);
    ASSERT_NE(QZScreenFader::Get(), nullptr);
    delete QZCleaner::Get();
    EXPECT_EQ(QZScreenFader::GetExisting(), nullptr);
}

// Escape does what the back button does: back to the scene from the case
// menu of a case being played, and from a ledger page on to the case menu;
// it does nothing where the menu shows no back button (the first opening,
// which must choose a case), nor during the fade, and it leaves the next
// mouse event to the player.
TEST_F(CaseSelectionTest, EscapeDoesWhatTheBackButtonDoes)
{
    const auto escape = [] {
        LKeyboard::Get()->KeyDown(1);
        LKeyboard::Get()->KeyUp(1);
    };
    Open();
    ASSERT_EQ(Member(u"back"), nullptr);
    escape();
    Frames(1000, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    Close();

    SetCase(1);
    LStateManager::Get()->SetState(LString(u"sta_caseselection_active"), LString(u"boolean"), LString(u"true"), true);
    Frames(300, 50);
    ASSERT_TRUE(fpScreens->IsBusy());
    escape();
    Frames(1000, 50);
    ASSERT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
    ASSERT_NE(Member(u"back"), nullptr);
    escape();
    Frames(1000, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(&fScene));
    EXPECT_EQ(SelectedCase(), 1);
    ButtonNotes notes;
    LMouse::Get()->AddListener(&notes, 0.0f);
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    EXPECT_EQ(notes.fUps, (std::vector<int>{-1, 1}));
    LMouse::Get()->RemoveListener(&notes);
    LStateManager::Get()->SetState(LString(u"sta_caseselection_active"), LString(u"boolean"), LString(u"false"),
                                   false);

    // A closed case's ledger page: Escape leaves it for the case menu.
    Raise(u"evt_case01_closed");
    SetCase(0);
    Open();
    ASSERT_NE(Member(u"ledger_back"), nullptr);
    escape();
    Frames(1500, 50);
    EXPECT_EQ(Member(u"ledger_back"), nullptr);
    EXPECT_EQ(fpScreens->GetTopScreen(), static_cast<QZScreen*>(fpMenu));
}

} // namespace VEXA_FILE_NAMESPACE
