// The screen stack driven by the case's own screens as a player meets them:
// a close-up left through a map trip, a load from the main menu over a
// puzzle and a cut scene, a move away from the harbour during the harbour
// master's talk, Space pressed over a puzzle that covers a cut scene, and a
// cut scene, a close-up and a viewpoint's way asked for during one fade.
#include "PanelFixture.h"

#include "Input/LKeyboard.h"
#include "Gdi/LDisplayGroup.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "interview/QZInterviewSequence.h"
#include "Gdi/LButton.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveGame.h"
#include "object/LRestoreManager.h"
#include "time/LGameClock.h"
#include "pda/QZMapPanel.h"
#include "pda/QZMapTag.h"
#include "Video/LIMoviePlayer.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "QZScreenWork.h"
#include "event/LEvent.h"
#include "scene/QZCloseUp.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZPlacard.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"

#include <string>

namespace VEXA_FILE_NAMESPACE {

class CaseScreensTest : public PanelTest
{
protected:
    static QZScene* Current() { return QZSceneManager::Get()->GetCurrentScene(); }
    static bool At(const char* apSceneId)
    {
        return Current() != nullptr && Narrow(Current()->GetSceneId()) == apSceneId;
    }
    static bool StateTrue(const char16_t* apId)
    {
        LIState* state = LStateManager::Get()->GetState(LString(apId));
        return state != nullptr && state->GetType() == LIState::TYPE_BOOLEAN
               && *static_cast<const bool*>(state->GetValue());
    }
    static void SetState(const char16_t* apId, bool aValue)
    {
        LStateManager::Get()->SetState(LString(apId), LString(u"boolean"), LString(aValue ? u"true" : u"false"), true);
    }
    static bool Idle() { return QZScreenManager::Get()->IsIdle(); }
    // The harbour's placard and arrival seen, so that the harbour can be loaded.
    static void OpenTheHarbour()
    {
        Raise(u"case01/harbour_placard");
        Raise(u"evt_harbour_arrival_seen");
    }
    // The boat ride plays, and the cigar band puzzle, opened by its state,
    // is shown over it.
    void PlayACutSceneUnderThePuzzle()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        movies->PlayMovie(LString(u"boat_ride.bik"));
        ASSERT_TRUE(FramesUntil([&] { return movies->GetMovie() != nullptr && Idle(); }, 3000));
        QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
        SetState(u"sta_cigarbandpuzzle_active", true);
        ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == puzzle && Idle(); }, 3000));
    }
    // The cigar band puzzle, opened by its state, is shown over the scene of
    // a talk that plays: the talk holds no lock and listens to no click.
    void CoverTheTalkWithThePuzzle(QZInterview* apTalk)
    {
        QZScreenManager* screens = QZScreenManager::Get();
        QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
        SetState(u"sta_cigarbandpuzzle_active", true);
        ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == puzzle && Idle(); }, 3000));
        LMouse* mouse = LMouse::Get();
        EXPECT_FALSE(mouse->HasLock(apTalk->GetMouseListener())) << "the covered talk holds the mouse";
        EXPECT_FALSE(mouse->HasListener(apTalk->GetMouseListener()));
    }
};

// A move to the riverbank at black, as a map trip or an exit makes it.
class MoveToRiverbank : public QZScreenWork
{
public:
    void AtBlack(int) override { QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true); }
};

// The drawer's close-up is open at the riverbank and the player takes the
// map to the harbour: the close-up, the screen shown, is exited as it goes
// with its scene (its state is false again), and the harbour is entered,
// alone on the stack.
TEST_F(CaseScreensTest, ACloseUpLeftThroughAMapTripIsExited)
{
    OpenTheHarbour();
    QZScreenManager* screens = QZScreenManager::Get();
    SetState(u"sta_cu_drawer_open", true);
    ASSERT_TRUE(FramesUntil([&] { return Idle() && fpScene->GetCurrentCloseUp() != nullptr; }, 3000));
    QZCloseUp* drawer = fpScene->GetCurrentCloseUp();
    ASSERT_EQ(screens->GetShownScreen(), drawer);
    OpenPanel(u"map");
    QZMapTag* tag = Tag("tag_harbour");
    ASSERT_NE(tag, nullptr);
    ClickOn(tag->GetButton());
    ASSERT_TRUE(FramesUntil([&] { return At("case01/harbour") && Idle(); }, 5000));
    EXPECT_FALSE(StateTrue(u"sta_cu_drawer_open")) << "the drawer's close-up was never exited";
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_EQ(screens->GetShownScreen(), Current());
    EXPECT_TRUE(Current()->IsEntered());
}

// A cut scene plays over the riverbank and the cigar band puzzle, opened by
// its state, over it; the player opens the main menu and loads a save made
// at the riverbank: the loaded scene stands alone on the stack, and the
// puzzle opens again when its state asks.
TEST_F(CaseScreensTest, ALoadLeavesTheSavedSceneAloneOnTheStack)
{
    QZScreenManager* screens = QZScreenManager::Get();
    // The managers a save holds, as the application registers them.
    LRestoreManager* restore = LRestoreManager::Get();
    restore->AddRestorable(LEventManager::Get());
    restore->AddRestorable(LStateManager::Get());
    restore->AddRestorable(LGameClock::Get());
    ASSERT_TRUE(QZSaveGame::Save(LString(u"riverbank"), LString()));
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    ASSERT_NO_FATAL_FAILURE(PlayACutSceneUnderThePuzzle());
    QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    ASSERT_TRUE(screens->PushFade(menu));
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 3000));
    menu->OnButtonEvent(LString(u"load_game"), 4);
    QZLoadScreen* load = QZLoadScreen::Get();
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == load && Idle(); }, 3000));
    Click(105.0f, 125.0f);
    ASSERT_EQ(load->GetSelected(), 0);
    load->OnButtonEvent(LString(u"load"), 4);
    ASSERT_TRUE(FramesUntil(
        [&] { return At("case01/riverbank") && screens->GetShownScreen() == Current() && Idle(); }, 5000));
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_EQ(screens->GetTopScreen(), Current());
    EXPECT_TRUE(Current()->IsEntered());
    EXPECT_FALSE(screens->IsComing(puzzle));
    EXPECT_FALSE(screens->IsComing(movies));

    SetState(u"sta_cigarbandpuzzle_active", true);
    EXPECT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == puzzle && Idle(); }, 3000))
        << "the puzzle does not open again";
    // And a cut scene plays again.
    SetState(u"sta_cigarbandpuzzle_active", false);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == Current() && Idle(); }, 3000));
    movies->PlayMovie(LString(u"boat_ride.bik"));
    EXPECT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == movies && Idle(); }, 3000))
        << "the cut scene does not play again";
}

// At the harbour the ledger's BACK starts the harbour master's talk about it;
// a move to the riverbank carried out while the talk's sequence plays takes
// the harbour and its characters away. Nothing of the talk touches them
// afterwards (under the sanitizers, a use after free ended the program).
TEST_F(CaseScreensTest, LeavingTheHarbourDuringTheHarbourMastersTalkTouchesNothingFreed)
{
    OpenTheHarbour();
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/harbour"), LString(u"vp01")), 0);
    QZScene* harbour = Current();
    ASSERT_TRUE(FramesUntil([&] { return harbour->IsInputEnabled() && Idle(); }, 3000));
    SetState(u"sta_cu_ledger_open", true);
    ASSERT_TRUE(FramesUntil([&] { return Idle() && harbour->GetCurrentCloseUp() != nullptr; }, 3000));
    QZCloseUp* ledger = harbour->GetCurrentCloseUp();
    ledger->OnButtonEvent(LString(u"back_btn"), 4);
    QZInterviewManager* interviews = QZInterviewManager::Get();
    auto talking = [&] {
        QZInterview* talk = interviews->GetCurrentInterview();
        return talk != nullptr && talk->GetSequence() != nullptr && !talk->GetSequence()->IsDone();
    };
    ASSERT_TRUE(FramesUntil(talking, 10000));
    Frame(300);
    MoveToRiverbank move;
    ASSERT_TRUE(screens->Ask(QZScreenRequest::Work(&move, 0)));
    ASSERT_TRUE(FramesUntil([&] { return At("case01/riverbank") && Idle(); }, 5000));
    Frames(2000, 20);
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_EQ(screens->GetShownScreen(), Current());
}

// Leaving the ledger turns the detective to the harbour master for his talk
// while it is not over. It is over once he has said his goodbye (his
// "noinfo" state), and also once every topic has had its good answer
// without that: a talk whose last good answer was the bargain's topic, or
// came in a talk that began with more topics open, leaves the meter short
// of full, and he then says only "I told you all I know.". Either way
// leaving the ledger leaves him be: no talk starts, nothing is said and the
// scene takes input again.
TEST_F(CaseScreensTest, TheLedgerBringsTheHarbourMasterOnlyWhileHisTalkIsNotOver)
{
    OpenTheHarbour();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/harbour"), LString(u"vp01")), 0);
    QZScene* harbour = Current();
    ASSERT_TRUE(FramesUntil([&] { return harbour->IsInputEnabled() && Idle(); }, 3000));
    QZInterviewManager* interviews = QZInterviewManager::Get();
    const auto talking = [&] {
        QZInterview* talk = interviews->GetCurrentInterview();
        return talk != nullptr && talk->IsRunning();
    };
    // What opens his second and third topics, and the topics' good answers.
    LEventManager* events = LEventManager::Get();
    for (const char16_t* id : {u"evt_witness_t9_done", u"evt_hale_matchbook"})
        if (!events->IsEventSet(LString(id)))
            events->AddEvent(LString(id), 0, true);
    const char16_t* const answered[] = {u"evt_hale_h1_done", u"evt_hale_h2_done", u"evt_hale_h3_done"};
    struct Case
    {
        const char* name;
        bool goodbye, allAnswered, over;
    };
    // Over first: the talk that starts when it is not is left running.
    const Case cases[] = {{"he said his goodbye", true, false, true},
                          {"every topic has its good answer", false, true, true},
                          {"topics are left", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetState(u"noinfo_int_harbour_master", c.goodbye);
        for (const char16_t* id : answered) {
            LEvent* removed = nullptr;
            if (c.allAnswered && !events->IsEventSet(LString(id)))
                events->AddEvent(LString(id), 0, true);
            else if (!c.allAnswered && events->IsEventSet(LString(id)) && events->RemoveEvent(LString(id), &removed))
                delete removed;
        }
        SetState(u"sta_cu_ledger_open", true);
        ASSERT_TRUE(FramesUntil([&] { return Idle() && harbour->GetCurrentCloseUp() != nullptr; }, 3000));
        harbour->GetCurrentCloseUp()->OnButtonEvent(LString(u"back_btn"), 4);
        EXPECT_EQ(FramesUntil(talking, 3000), !c.over);
        if (c.over) {
            EXPECT_TRUE(harbour->IsInputEnabled());
            EXPECT_FALSE(QZSubtitle::Get()->IsShowing());
        }
    }
}

// A cut scene that ends at another viewpoint plays over the riverbank, and a
// puzzle opened by its state comes over it: Space pressed while the puzzle is
// shown reaches no cut scene, and the scene under the puzzle stays where it
// is. When the puzzle leaves, the cut scene plays again and Space ends it.
TEST_F(CaseScreensTest, ACoveredCutSceneTakesNoSpace)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    movies->SetTarget(LString(u"-"), LString(u"vp02"));
    ASSERT_NO_FATAL_FAILURE(PlayACutSceneUnderThePuzzle());
    QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
    Frames(1000, 20);
    for (int i = 0; i < 3; ++i) {
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
        Frames(500, 20);
    }
    EXPECT_EQ(Narrow(fpScene->GetViewpoint()), "vp01") << "the covered cut scene ended";
    EXPECT_EQ(screens->GetShownScreen(), puzzle);
    EXPECT_EQ(screens->FindScreen(movies), 1);

    SetState(u"sta_cigarbandpuzzle_active", false);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == movies && Idle(); }, 3000));
    EXPECT_NE(movies->GetMovie(), nullptr);
    Frames(700, 20);
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == fpScene && Idle(); }, 5000));
    EXPECT_EQ(Narrow(fpScene->GetViewpoint()), "vp02");
    EXPECT_EQ(screens->GetCount(), 1);
}

// The same screens under the main menu, and the player starts a new game:
// the opening cut scene plays alone on the stack, the scene played is
// unloaded, and the puzzle opens again when its state asks.
TEST_F(CaseScreensTest, ANewGameLeavesTheOpeningCutSceneAloneOnTheStack)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    ASSERT_NO_FATAL_FAILURE(PlayACutSceneUnderThePuzzle());
    QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    ASSERT_TRUE(screens->PushFade(menu));
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 3000));
    menu->OnButtonEvent(LString(u"new_game"), 4);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == movies && Idle(); }, 3000));
    EXPECT_EQ(Narrow(movies->GetPlaying()), "000_all.bik");
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(screens->IsComing(puzzle));

    SetState(u"sta_cigarbandpuzzle_active", true);
    EXPECT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == puzzle && Idle(); }, 3000))
        << "the puzzle does not open again";
}

// A cut scene that ends at the harbour plays over the riverbank; a move to
// the riverbank is under way, the cigar band puzzle is opened by its state,
// and the cut scene ends before either is carried out. The puzzle, asked for
// before the cut scene's ending, stays over the harbour the ending loads.
TEST_F(CaseScreensTest, ACutScenesEndingKeepsAPuzzleAskedForBeforeIt)
{
    OpenTheHarbour();
    QZScreenManager* screens = QZScreenManager::Get();
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    movies->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
    movies->PlayMovie(LString(u"boat_ride.bik"));
    ASSERT_TRUE(FramesUntil([&] { return movies->GetMovie() != nullptr && Idle(); }, 3000));
    MoveToRiverbank move;
    ASSERT_TRUE(screens->Ask(QZScreenRequest::Work(&move, 0)));
    QZCigarBandPuzzle* puzzle = QZCigarBandPuzzle::Get();
    SetState(u"sta_cigarbandpuzzle_active", true);
    movies->Finish();
    ASSERT_TRUE(FramesUntil([&] { return At("case01/harbour") && Idle(); }, 5000));
    EXPECT_EQ(screens->GetShownScreen(), puzzle) << "the puzzle was dropped";
    EXPECT_EQ(screens->GetCount(), 2);
    EXPECT_EQ(screens->GetScreenAt(0), Current());
    EXPECT_FALSE(screens->IsComing(movies));

    SetState(u"sta_cigarbandpuzzle_active", false);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == Current() && Idle(); }, 3000));
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_TRUE(Current()->IsEntered());
}

// The riverbank witness's talk opens with a line that holds the mouse, and
// the cigar band puzzle, opened by its state, comes over the scene while it
// plays (as the surveillance tapes come over the witness's talk): the talk
// holds no lock, listens to no click and skips no line on Space while the
// puzzle is shown, and takes them again once its scene is shown again.
TEST_F(CaseScreensTest, ATalkUnderAPuzzleTakesNoKeyOrClick)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZScene* scene = Current();
    ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && Idle(); }, 3000));
    QZInterview* talk = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
    ASSERT_NE(talk, nullptr);
    ASSERT_EQ(scene->StartInterview(), 1);
    ASSERT_TRUE(FramesUntil([&] { return talk->GetSequence() != nullptr && !talk->GetSequence()->IsDone(); }, 3000));
    QZInterviewSequence* line = talk->GetSequence();
    LMouse* mouse = LMouse::Get();
    ASSERT_TRUE(mouse->HasLock(talk->GetMouseListener()));
    ASSERT_NO_FATAL_FAILURE(CoverTheTalkWithThePuzzle(talk));
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    Frames(100, 20);
    EXPECT_TRUE(talk->GetSequence() == line && !line->IsDone()) << "Space skipped the covered talk's line";

    SetState(u"sta_cigarbandpuzzle_active", false);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == scene && Idle(); }, 3000));
    ASSERT_EQ(talk->GetSequence(), line);
    EXPECT_TRUE(mouse->HasLock(talk->GetMouseListener()));
    EXPECT_TRUE(mouse->HasListener(talk->GetMouseListener()));
    LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
    LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    EXPECT_TRUE(FramesUntil([&] { return talk->GetSequence() != line || line->IsDone(); }, 3000));
}

// The examiner's talk opens with a greeting that holds the mouse, and the
// cigar band puzzle, opened by its state, comes over the scene while it
// plays: the talk holds no lock and hears no click while the puzzle is
// shown, and its greeting ending meanwhile shows no notepad over the puzzle
// nor takes the mouse. Once its scene is shown again the notepad shows and
// takes the clicks, with no lock left behind.
TEST_F(CaseScreensTest, AnExpertsTalkUnderAPuzzleTakesNoClick)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZScene* scene = Current();
    ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && Idle(); }, 3000));
    Raise(u"evt_table_collected");
    auto* talk = dynamic_cast<QZExpertInterview*>(QZInterviewManager::Get()->GetInterview(LString(u"1MEexaminer")));
    ASSERT_NE(talk, nullptr);
    ASSERT_EQ(talk->GetKind(), QZExpertInterview::kOther);
    ASSERT_EQ(scene->StartInterview(), 1);
    LMouse* mouse = LMouse::Get();
    ASSERT_TRUE(talk->IsBusy());
    ASSERT_TRUE(mouse->HasLock(talk->GetMouseListener()));

    ASSERT_NO_FATAL_FAILURE(CoverTheTalkWithThePuzzle(talk));
    ASSERT_TRUE(FramesUntil([&] { return !talk->IsBusy(); }, 30000)) << "the greeting never ends";
    EXPECT_FALSE(mouse->HasLock(talk->GetMouseListener())) << "the talk takes the mouse under the puzzle";
    EXPECT_FALSE(mouse->HasListener(talk->GetMouseListener()));
    ASSERT_NE(talk->GetInterfaceGroup(), nullptr);
    EXPECT_FALSE(talk->GetInterfaceGroup()->IsLocalActive()) << "the notepad shows over the puzzle";

    SetState(u"sta_cigarbandpuzzle_active", false);
    ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == scene && Idle(); }, 3000));
    EXPECT_TRUE(talk->GetInterfaceGroup()->IsLocalActive());
    EXPECT_TRUE(mouse->HasListener(talk->GetMouseListener()));
    EXPECT_FALSE(mouse->HasLock(talk->GetMouseListener()));
}


// The cabinet drawer's close-up, while the current scene has it.
QZCloseUp* Drawer()
{
    QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
    LVector* closeUps = scene != nullptr ? scene->GetCloseUps() : nullptr;
    for (int i = 0; closeUps != nullptr && i < closeUps->GetCount(); ++i) {
        auto* closeUp = static_cast<QZCloseUp*>((*closeUps)[i]);
        if (Narrow(closeUp->GetId()) == "cu_drawer")
            return closeUp;
    }
    return nullptr;
}

// Notes the cut scene (c), the drawer's close-up (d) and the title card (t)
// as each is entered, a screen shown that went without its Exit (f), and the
// viewpoint shown under the cut scene.
class EnteredScreens : public QZScreenWatcher
{
public:
    void OnScreenCall(QZScreen* apScreen, char aCall) override
    {
        if (aCall == 'F')
            entered += 'f';
        if (aCall != 'E' || apScreen == nullptr)
            return;
        QZScene* scene = QZSceneManager::Get()->GetCurrentScene();
        if (apScreen == QZCutScenePlayer::Get()) {
            entered += 'c';
            if (viewpoint.empty() && scene != nullptr)
                viewpoint = Narrow(scene->GetViewpoint());
        } else if (apScreen == Drawer()) {
            entered += 'd';
        } else if (apScreen == QZPlacard::Get()) {
            entered += 't';
        }
    }
    std::string entered;
    std::string viewpoint;
};

// A trip to the warehouse at black, as the map makes it: the warehouse's
// title card shows on a first visit.
class TripToTheWarehouse : public QZScreenWork
{
public:
    void AtBlack(int) override { QZSceneManager::Get()->LoadScene(LString(u"case01/warehouse"), true, false); }
};

// Another user's fade to black that changes no screen.
class BlackOnly : public QZScreenWork
{
public:
    void AtBlack(int) override {}
};

// At the riverbank's first viewpoint, within one fade to black, in turn: a
// cut scene to the harbour (boat_ride.bik), the cabinet drawer's close-up by
// its state, the way to the second viewpoint (exit_vp02's walk ends) or a
// trip to the warehouse. Each screen asked for is shown in the order asked,
// or dropped, never left unseen under one asked for after it: the cut scene
// is shown before a close-up asked during its fade comes over it, and plays
// again when BACK leaves the close-up; a close-up asked first is shown
// before the cut scene comes; the way reached first moves to the second
// viewpoint, which has no drawer: its close-up is dropped; a trip asked
// during the cut scene's fade shows the cut scene before the trip's title
// card takes it away; a move to the second viewpoint asked after the
// close-up (both waiting for another user's fade) shows the close-up, which
// then goes with its viewpoint, exited. The way asked while another screen
// comes waits, and goes with the riverbank. Each road ends at its last scene
// and viewpoint, alone on the stack, shown and taking input, with the
// picture clear.
TEST_F(CaseScreensTest, ScreensAskedDuringOneFadeAreShownInTheOrderAsked)
{
    struct Case
    {
        const char* name;
        // c the cut scene, d the drawer's close-up, w the way, m the trip,
        // u another user's fade, v a move to the second viewpoint.
        const char* asked;
        // The screens entered in turn: c, d or t (the title card).
        const char* shown;
        // The viewpoint under the cut scene when it is first shown.
        const char* viewpoint;
        const char* last;
        const char* lastViewpoint;
    };
    const Case cases[] = {
        {"the cut scene, then the close-up and the way", "cdw", "cdc", "vp01", "case01/harbour", "vp01"},
        {"the close-up, then the cut scene and the way", "dcw", "dc", "vp01", "case01/harbour", "vp01"},
        {"the way, then the cut scene and the close-up", "wcd", "c", "vp02", "case01/harbour", "vp01"},
        {"the cut scene, then the trip", "cm", "ct", "vp01", "case01/warehouse", "vp01"},
        {"another fade, then the close-up and a move", "udv", "d", "", "case01/riverbank", "vp02"},
    };
    QZScreenManager* screens = QZScreenManager::Get();
    QZCutScenePlayer* movies = QZCutScenePlayer::Get();
    OpenTheHarbour();
    TripToTheWarehouse trip;
    BlackOnly black;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QZScene* riverbank = EnterScene(u"case01/riverbank");
        ASSERT_NE(riverbank, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return Idle() && riverbank->IsInputEnabled(); }, 3000));
        // The way is open.
        if (!LEventManager::Get()->IsEventSet(LString(u"evt_table_collected")))
            Raise(u"evt_table_collected");
        ASSERT_NE(Drawer(), nullptr);
        QZHotspotNavigate* way = nullptr;
        for (int i = 0; riverbank->GetHotspots() != nullptr && i < riverbank->GetHotspots()->GetCount(); ++i) {
            auto* hotspot = static_cast<QZHotspot*>((*riverbank->GetHotspots())[i]);
            if (Narrow(hotspot->GetId()) == "exit_vp02")
                way = dynamic_cast<QZHotspotNavigate*>(hotspot);
        }
        ASSERT_NE(way, nullptr);
        EnteredScreens watch;
        screens->SetWatcher(&watch);
        for (const char* ask = test.asked; *ask != '\0'; ++ask) {
            if (*ask == 'c') {
                movies->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
                movies->PlayMovie(LString(u"boat_ride.bik"));
            } else if (*ask == 'd') {
                SetState(u"sta_cu_drawer_open", true);
            } else if (*ask == 'w') {
                way->OnWalkDone(LString(u"exit_vp02"));
            } else if (*ask == 'm') {
                ASSERT_TRUE(screens->Ask(QZScreenRequest::Work(&trip, 0)));
            } else if (*ask == 'u') {
                ASSERT_TRUE(screens->Ask(QZScreenRequest::Work(&black, 0)));
            } else {
                riverbank->GoToViewpoint(LString(u"vp02"));
            }
            Frame(50);
        }
        // The player leaves each screen as it is shown: BACK on the close-up,
        // Space over the cut scene once its movie has been seen playing.
        for (int round = 0; round < 8 && !(At(test.last) && screens->GetCount() == 1); ++round) {
            ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 5000));
            QZScreen* shown = screens->GetShownScreen();
            if (shown == movies) {
                ASSERT_NE(movies->GetMovie(), nullptr);
                EXPECT_EQ(Narrow(movies->GetPlaying()), "boat_ride.bik");
                const int frame = movies->GetMovie()->GetCurrentFrame();
                Frames(600, 20);
                EXPECT_GT(movies->GetMovie()->GetCurrentFrame(), frame) << "the movie does not play";
                LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
                LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
            } else if (shown != nullptr && shown == Drawer()) {
                EXPECT_EQ(screens->GetTopScreen(), shown);
                Drawer()->OnButtonEvent(LString(u"back_btn"), 4);
            } else if (shown == QZPlacard::Get()) {
                // The card gives way to its scene when its chime has ended.
                ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() != shown; }, 10000));
            }
            Frames(100, 20);
        }
        ASSERT_TRUE(FramesUntil([&] { return Idle(); }, 5000));
        screens->SetWatcher(nullptr);
        EXPECT_EQ(watch.entered, test.shown);
        EXPECT_EQ(watch.viewpoint, test.viewpoint);
        EXPECT_TRUE(At(test.last));
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Narrow(Current()->GetViewpoint()), test.lastViewpoint);
        EXPECT_EQ(screens->GetCount(), 1);
        EXPECT_EQ(screens->GetShownScreen(), Current());
        ASSERT_NE(Current(), nullptr);
        EXPECT_TRUE(Current()->IsEntered());
        EXPECT_TRUE(FramesUntil([&] { return Current()->IsInputEnabled(); }, 2000));
        QZScreenFader* fader = QZScreenFader::Get();
        EXPECT_TRUE(fader->IsClear() && !fader->IsFading() && fader->GetListener() == nullptr);
        // Nothing of a cut scene left to play later.
        EXPECT_FALSE(screens->IsComing(movies));
        movies->PlayMovie(LString(u"Safe_Open.bik"));
        ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == movies && Idle(); }, 3000));
        EXPECT_EQ(Narrow(movies->GetPlaying()), "Safe_Open.bik");
        EXPECT_EQ(movies->GetWaitingCount(), 0);
        Frames(600, 20);
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
        ASSERT_TRUE(FramesUntil([&] { return screens->GetShownScreen() == Current() && Idle(); }, 3000));
        EXPECT_EQ(Narrow(movies->GetPlaying()), "Safe_Open.bik");
    }
}

} // namespace VEXA_FILE_NAMESPACE
