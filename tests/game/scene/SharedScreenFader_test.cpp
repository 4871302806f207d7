// The real scene's users of the screen stack's fades: a viewpoint move, an
// interview that moves to another scene and a cut scene that ends, each
// asked for while the stack switches screens; map trips that wait their
// turn; and a fade that another user takes from each of them.
#include "PanelFixture.h"
#include "ScenePlaces.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "event/LEvent.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "menu/QZMainMenu.h"
#include "pda/QZMapPanel.h"
#include "pda/QZMapTag.h"
#include "scene/QZCloseUp.h"
#include "scene/QZPlacard.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "container/LVectorString.h"

#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// A screen laid over the scene or the cut scene; it notes its calls.
class BlankScreen : public QZScreen
{
public:
    void Deactivate() override { notes.push_back("Deactivate"); }
    void Exit() override { notes.push_back("Exit"); }
    void Enter() override { notes.push_back("Enter"); }
    std::vector<std::string> notes;
};

class SharedFaderSceneTest : public PanelTest
{
protected:
    static QZScene* Current() { return QZSceneManager::Get()->GetCurrentScene(); }
    static bool AtHarbour() { return Current() != nullptr && Narrow(Current()->GetSceneId()) == "case01/harbour"; }
    // Runs frames until the switch is in the phase asked for: 0.1 s into its
    // fade-out, or 0.1 s into its fade-in (the blank screen has been called
    // aCalls times by then).
    // The blank screen comes over the scene and is shown; its notes start
    // afresh.
    static void ShowOver(BlankScreen* apBlank)
    {
        ASSERT_TRUE(QZScreenManager::Get()->PushFade(apBlank));
        ASSERT_TRUE(FramesUntil([] { return QZScreenManager::Get()->IsIdle(); }, 3000));
        apBlank->notes.clear();
    }
    // At the riverbank, the boat ride to the harbour plays and is finished:
    // its end's fade to black has begun.
    static void EndTheBoatRide()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
        ASSERT_TRUE(FramesUntil([&] { return Current()->IsInputEnabled() && screens->IsIdle(); }));
        movies->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
        movies->PlayMovie(LString(u"boat_ride.bik"));
        ASSERT_TRUE(FramesUntil([&] { return movies->GetMovie() != nullptr && screens->IsIdle(); }, 3000));
        movies->Finish();
    }
    template <class Calls> static void ToPhase(bool aFadingOut, Calls aCalls, size_t aAtBlack)
    {
        Frame(100);
        if (!aFadingOut) {
            ASSERT_TRUE(FramesUntil([&] { return aCalls() == aAtBlack; }, 1000, 10));
            Frame(100);
        }
        ASSERT_TRUE(QZScreenManager::Get()->IsBusy());
    }
};

// Each user asks for its fade while the stack fades a blank screen off the
// scene (or, for the cut scene, over it): the switch ends, and the user's
// request follows it (at the same black when asked during the fade-out),
// which brings the player where the user meant to.
TEST_F(SharedFaderSceneTest, AFadeAskedForDuringASwitchFollowsIt)
{
    Raise(u"case01/harbour_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    for (bool fadingOut : {true, false}) {
        SCOPED_TRACE(fadingOut ? "taken during the fade-out" : "taken during the fade-in");

        // The viewpoint move: the blank screen leaves the riverbank's top.
        {
            SCOPED_TRACE("viewpoint move");
            ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
            QZScene* scene = Current();
            ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && screens->IsIdle(); }));
            BlankScreen blank;
            ShowOver(&blank);
            ASSERT_TRUE(screens->LeaveFade(&blank));
            ToPhase(fadingOut, [&] { return blank.notes.size(); }, 2);
            scene->GoToViewpoint(LString(u"vp02"));
            ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && screens->IsIdle(); }, 3000));
            EXPECT_EQ(blank.notes, (std::vector<std::string>{"Deactivate", "Exit"}));
            EXPECT_EQ(screens->GetTopScreen(), scene);
            EXPECT_EQ(screens->GetCount(), 1);
            EXPECT_TRUE(scene->IsEntered());
            EXPECT_EQ(Narrow(scene->GetViewpoint()), "vp02");
            EXPECT_TRUE(fader->IsClear());
        }

        // The interview's failed exit, skipped, moves to the harbour.
        {
            SCOPED_TRACE("interview");
            ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
            QZScene* scene = Current();
            ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && screens->IsIdle(); }));
            QZInterview* interview = QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
            ASSERT_NE(interview, nullptr);
            ASSERT_EQ(scene->StartInterview(), 1);
            ASSERT_TRUE(FramesUntil([&] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
            interview->End(false);
            Frames(300, 10);
            BlankScreen blank;
            ShowOver(&blank);
            ASSERT_TRUE(screens->LeaveFade(&blank));
            ToPhase(fadingOut, [&] { return blank.notes.size(); }, 2);
            // Space ends the sequence, which asks to move on.
            for (int i = 0; i < 20 && !AtHarbour(); ++i)
                LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
            ASSERT_TRUE(FramesUntil([&] { return AtHarbour() && Current()->IsInputEnabled() && screens->IsIdle(); }, 5000));
            EXPECT_EQ(blank.notes, (std::vector<std::string>{"Deactivate", "Exit"}));
            EXPECT_EQ(screens->GetTopScreen(), Current());
            EXPECT_EQ(screens->GetCount(), 1);
            EXPECT_TRUE(Current()->IsEntered());
            EXPECT_TRUE(fader->IsClear());
        }

        // The cut scene to the harbour ends while the blank screen comes
        // over it.
        {
            SCOPED_TRACE("cut scene");
            QZCutScenePlayer* movies = QZCutScenePlayer::Get();
            movies->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
            movies->PlayMovie(LString(u"boat_ride.bik"));
            ASSERT_TRUE(FramesUntil([&] { return movies->GetMovie() != nullptr && screens->IsIdle(); }, 3000));
            ASSERT_EQ(screens->GetTopScreen(), movies);
            BlankScreen blank;
            ASSERT_TRUE(screens->PushFade(&blank));
            ToPhase(fadingOut, [&] { return blank.notes.size(); }, 1);
            movies->Finish();
            // The cut scene's end takes the player off and loads the harbour
            // in the riverbank's place; the blank screen, asked for before
            // the end, stays over it until it leaves.
            ASSERT_TRUE(FramesUntil([&] { return AtHarbour() && screens->IsIdle(); }, 5000));
            EXPECT_EQ(blank.notes, std::vector<std::string>{"Enter"});
            EXPECT_EQ(screens->GetTopScreen(), &blank);
            EXPECT_EQ(screens->GetCount(), 2);
            EXPECT_EQ(screens->FindScreen(movies), -1);
            ASSERT_TRUE(screens->LeaveFade(&blank));
            ASSERT_TRUE(FramesUntil([&] { return AtHarbour() && Current()->IsInputEnabled() && screens->IsIdle(); }, 5000));
            EXPECT_EQ(blank.notes, (std::vector<std::string>{"Enter", "Deactivate", "Exit"}));
            EXPECT_EQ(screens->GetTopScreen(), Current());
            EXPECT_EQ(screens->GetCount(), 1);
            EXPECT_TRUE(Current()->IsEntered());
            EXPECT_EQ(movies->GetMovie(), nullptr);
            EXPECT_TRUE(fader->IsClear());
        }
    }
}

class WaitingTripTest : public SharedFaderSceneTest
{
protected:
    static float Clock() { return LGameClock::Get()->GetTime(); }
};

// A trip to the harbour clicked on the map while the riverbank moves to
// another viewpoint waits its turn: it goes after the move, at its black,
// and before the screens asked for after it (the main menu, a cut scene),
// which come over the harbour; a PDA closed meanwhile drops it.
TEST_F(WaitingTripTest, AWaitingTripGoesOnlyIfItsMapIsStillThere)
{
    Raise(u"case01/riverbank_placard");
    Raise(u"case01/harbour_placard");
    Raise(u"evt_harbour_arrival_seen");
    enum Meanwhile { kNothing, kMainMenu, kCutScene, kPDAClosed };
    QZScreenManager* screens = QZScreenManager::Get();
    for (Meanwhile meanwhile : {kNothing, kMainMenu, kCutScene, kPDAClosed}) {
        SCOPED_TRACE(static_cast<int>(meanwhile));
        screens->Clear();
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
        QZScene* riverbank = Current();
        ASSERT_TRUE(FramesUntil([&] { return riverbank->IsInputEnabled() && screens->IsIdle(); }));
        OpenPanel(u"map");
        riverbank->GoToViewpoint(LString(u"vp02"));
        Frame(100);
        ASSERT_FALSE(screens->IsIdle());
        const float clock = Clock();
        QZMapTag* tag = Tag("tag_harbour");
        ASSERT_NE(tag, nullptr);
        ClickOn(tag->GetButton());
        ASSERT_TRUE(tag->IsTripWaiting());

        QZScreen* top = riverbank;
        switch (meanwhile) {
        case kNothing:
            break;
        case kMainMenu:
            top = QZMainMenu::Get();
            ASSERT_TRUE(screens->PushFade(top));
            break;
        case kCutScene:
            top = QZCutScenePlayer::Get();
            QZCutScenePlayer::Get()->PlayMovie(LString(u"boat_ride.bik"));
            break;
        case kPDAClosed:
            ASSERT_TRUE(fpPDA->Close());
            break;
        }
        testlog::Clear();
        ASSERT_TRUE(FramesUntil([&] { return !tag->IsTripWaiting() && screens->IsIdle(); }, 3000));
        if (meanwhile == kPDAClosed) {
            // Dropped: still at the riverbank, at the viewpoint it moved to,
            // the clock where it was.
            ASSERT_EQ(Current(), riverbank);
            EXPECT_EQ(Narrow(riverbank->GetViewpoint()), "vp02");
            EXPECT_FLOAT_EQ(Clock(), clock);
            EXPECT_EQ(screens->GetTopScreen(), riverbank);
            EXPECT_TRUE(Logged("the trip is dropped"));
            continue;
        }
        ASSERT_TRUE(AtHarbour());
        EXPECT_FLOAT_EQ(Clock(), clock + 7.0f);
        EXPECT_FALSE(Logged("the trip is dropped"));
        if (meanwhile == kNothing) {
            EXPECT_EQ(screens->GetTopScreen(), Current());
            EXPECT_TRUE(Current()->IsEntered());
            continue;
        }
        // The screen asked for after the trip came over the harbour.
        EXPECT_EQ(screens->GetTopScreen(), top);
        EXPECT_EQ(screens->GetCount(), 2);
        EXPECT_FALSE(Current()->IsEntered());
        if (meanwhile == kCutScene) {
            QZCutScenePlayer* movies = QZCutScenePlayer::Get();
            EXPECT_EQ(Narrow(movies->GetPlaying()), "boat_ride.bik");
            movies->Finish();
        } else {
            ASSERT_TRUE(screens->LeaveFade(top));
        }
        ASSERT_TRUE(FramesUntil([&] { return screens->GetTopScreen() == Current() && screens->IsIdle(); }, 3000));
        EXPECT_TRUE(Current()->IsEntered());
    }
}

// Another user of the fader that takes it from whoever fades and fades in.
class FadeTaker : public QZScreenFaderListener
{
public:
    void OnFade(int aCode) override
    {
        if (aCode == 2)
            QZScreenFader::Get()->RemoveListener(this);
    }
};

// The cut scene's end clears the stack at its black and loads the harbour. A
// screen pushed on its way is pushed at that same black, over the harbour:
// it is entered once, the harbour only when that screen has left again, and
// the picture fades in once.
TEST_F(SharedFaderSceneTest, APushAskedForDuringTheCutScenesEndComesOverTheHarbour)
{
    Raise(u"case01/harbour_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    ASSERT_NO_FATAL_FAILURE(EndTheBoatRide());
    Frame(100);
    ASSERT_FALSE(fader->IsClear());
    BlankScreen blank;
    ASSERT_TRUE(screens->PushFade(&blank));

    ASSERT_TRUE(FramesUntil([&] { return AtHarbour() && screens->IsIdle(); }, 3000));
    QZScene* harbour = Current();
    EXPECT_EQ(blank.notes, (std::vector<std::string>{"Enter"}));
    EXPECT_EQ(screens->GetTopScreen(), &blank);
    EXPECT_EQ(screens->FindScreen(harbour), 0);
    EXPECT_FALSE(harbour->IsEntered());
    EXPECT_TRUE(fader->IsClear());

    ASSERT_TRUE(screens->LeaveFade(&blank));
    ASSERT_TRUE(FramesUntil([&] { return harbour->IsInputEnabled() && screens->IsIdle(); }, 3000));
    EXPECT_EQ(blank.notes, (std::vector<std::string>{"Enter", "Deactivate", "Exit"}));
    EXPECT_EQ(Current(), harbour);
    EXPECT_EQ(screens->GetTopScreen(), harbour);
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_TRUE(fader->IsClear());
    EXPECT_EQ(fader->GetListener(), nullptr);
}

// A user of the fader and its fade: how it starts, the moment to take its
// fade, and where it was going.
struct TakenFade
{
    const char* name;
    std::function<void()> start;
    std::function<bool()> ready;
    std::function<bool()> arrived;
};

class TakenFadeTest : public SharedFaderSceneTest, public ::testing::WithParamInterface<int>
{
protected:
    static bool ViewpointIs(const char* apId)
    {
        return Current() != nullptr && Narrow(Current()->GetViewpoint()) == apId;
    }
    static bool AtRiverbank()
    {
        return Current() != nullptr && Narrow(Current()->GetSceneId()) == "case01/riverbank";
    }
    // Plays the movies over the riverbank and ends the first one.
    static void PlayAndFinish(const std::vector<const char16_t*>& aFiles)
    {
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        LVectorString files;
        for (const char16_t* file : aFiles)
            files.Add(LString(file));
        movies->PlayMovies(files);
        ASSERT_TRUE(FramesUntil(
            [&] { return movies->GetMovie() != nullptr && QZScreenManager::Get()->IsIdle(); }, 3000));
        movies->Finish();
    }
    static QZInterview* Witness()
    {
        return QZInterviewManager::Get()->GetInterview(LString(u"int_riverbank_witness"));
    }

public:
    static std::vector<TakenFade> Cases()
    {
        return {
            {"ViewpointMoveFadingOut", [] { Current()->GoToViewpoint(LString(u"vp02")); },
             [] { return ViewpointIs("vp01"); }, [] { return ViewpointIs("vp02"); }},
            {"ViewpointMoveFadingIn", [] { Current()->GoToViewpoint(LString(u"vp02")); },
             [] { return ViewpointIs("vp02"); }, [] { return ViewpointIs("vp02"); }},
            {"CutSceneToItsNextMovie", [] { PlayAndFinish({u"boat_ride.bik", u"case01_closed.bik"}); },
             [] { return true; },
             [] {
                 // The second movie plays; ended, it goes back to the
                 // riverbank.
                 QZCutScenePlayer* movies = QZCutScenePlayer::Get();
                 if (Narrow(movies->GetPlaying()) == "case01_closed.bik"
                     && QZScreenManager::Get()->GetTopScreen() == movies && movies->GetMovie() != nullptr)
                     movies->Finish();
                 return AtRiverbank();
             }},
            {"CutSceneToItsTargetScene",
             [] {
                 QZCutScenePlayer::Get()->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
                 PlayAndFinish({u"boat_ride.bik"});
             },
             [] { return true; }, [] { return AtHarbour(); }},
            {"InterviewToAnotherScene",
             [] {
                 QZInterview* interview = Witness();
                 ASSERT_NE(interview, nullptr);
                 ASSERT_EQ(Current()->StartInterview(), 1);
                 ASSERT_TRUE(FramesUntil([&] { return interview->GetInterfaceGroup()->IsLocalActive(); }));
                 // The failed exit's sequence moves to the harbour; space
                 // ends it, and the interview asks for its fade to move on.
                 interview->End(false);
                 Frames(300, 10);
                 for (int i = 0; i < 20 && !QZScreenManager::Get()->IsBusy(); ++i) {
                     LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
                     Frame(10);
                 }
             },
             [] { return true; }, [] { return AtHarbour(); }},
        };
    }
};

// A fade of the stack that another user takes (and fades in) is ended for
// the user who asked for it: a fade-out is run again once the taker's fade
// has ended, and reaches black; a fade-in ends there. A viewpoint move taken
// during its fade-out or its fade-in, a cut scene's fade to its next movie
// or to its target scene, and an interview's move to another scene each end
// where they were going, the scene taking input and the stack idle.
TEST_P(TakenFadeTest, EndsTheWaitOfTheUserItWasTakenFrom)
{
    const TakenFade test = Cases()[GetParam()];
    SCOPED_TRACE(test.name);
    Raise(u"case01/harbour_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
    ASSERT_TRUE(FramesUntil([&] { return Current()->IsInputEnabled() && screens->IsIdle(); }));
    test.start();
    ASSERT_TRUE(FramesUntil(
        [&] { return fader->IsFading() && fader->GetListener() == screens && test.ready(); }, 3000, 10));
    Frame(50);
    FadeTaker taker;
    ASSERT_TRUE(fader->SetListener(&taker));
    ASSERT_TRUE(fader->FadeIn());
    ASSERT_TRUE(FramesUntil(
        [&] { return test.arrived() && Current()->IsInputEnabled() && screens->IsIdle(); }, 8000, 10));
    EXPECT_EQ(screens->GetTopScreen(), Current());
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_TRUE(Current()->IsEntered());
    EXPECT_TRUE(fader->IsClear());
    EXPECT_EQ(fader->GetListener(), nullptr);
}

std::string TakenFadeName(const ::testing::TestParamInfo<int>& aInfo)
{
    const char* const names[] = {"ViewpointMoveFadingOut", "ViewpointMoveFadingIn", "CutSceneToItsNextMovie",
                                 "CutSceneToItsTargetScene", "InterviewToAnotherScene"};
    return names[aInfo.param];
}

INSTANTIATE_TEST_SUITE_P(Users, TakenFadeTest, ::testing::Range(0, 5), TakenFadeName);

// An exit to another scene, or a cut scene that ends in a scene that cannot
// be loaded, empties the stack at its black and pushes the scene it leads
// to; a switch asked for on its way (the main menu, as the PDA's menu
// button asks for it; a blank screen) is carried out after it, at the same
// black. Nothing is refused: the scene is loaded and on the stack under the
// screen that came, which is shown with the picture clear, and it is entered
// once that screen has left.
TEST_F(SharedFaderSceneTest, AMoveToAnotherSceneAndASwitchAskedOnItsWayBothHappen)
{
    Raise(u"case01/harbour_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    QZScreenFader* fader = QZScreenFader::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "the exit to the harbour" : "a cut scene to a scene that cannot load");
        ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), LString(u"vp01")), 0);
        ASSERT_TRUE(FramesUntil([&] { return Current()->IsInputEnabled() && screens->IsIdle(); }));
        BlankScreen blank;
        QZScreen* asked = &blank;
        if (exit) {
            Click(sceneplaces::Middle("exit_harbour"));
            ASSERT_TRUE(FramesUntil([&] { return screens->IsBusy(); }, 40000, 10));
            Frame(50);
            asked = menu;
            LStateManager::Get()->SetState(LString(u"sta_mainmenu_active"), LString(u"boolean"), LString(u"true"),
                                           true);
        } else {
            QZCutScenePlayer* movies = QZCutScenePlayer::Get();
            movies->SetTarget(LString(u"case01/nowhere"), LString());
            movies->PlayMovie(LString(u"boat_ride.bik"));
            ASSERT_TRUE(FramesUntil([&] { return movies->GetMovie() != nullptr && screens->IsIdle(); }, 3000));
            movies->Finish();
            Frame(50);
            ASSERT_TRUE(screens->PushFade(&blank));
        }
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 5000));
        QZScene* scene = Current();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(exit, AtHarbour());
        EXPECT_EQ(screens->GetTopScreen(), asked);
        EXPECT_EQ(screens->GetShownScreen(), asked);
        EXPECT_EQ(screens->FindScreen(scene), 0);
        EXPECT_EQ(screens->GetCount(), 2);
        EXPECT_FALSE(scene->IsEntered());
        EXPECT_TRUE(fader->IsClear());

        ASSERT_TRUE(screens->LeaveFade(asked));
        ASSERT_TRUE(FramesUntil([&] { return scene->IsInputEnabled() && screens->IsIdle(); }, 3000));
        EXPECT_EQ(screens->GetTopScreen(), scene);
        EXPECT_EQ(screens->GetCount(), 1);
        EXPECT_TRUE(fader->IsClear());
    }
}

// The harbour's first visit, arriving through the boat ride's end while a
// switch is asked for on its way: the title card is pushed at the end's
// black, shown in its turn, and then loads the harbour; its event set, the
// card shows once.
TEST_F(SharedFaderSceneTest, TheHarboursTitleCardAskedForDuringAChangeIsShown)
{
    QZScreenManager* screens = QZScreenManager::Get();
    QZPlacard* card = QZPlacard::Get();
    SelectCase(1.0f);
    ASSERT_NO_FATAL_FAILURE(EndTheBoatRide());
    Frame(50);
    BlankScreen blank;
    ASSERT_TRUE(screens->PushFade(&blank));
    ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000));
    EXPECT_TRUE(LEventManager::Get()->IsEventSet(LString(u"case01/harbour_placard")));
    EXPECT_TRUE(screens->IsComing(card));
    EXPECT_EQ(screens->GetTopScreen(), &blank);

    ASSERT_TRUE(screens->LeaveFade(&blank));
    ASSERT_TRUE(FramesUntil([&] { return card->GetCard() != nullptr; }, 3000));
    EXPECT_EQ(screens->GetShownScreen(), card);
    ASSERT_TRUE(FramesUntil([&] { return AtHarbour() && Current()->IsInputEnabled() && screens->IsIdle(); }, 10000));
    EXPECT_EQ(card->GetCard(), nullptr);
    EXPECT_EQ(screens->GetTopScreen(), Current());
    EXPECT_EQ(screens->GetCount(), 1);
}

// The harbour's ledger close-up opens without a fade. Opened while a screen
// fades away from the harbour, it comes at that fade's black: the leaving
// screen exits once, the close-up is entered over the harbour (which is not
// entered in between), and when the close-up is left the harbour is entered.
TEST_F(SharedFaderSceneTest, ACloseUpOpenedWithoutAFadeDuringASwitchLeavesNoScreenUnexited)
{
    Raise(u"case01/harbour_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/harbour"), LString(u"vp01")), 0);
    QZScene* harbour = Current();
    ASSERT_TRUE(FramesUntil([&] { return harbour->IsInputEnabled() && screens->IsIdle(); }));
    for (bool fadingIn : {false, true}) {
        SCOPED_TRACE(fadingIn ? "opened during the fade-in" : "opened during the fade-out");
        BlankScreen blank;
        ShowOver(&blank);
        ASSERT_TRUE(screens->LeaveFade(&blank));
        ToPhase(!fadingIn, [&] { return blank.notes.size(); }, 2);
        LStateManager::Get()->SetState(LString(u"sta_cu_ledger_open"), LString(u"true"), true);
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000));
        EXPECT_EQ(blank.notes, (std::vector<std::string>{"Deactivate", "Exit"}));
        QZCloseUp* ledger = harbour->GetCurrentCloseUp();
        ASSERT_NE(ledger, nullptr);
        EXPECT_EQ(screens->GetTopScreen(), ledger);
        EXPECT_EQ(screens->GetShownScreen(), ledger);
        EXPECT_FALSE(harbour->IsEntered());

        LStateManager::Get()->SetState(LString(u"sta_cu_ledger_open"), LString(u"false"), true);
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000));
        EXPECT_EQ(screens->GetTopScreen(), harbour);
        EXPECT_TRUE(harbour->IsEntered());
        EXPECT_EQ(screens->GetCount(), 1);
    }
}

// A move to the riverbank at black, as a map trip makes it.
class TripToRiverbank : public QZScreenWork
{
public:
    void AtBlack(int) override
    {
        QZSceneManager::Get()->LoadScene(LString(u"case01/riverbank"), true, true);
    }
};

// The ledger's close-up goes back to the scene under it. Left while a move
// to another scene waits its turn (the close-up's BACK during the move's
// fade-out), it leaves the scene that the move brought on the stack, alone
// and entered: the harbour it was opened over is gone by then.
TEST_F(SharedFaderSceneTest, ACloseUpLeftWhileAMoveToAnotherSceneWaitsShowsTheNewScene)
{
    Raise(u"case01/harbour_placard");
    Raise(u"case01/riverbank_placard");
    QZScreenManager* screens = QZScreenManager::Get();
    ASSERT_NE(QZSceneManager::Get()->LoadScene(LString(u"case01/harbour"), LString(u"vp01")), 0);
    QZScene* harbour = Current();
    ASSERT_TRUE(FramesUntil([&] { return harbour->IsInputEnabled() && screens->IsIdle(); }));
    LStateManager::Get()->SetState(LString(u"sta_cu_ledger_open"), LString(u"true"), true);
    ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000));
    QZCloseUp* ledger = harbour->GetCurrentCloseUp();
    ASSERT_NE(ledger, nullptr);
    ASSERT_EQ(screens->GetTopScreen(), ledger);

    TripToRiverbank trip;
    ASSERT_TRUE(screens->Ask(QZScreenRequest::Work(&trip, 0)));
    Frame(100);
    ledger->OnButtonEvent(LString(u"back_btn"), 4);
    ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000));
    QZScene* scene = Current();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Narrow(scene->GetSceneId()), "case01/riverbank");
    EXPECT_EQ(screens->GetTopScreen(), scene);
    EXPECT_EQ(screens->GetShownScreen(), scene);
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_TRUE(scene->IsEntered());
    EXPECT_TRUE(QZScreenFader::Get()->IsClear());
}

} // namespace VEXA_FILE_NAMESPACE
