// The screen stack driven at random by the case's own screens as a player
// meets them: scene and viewpoint moves, close-ups opened and left (BACK,
// their state, a map trip), cut scenes with and without targets, the main menu
// with a load and a new game, puzzles opened and left by their states,
// interviews with their sequences started at any moment, phone calls placed
// from the PDA's directory, title cards, keys and clicks at random moments (no
// button pressed by hand under an open message box, which the player answers
// "no" when he leaves), with frames of 1 to 150 ms. After every frame: every
// screen is entered once when it becomes the one shown and exited once when it
// stops being it (whatever takes it away), no screen is entered over a cut
// scene that came on the stack and was never shown (a screen asked for during
// its fade comes after it), no screen that is not shown listens to the
// keyboard or the mouse, and no talk whose scene is covered hears the mouse.
// At the end, once the player has left every screen again: the scene alone on
// the stack, shown, the stack idle, no message box open and the picture clear. A failing seed names
// itself, and a seed that ends the program (a sanitizer's finding, a crash) is
// said before it ends.
#include "PanelFixture.h"

#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "QZScreenWork.h"
#include "event/LEventManager.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZCreditsScreen.h"
#include "menu/QZOptionsScreen.h"
#include "menu/QZSaveScreen.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveGame.h"
#include "object/LRestoreManager.h"
#include "pda/QZMapPanel.h"
#include "pda/QZMapTag.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhonePanel.h"
#include "puzzles/cigarband/QZCigarBandPuzzle.h"
#include "scene/QZCloseUp.h"
#include "scene/QZPlacard.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZMessageBox.h"
#include "ui/QZScreenFader.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define RANDOM_PLAY_SANITIZED 1
#endif
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace VEXA_FILE_NAMESPACE {

QZScene* Current()
{
    return QZSceneManager::Get()->GetCurrentScene();
}

void SetState(const LString& aId, bool aValue)
{
    LStateManager::Get()->SetState(aId, LString(u"boolean"), LString(aValue ? u"true" : u"false"), true);
}

// A move to another scene at black, as a navigate hotspot makes it (with or
// without its title card), or as a map trip does it.
class SceneMove : public QZScreenWork
{
public:
    void AtBlack(int) override
    {
        QZSceneManager* scenes = QZSceneManager::Get();
        if (scenes->LoadScene(scene, replaceTop, skipCard) == 0)
            return;
        QZScene* loaded = Current();
        if (loaded != nullptr && loaded->GetSceneId().EqualsIgnoreCase(scene)
            && QZScreenManager::Get()->GetComingTop() == loaded)
            loaded->SetViewpoint(LString(u"vp01"));
    }
    LString scene;
    bool replaceTop = false;
    bool skipCard = true;
};

// One seed's player: the steps, and the watch over the stack's calls.
class Player : public QZScreenWatcher
{
public:
    explicit Player(unsigned aSeed) : fRandom(aSeed) {}

    int Random(int aCount) { return static_cast<int>(fRandom() % static_cast<unsigned>(aCount)); }
    const std::string& Failure() const { return fFailure; }
    void Fail(const std::string& aWhat)
    {
        if (fFailure.empty())
            fFailure = aWhat + " (after " + fSteps + ")";
    }

    // The screens the case has, by name.
    static std::string Name(QZScreen* apScreen)
    {
        if (apScreen == nullptr)
            return "none";
        if (apScreen == QZMainMenu::Get())
            return "main menu";
        if (apScreen == QZLoadScreen::Get())
            return "load screen";
        if (apScreen == QZCaseSelection::Get())
            return "case selection";
        if (apScreen == QZCutScenePlayer::Get())
            return "cut scene";
        if (apScreen == QZCigarBandPuzzle::Get())
            return "puzzle";
        if (apScreen == QZPlacard::Get())
            return "title card";
        if (apScreen == QZOptionsScreen::Get())
            return "options";
        if (apScreen == QZSaveScreen::Get())
            return "save screen";
        if (apScreen == QZCreditsScreen::Get())
            return "credits";
        if (QZScene* scene = Current()) {
            if (apScreen == scene)
                return "scene " + Narrow(scene->GetSceneId());
            for (QZCloseUp* closeUp : CloseUps())
                if (apScreen == closeUp)
                    return "close-up " + Narrow(closeUp->GetId());
        }
        return "another screen";
    }
    static std::vector<QZCloseUp*> CloseUps()
    {
        std::vector<QZCloseUp*> closeUps;
        QZScene* scene = Current();
        LVector* list = scene != nullptr ? scene->GetCloseUps() : nullptr;
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i)
            closeUps.push_back(static_cast<QZCloseUp*>((*list)[i]));
        return closeUps;
    }

    void OnScreenCall(QZScreen* apScreen, char aCall) override
    {
        const bool entered = fEntered.count(apScreen) != 0;
        switch (aCall) {
        case 'E': {
            if (!fEntered.empty())
                Fail("Enter of " + Name(apScreen) + " while " + Name(*fEntered.begin()) + " is entered");
            fEntered.insert(apScreen);
            QZScreenManager* screens = QZScreenManager::Get();
            QZCutScenePlayer* movies = QZCutScenePlayer::Get();
            const int under = screens->FindScreen(movies);
            if (apScreen == movies)
                fMoviesShown = true;
            else if (under >= 0 && under < screens->FindScreen(apScreen) && !fMoviesShown)
                Fail(Name(apScreen) + " entered over a cut scene never shown");
            break;
        }
        case 'X':
            if (!entered)
                Fail("Exit of " + Name(apScreen) + ", not entered");
            fEntered.erase(apScreen);
            break;
        case 'D':
            if (!entered)
                Fail("Deactivate of " + Name(apScreen) + ", not entered");
            break;
        default:
            // Only its base is left: it cannot be named.
            Fail("a screen shown left the stack without its Exit");
            fEntered.erase(apScreen);
            break;
        }
    }

    // After every frame.
    void Check()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        // The cut scene off the stack: the next time it comes, it is still
        // to be shown.
        if (screens->FindScreen(QZCutScenePlayer::Get()) < 0)
            fMoviesShown = false;
        QZScreen* shown = screens->GetShownScreen();
        if (fEntered.size() > 1 || (shown != nullptr && fEntered.count(shown) == 0)
            || (shown == nullptr && !fEntered.empty()))
            Fail("the screen shown is " + Name(shown) + ", the one entered " + Name(Entered()));
        if (screens->IsIdle() && shown != screens->GetTopScreen())
            Fail("idle with " + Name(shown) + " shown and " + Name(screens->GetTopScreen()) + " on top");
        std::vector<QZScreen*> all = {QZMainMenu::Get(), QZLoadScreen::Get(), QZCaseSelection::Get(),
                                      QZCutScenePlayer::Get(), QZCigarBandPuzzle::Get(), QZPlacard::Get(),
                                      QZOptionsScreen::Get(), QZSaveScreen::Get(), QZCreditsScreen::Get()};
        if (Current() != nullptr)
            all.push_back(Current());
        for (QZCloseUp* closeUp : CloseUps())
            all.push_back(closeUp);
        for (QZScreen* screen : all) {
            if (screen == shown)
                continue;
            auto* keys = dynamic_cast<LKeyboardListener*>(screen);
            auto* mouse = dynamic_cast<LMouseListener*>(screen);
            if (keys != nullptr && LKeyboard::Get()->HasListener(keys))
                Fail(Name(screen) + " listens to the keyboard while " + Name(shown) + " is shown");
            if (mouse != nullptr && (LMouse::Get()->HasListener(mouse) || LMouse::Get()->HasLock(mouse)))
                Fail(Name(screen) + " listens to the mouse while " + Name(shown) + " is shown");
        }
        // A talk whose scene (or the close-up it lies on) is not shown takes
        // no click.
        QZInterview* talk = QZInterviewManager::Get()->GetCurrentInterview();
        const std::vector<QZCloseUp*> closeUps = CloseUps();
        const bool talkShown = shown == nullptr || shown == Current()
                               || std::find(closeUps.begin(), closeUps.end(), shown) != closeUps.end();
        if (talk != nullptr && talk->IsRunning() && !talkShown
            && (LMouse::Get()->HasListener(talk->GetMouseListener()) || LMouse::Get()->HasLock(talk->GetMouseListener())))
            Fail("the talk listens to the mouse while " + Name(shown) + " is shown");
    }
    QZScreen* Entered() const { return fEntered.empty() ? nullptr : *fEntered.begin(); }

    // A message box that is open (the menu's quit question): it holds the
    // mouse, so a hand presses no button but its own while it is there.
    static QZMessageBox* OpenBox()
    {
        QZMessageBox* box = QZMessageBox::Get();
        return box != nullptr && box->IsOpen() ? box : nullptr;
    }
    // The box answered as a player leaves it: "no", "cancel" or "ok" clicked.
    static void AnswerBox(QZMessageBox* apBox)
    {
        LDisplayGroup* group = apBox->GetGroup();
        for (const char16_t* id : {u"no", u"cancel", u"ok"}) {
            LIDisplayObject* button = group != nullptr ? group->GetMember(LString(id)) : nullptr;
            if (button != nullptr) {
                const LVector2 at = button->GetGlobalPosition();
                Click(at.x + 5.0f, at.y + 5.0f);
                return;
            }
        }
    }

    // One step as a player might take it now.
    void Step(QZPDA* apPDA, QZPDAMinimized* apBar)
    {
        QZScreenManager* screens = QZScreenManager::Get();
        QZScreen* shown = screens->GetShownScreen();
        QZScene* scene = Current();
        const bool sceneShown = scene != nullptr && shown == scene;
        QZCloseUp* closeUp = nullptr;
        for (QZCloseUp* each : CloseUps())
            if (shown == each)
                closeUp = each;
        QZCutScenePlayer* movies = QZCutScenePlayer::Get();
        QZMainMenu* menu = QZMainMenu::Get();
        QZLoadScreen* load = QZLoadScreen::Get();
        const int kind = Random(24);
        fSteps += std::to_string(kind) + " ";
        // The steps that press a button or the bar by hand: none is pressed
        // under an open box.
        static const std::set<int> kPresses = {3, 5, 9, 10, 11, 12, 13, 16, 22, 23};
        if (OpenBox() != nullptr && kPresses.count(kind) != 0)
            return;
        switch (kind) {
        case 0: // a viewpoint move
            if (sceneShown && scene->IsInputEnabled())
                scene->GoToViewpoint(LString(Random(2) == 0 ? u"vp01" : u"vp02"));
            break;
        case 1: // a move to the other scene (its title card on a first visit)
            if (sceneShown && scene->IsInputEnabled()) {
                fMove.scene = LString(Narrow(scene->GetSceneId()) == "case01/harbour" ? u"case01/riverbank"
                                                                                      : u"case01/harbour");
                fMove.replaceTop = false;
                fMove.skipCard = Random(2) == 0;
                screens->Ask(QZScreenRequest::Work(&fMove, 0));
            }
            break;
        case 2: { // a close-up opened by its state
            static const char16_t* const kStates[] = {u"sta_cu_drawer_open", u"sta_cu_map_note_open",
                                                      u"sta_cu_ledger_open"};
            SetState(LString(kStates[Random(3)]), true);
            break;
        }
        case 3: // its BACK
            if (closeUp != nullptr)
                closeUp->OnButtonEvent(LString(u"back_btn"), 4);
            break;
        case 4: // its state false
            if (closeUp != nullptr)
                SetState(closeUp->GetTriggerState(), false);
            break;
        case 5: // the map of the PDA
            if ((sceneShown || closeUp != nullptr) && !apPDA->IsOpen()) {
                apBar->Maximize(false);
                apPDA->SetPanel(LString(u"map"));
            }
            break;
        case 6: { // a tag of the map clicked
            auto* map = static_cast<QZMapPanel*>(apPDA->GetPanel(LString(u"map")));
            if (apPDA->IsOpen() && map != nullptr && apPDA->GetCurrentPanel() == map) {
                const char* wanted = Random(2) == 0 ? "tag_harbour" : "tag_riverbank";
                for (QZMapTag* tag : map->GetTags())
                    if (Narrow(tag->GetId()) == wanted && tag->GetButton() != nullptr) {
                        const LVector2 at = tag->GetButton()->GetGlobalPosition();
                        Click(at.x + 5.0f, at.y + 5.0f);
                    }
            }
            break;
        }
        case 7: { // a cut scene, with or without a target
            const int target = Random(4);
            if (target == 1)
                movies->SetTarget(LString(u"-"), LString(u"vp02"));
            else if (target == 2)
                movies->SetTarget(LString(u"case01/harbour"), LString(u"vp01"));
            else if (target == 3)
                movies->SetTarget(LString(u"case01/riverbank"), LString(u"vp01"));
            movies->PlayMovie(LString(u"boat_ride.bik"));
            break;
        }
        case 8: // the puzzle opened by its state
            SetState(LString(u"sta_cigarbandpuzzle_active"), true);
            break;
        case 9: // and left by it, or by its BACK
            if (Random(2) == 0)
                SetState(LString(u"sta_cigarbandpuzzle_active"), false);
            else if (shown == QZCigarBandPuzzle::Get())
                QZCigarBandPuzzle::Get()->OnButtonEvent(LString(u"back_btn"), 4);
            break;
        case 10: { // the main menu, from the PDA's menu button over the scene
            QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
            if ((sceneShown || closeUp != nullptr) && (interview == nullptr || !interview->IsRunning())
                && apPDA->IsOpen())
                apPDA->OnButtonEvent(LString(u"menu"), 0);
            break;
        }
        case 11: // its load
            if (shown == menu)
                menu->OnButtonEvent(LString(u"load_game"), 4);
            break;
        case 12: // the save picked and loaded, or the load cancelled
            if (shown == load) {
                Click(105.0f, 125.0f);
                load->OnButtonEvent(LString(Random(4) == 0 ? u"cancel" : u"load"), 4);
            }
            break;
        case 13: // a new game, or back to the game
            if (shown == menu)
                menu->OnButtonEvent(LString(Random(3) == 0 ? u"new_game" : u"resume_game"), 4);
            break;
        case 14: { // an interview of the scene on the stack, at any moment (covered or not)
            QZInterview* running = QZInterviewManager::Get()->GetCurrentInterview();
            if (scene == nullptr || screens->FindScreen(scene) < 0 || (running != nullptr && running->IsRunning()))
                break;
            const bool harbour = Narrow(scene->GetSceneId()) == "case01/harbour";
            QZInterviewManager::Get()->GetInterview(
                LString(harbour ? u"int_harbour_master" : u"int_riverbank_witness"));
            scene->StartInterview();
            break;
        }
        case 15: { // its end
            QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
            if (interview != nullptr && interview->IsRunning())
                interview->End(Random(2) == 0);
            break;
        }
        case 16: // the PDA closed
            if (apPDA->IsOpen())
                apPDA->Close();
            break;
        case 17: // a move to the riverbank at black while whatever plays
            fMove.scene = LString(u"case01/riverbank");
            fMove.replaceTop = true;
            fMove.skipCard = true;
            screens->Ask(QZScreenRequest::Work(&fMove, 0));
            break;
        case 18:
        case 19: // Space, or Escape
            Key(Random(3) == 0 ? 1 : LKeyboard::kSpace);
            break;
        case 22:
        case 23: { // a phone call: the PDA's phone opened over the scene or a close-up (no talk
                   // running), its directory, the witness's entry clicked
            auto* phone = static_cast<QZPhonePanel*>(apPDA->GetPanel(LString(u"phone")));
            if (phone == nullptr)
                break;
            if (!apPDA->IsOpen()) {
                QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
                if ((sceneShown || closeUp != nullptr) && (interview == nullptr || !interview->IsRunning())) {
                    apBar->Maximize(false);
                    apPDA->SetPanel(LString(u"phone"));
                }
                break;
            }
            if (apPDA->GetCurrentPanel() != phone)
                break;
            QZPhoneDirectoryPanel* directory = phone->GetDirectory();
            LIDisplayObject* entry = directory != nullptr && directory->GetContent() != nullptr
                                         ? directory->GetContent()->GetMember(LString(u"d_witness"))
                                         : nullptr;
            LIDisplayObject* open = phone->GetPhoneGroup() != nullptr
                                        ? phone->GetPhoneGroup()->GetMember(LString(u"phonemenu.directory"))
                                        : nullptr;
            LIDisplayObject* target = entry != nullptr ? entry : open;
            if (target != nullptr) {
                const LVector2 at = target->GetGlobalPosition();
                Click(at.x + 5.0f, at.y + 5.0f);
            }
            break;
        }
        default: // a click anywhere
            Click(static_cast<float>(Random(800)), static_cast<float>(Random(600)));
            break;
        }
    }

    static void Key(int aCode)
    {
        LKeyboard::Get()->KeyDown(aCode);
        LKeyboard::Get()->KeyUp(aCode);
    }
    static void Click(float aX, float aY)
    {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }

    // The player leaves whatever is shown over the scene, one screen at a
    // time, as he would.
    void LeaveOne(QZPDA* apPDA)
    {
        // An open box is answered first: nothing under it takes a press.
        if (QZMessageBox* box = OpenBox()) {
            AnswerBox(box);
            return;
        }
        QZScreenManager* screens = QZScreenManager::Get();
        QZScreen* shown = screens->GetShownScreen();
        if (apPDA->IsOpen())
            apPDA->Close();
        QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
        if (interview != nullptr && interview->IsRunning() && !interview->IsEnding())
            interview->End(false);
        if (shown == QZCutScenePlayer::Get()) {
            Key(LKeyboard::kSpace);
        } else if (shown == QZCigarBandPuzzle::Get()) {
            SetState(LString(u"sta_cigarbandpuzzle_active"), false);
        } else if (shown == QZLoadScreen::Get()) {
            Click(105.0f, 125.0f);
            QZLoadScreen::Get()->OnButtonEvent(LString(u"load"), 4);
        } else if (shown == QZMainMenu::Get()) {
            // A load brings the player back to his game.
            QZMainMenu::Get()->OnButtonEvent(LString(u"load_game"), 4);
        } else if (shown == QZOptionsScreen::Get() || shown == QZSaveScreen::Get()
                   || shown == QZCreditsScreen::Get()) {
            screens->LeaveFade(shown);
        } else if (Current() == nullptr || shown != Current()) {
            bool closeUp = false;
            for (QZCloseUp* each : CloseUps())
                if (shown == each) {
                    each->OnButtonEvent(LString(u"back_btn"), 4);
                    closeUp = true;
                }
            // Any other screen (the case selection, a title card): the menu
            // comes, whose load brings the player back.
            if (!closeUp && shown != nullptr && screens->IsIdle() && shown != QZPlacard::Get())
                SetState(LString(u"sta_mainmenu_active"), true);
        } else {
            Key(LKeyboard::kSpace);
        }
    }

    SceneMove fMove;
    std::string fSteps;

private:
    std::minstd_rand fRandom;
    std::set<QZScreen*> fEntered;
    std::string fFailure;
    // The cut-scene player has been shown since it came on the stack.
    bool fMoviesShown = false;
};

// The seed under way, said when it ends the program: by the sanitizers'
// death callback, or, in a plain build, by a handler of the signal that ends
// it (which writes the words made at the seed's start and dies of it).
char sSeedWords[80] = "";
void NameTheSeed(unsigned aSeed)
{
    std::snprintf(sSeedWords, sizeof sSeedWords, "The random play of seed %u was under way.\n", aSeed);
}
#ifdef RANDOM_PLAY_SANITIZED
void SayTheSeed()
{
    std::fputs(sSeedWords, stderr);
}
#else
void SayTheSeedAndDie(int aSignal)
{
    const ssize_t written = write(2, sSeedWords, std::strlen(sSeedWords));
    (void)written;
    std::signal(aSignal, SIG_DFL);
    std::raise(aSignal);
}
#endif

class RandomPlayTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        if (HasFatalFailure())
            return;
        LRestoreManager* restore = LRestoreManager::Get();
        restore->AddRestorable(LEventManager::Get());
        restore->AddRestorable(LStateManager::Get());
        restore->AddRestorable(LGameClock::Get());
        // The save every load of the driver reads: the riverbank, case 1.
        ASSERT_TRUE(QZSaveGame::Save(LString(u"riverbank"), LString()));
    }

    // Frames of aStep until the condition holds or aLimit ms passed; checked
    // after every frame.
    template <class Condition> static bool Until(Player& aPlayer, Condition aCondition, int aLimit, int aStep)
    {
        for (int t = 0; t < aLimit; t += aStep) {
            if (aCondition())
                return true;
            Frame(aStep);
            aPlayer.Check();
        }
        return aCondition();
    }

    static std::string Stack()
    {
        QZScreenManager* screens = QZScreenManager::Get();
        std::string stack;
        for (int i = 0; i < screens->GetCount(); ++i)
            stack += (i > 0 ? ", " : "") + Player::Name(screens->GetScreenAt(i));
        return stack;
    }
    // Each step and the stack after it, for a seed looked into.
    bool fVerbose = false;

    // One seed from the riverbank entered; empty when it passes.
    std::string RunSeed(unsigned aSeed, int aSteps)
    {
        NameTheSeed(aSeed);
        QZScreenManager* screens = QZScreenManager::Get();
        Player player(aSeed);
        // Every seed starts a game afresh at the riverbank's first viewpoint.
        screens->Clear();
        if (fpPDA->IsOpen())
            fpPDA->Close();
        QZSceneManager::Get()->UnloadScene();
        LEventManager::Get()->RemoveAllEvents();
        LStateManager::Get()->RemoveAllStates();
        SelectCase(1.0f);
        if (EnterScene(u"case01/riverbank") == nullptr)
            return "the riverbank does not load";
        if (!FramesUntil([&] { return screens->IsIdle(); }, 3000))
            return "the riverbank is not shown";
        screens->SetWatcher(&player);
        if (Current() != nullptr)
            player.OnScreenCall(Current(), 'E');
        std::minstd_rand frames(aSeed * 7919u + 1u);
        for (int step = 0; step < aSteps && player.Failure().empty(); ++step) {
            player.Step(fpPDA, fpBar);
            Frame(1 + static_cast<int>(frames() % 150u));
            player.Check();
            if (fVerbose)
                std::fprintf(stderr, "step %s: [%s] shown %s, %s%s\n", player.fSteps.c_str(), Stack().c_str(),
                             Player::Name(screens->GetShownScreen()).c_str(),
                             screens->IsIdle() ? "idle" : (screens->IsBusy() ? "busy" : "settling"),
                             QZScreenFader::Get()->IsFading() ? ", fading" : "");
        }
        // The player leaves every screen over his scene.
        for (int round = 0; round < 60 && player.Failure().empty(); ++round) {
            Until(player, [&] { return screens->IsIdle(); }, 3000, 20);
            QZInterview* interview = QZInterviewManager::Get()->GetCurrentInterview();
            const bool talking = interview != nullptr && interview->IsRunning();
            if (Current() != nullptr && screens->GetCount() == 1 && screens->GetTopScreen() == Current()
                && screens->IsIdle() && !talking && !fpPDA->IsOpen() && Player::OpenBox() == nullptr)
                break;
            Frame(600);
            player.Check();
            player.LeaveOne(fpPDA);
            Frame(20);
            player.Check();
            if (fVerbose)
                std::fprintf(stderr, "leaving: [%s] shown %s, %s\n", Stack().c_str(),
                             Player::Name(screens->GetShownScreen()).c_str(), screens->IsIdle() ? "idle" : "busy");
        }
        Until(player, [&] { return screens->IsIdle(); }, 3000, 20);
        screens->SetWatcher(nullptr);
        if (!player.Failure().empty())
            return player.Failure();
        if (Current() == nullptr || screens->GetCount() != 1 || screens->GetTopScreen() != Current())
            return "left with the stack [" + Stack() + "] (after " + player.fSteps + ")";
        if (!screens->IsIdle() || screens->GetShownScreen() != Current() || !Current()->IsEntered())
            return "the scene is not shown at the end (after " + player.fSteps + ")";
        if (Player::OpenBox() != nullptr)
            return "a message box is left open (after " + player.fSteps + ")";
        QZScreenFader* fader = QZScreenFader::Get();
        if (!fader->IsClear() || fader->IsFading() || fader->GetListener() != nullptr)
            return "the picture is not left clear (after " + player.fSteps + ")";
        return std::string();
    }
};

// Seeds of 30 steps each, in four parts that the test shards share: part
// p plays seeds p, p + 4, p + 8 ... up to VEXA_RANDOM_PLAY_SEEDS (60 by
// default; about a second a seed under the sanitizers), from
// VEXA_RANDOM_PLAY_FROM on when it is given (a long run goes on past a seed
// that ended its program). With VEXA_RANDOM_PLAY_SEED=n the first part plays
// seed n alone and says every step and the stack after it.
class RandomPlayPart : public RandomPlayTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(RandomPlayPart, RandomPlayKeepsEveryScreenInStep)
{
    int seeds = 60;
    if (const char* text = std::getenv("VEXA_RANDOM_PLAY_SEEDS"))
        seeds = std::max(1, std::atoi(text));
    int first = GetParam();
    int step = 4;
    if (const char* text = std::getenv("VEXA_RANDOM_PLAY_FROM"))
        while (first < std::atoi(text))
            first += step;
    if (const char* text = std::getenv("VEXA_RANDOM_PLAY_SEED")) {
        if (GetParam() != 1)
            return;
        first = std::max(1, std::atoi(text));
        seeds = first;
        fVerbose = true;
    }
#ifdef RANDOM_PLAY_SANITIZED
    __sanitizer_set_death_callback(&SayTheSeed);
#else
    static const int kDeaths[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    void (*before[5])(int) = {};
    for (int i = 0; i < 5; ++i)
        before[i] = std::signal(kDeaths[i], &SayTheSeedAndDie);
#endif
    int failed = 0;
    for (int seed = first; seed <= seeds; seed += step) {
        const std::string failure = RunSeed(static_cast<unsigned>(seed), 30);
        if (!failure.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << failure;
            if (++failed == 5)
                break;
        }
    }
#ifdef RANDOM_PLAY_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#else
    for (int i = 0; i < 5; ++i)
        std::signal(kDeaths[i], before[i]);
#endif
}

INSTANTIATE_TEST_SUITE_P(Parts, RandomPlayPart, ::testing::Values(1, 2, 3, 4));

} // namespace VEXA_FILE_NAMESPACE

#undef RANDOM_PLAY_SANITIZED
