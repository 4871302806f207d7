/*
 * Runs the case menu as a screen that a boolean state pushes or takes away. Enter builds either
 * the menu or a ledger page not yet shown, and Exit removes the layout and the key, mouse and
 * frame listeners. Both pages share fpLayout, so each build first removes what was there. Clicks,
 * and Escape by the same route, go through OnButtonEvent, which starts a case, plays a review
 * movie, ends a ledger page or falls through to CommonEnding. A ledger page ends by its button or
 * its timer; both meet in EndLedger, which leads to AtBlack or straight to the main menu.
 */
#include "menu/QZCaseSelection.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Gdi/LButton.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "container/LVectorString.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "menu/QZMainMenu.h"
#include "pda/QZPDAMinimized.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"
#include "ui/QZCursor.h"
#include "ui/QZCutScenePlayer.h"
#include "util/QZCleaner.h"
#include "util/QZSelectedCase.h"
#include "util/QZTextureRoot.h"

#include <string>

namespace {

// One case's button id, events, scene and movies. Row n - 1 belongs to case n, so code that
// indexes the table must first know that n is 1 to 3.
struct CaseRow
{
    const char16_t* fpSelect;
    const char16_t* fpClosed;
    const char16_t* fpIntroPlayed;
    const char16_t* fpScene;
    const char16_t* fpIntroMovie;
    const char16_t* fpReview;
};

// Cases 1 to 3; the fourth has no buttons and starts from the common ending.
const CaseRow kCases[3] = {
    {u"case1_select", u"evt_case01_closed", u"case1_intro_played", u"case01/riverbank", u"152_all.bik",
     u"001_all.bik"},
    {u"case2_select", u"evt_case02_closed", u"case2_intro_played", u"case02/hotel_room", u"252_all.bik",
     u"002_all.bik"},
    {u"case3_select", u"evt_case03_closed", u"case3_intro_played", u"case03/brownstone", u"352_all.bik",
     u"003_all.bik"},
};

// Entry n - 1 belongs to case n. The first three repeat the closed ids of kCases, so a changed id
// must be changed in both tables.
const char16_t* const kClosedEvents[4] = {u"evt_case01_closed", u"evt_case02_closed", u"evt_case03_closed",
                                          u"evt_case04_closed"};

const char16_t* const kLayoutFile = u"//textures/caseselection/caseselection_layout.txt";
const char16_t* const kTextureRoot = u"//textures/caseselection";
const char16_t* const kOwner = u"caseselection";
// The scan code of the Escape key.
constexpr int kEscapeKey = 1;

// Without a timer the time is 0: a ledger deadline taken then is 10, the test in OnFrame stays
// false, and the page waits for its button.
float Now()
{
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

bool IsSet(const char16_t* apId)
{
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(LString(apId));
}

bool FirstThreeClosed()
{
    return IsSet(kClosedEvents[0]) && IsSet(kClosedEvents[1]) && IsSet(kClosedEvents[2]);
}

// Case 4 has started once it is the case being played, and stays started
// after it closes. Both are kept in a save: the selected case is a state
// (which the back button, the ledgers, the save button and the game clock
// go by too) and the close an event.
bool CaseFourStarted()
{
    return QZSelectedCase() == 4 || IsSet(kClosedEvents[3]);
}

// Numbered(u"evt_ledger", 2, u"_displayed") gives "evt_ledger2_displayed".
LString Numbered(const char16_t* apPrefix, int aNumber, const char16_t* apSuffix)
{
    LString text(apPrefix);
    text.Append(std::to_string(aNumber).c_str());
    text.Append(apSuffix);
    return text;
}

// Moves the state and the game clock to the same case, 1 to 4. CaseFourStarted reads the selection
// back, so selecting 4 also marks the fourth case as started.
void SelectCase(int aCase)
{
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(u"sta_selectedcase"), LString(u"number"), Numbered(u"", aCase, u""), false);
    if (LGameClock* clock = LGameClock::Get())
        clock->SetCurrentClock(aCase);
}

void AddBuiltGroup(LDisplayGroup* apLayout, const LPropertyList& aFile, const char16_t* apPath)
{
    // A group that can't be built is left out and the rest of the layout still appears. One that
    // the layout refuses is still owned here, hence the delete.
    if (LDisplayGroup* group = LLayoutBuilder::BuildGroup(aFile.GetList(LString(apPath)), true)) {
        if (!apLayout->AddMember(group, true))
            delete group;
    }
}

} // namespace

QZCaseSelection* QZCaseSelection::sInstance = nullptr;

QZCaseSelection* QZCaseSelection::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCaseSelection();
        if (sInstance == nullptr)
            return nullptr;
        // From here on the menu reacts to its state; setting the state before the first Get does
        // not open it.
        if (LStateManager::Get() != nullptr)
            LStateManager::Get()->AddListener(sInstance, 0.0f);
        if (QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZCaseSelection::QZCaseSelection()
    : fpLayout(nullptr), fLedgerEnd(0.0f), fFrameListening(false), fMouseListening(false)
{
}

QZCaseSelection::~QZCaseSelection()
{
    // Each of these three goes by its own flag, so after Exit has withdrawn the listeners they do
    // nothing more.
    ListenToKeys(false);
    StopListeningToFrames();
    StopListeningToMouse();
    if (LStateManager* states = LStateManager::Get())
        states->RemoveListener(this);
    RemoveLayout();
    if (sInstance == this)
        sInstance = nullptr;
}

QZScene* QZCaseSelection::CurrentScene()
{
    QZSceneManager* scenes = QZSceneManager::Get();
    return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

void QZCaseSelection::StopSceneAudio()
{
    if (QZScene* scene = CurrentScene())
        scene->StopAudio();
}

void QZCaseSelection::StopListeningToFrames()
{
    if (fFrameListening) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        fFrameListening = false;
    }
}

void QZCaseSelection::StopListeningToMouse()
{
    if (fMouseListening) {
        if (LMouse* mouse = LMouse::Get())
            mouse->RemoveListener(this);
        fMouseListening = false;
    }
}

void QZCaseSelection::RemoveLayout()
{
    // The back button belongs to the layout and dies with it, so the pointer is dropped first;
    // OnKeyDown would otherwise use a deleted button.
    fpBack = nullptr;
    if (fpLayout == nullptr)
        return;
    // The display manager has to let go of the layout before the delete, or it would keep a
    // pointer to freed memory.
    if (LDisplayManager* display = LDisplayManager::Get())
        display->RemoveMember(fpLayout);
    delete fpLayout;
    fpLayout = nullptr;
}

void QZCaseSelection::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr || !(apState->GetId() == LString(u"sta_caseselection_active")))
        return;
    // The value is read through a bool pointer below, which is only valid for a boolean state that
    // has a value.
    if (apState->GetType() != LIState::TYPE_BOOLEAN || apState->GetValue() == nullptr)
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr)
        return;
    // Pushed once, and taken away only when it is there.
    if (*static_cast<const bool*>(apState->GetValue())) {
        if (screens->IsComing(this))
            return;
        if (QZScene* scene = CurrentScene())
            scene->SetKeepAudio(true);
        screens->PushFade(this);
    } else if (screens->IsComing(this)) {
        screens->LeaveFade(this);
    }
}

void QZCaseSelection::Enter()
{
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    int ledger = 0;
    // A ledger page is due only when no case is being played. The loop stops at the lowest closed
    // case whose page has not been shown: with cases 1 and 2 closed and only evt_ledger1_displayed
    // set, n = 1 is passed over and ledger becomes 2. Other pages still due wait for a later
    // Enter.
    if (QZSelectedCase() == 0) {
        for (int n = 1; n <= 4 && ledger == 0; ++n) {
            const LString shown = Numbered(u"evt_ledger", n, u"_displayed");
            LEventManager* events = LEventManager::Get();
            if (IsSet(kClosedEvents[n - 1]) && events != nullptr && !events->IsEventSet(shown))
                ledger = n;
        }
    }
    if (ledger != 0)
        ShowLedger(ledger);
    else
        BuildCaseMenu();
    if (QZScene* scene = CurrentScene()) {
        scene->SetInputEnabled(false);
        scene->SetHotspotsEnabled(false);
    }
    // Exit restores the cursor under the same owner name, so the two must stay alike.
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(1, LString(kOwner));
    ListenToKeys(true);
}

void QZCaseSelection::Exit()
{
    ListenToKeys(false);
    StopListeningToMouse();
    // A ledger timer left running would act on a menu that is gone.
    StopListeningToFrames();
    RemoveLayout();
    if (QZCursor* cursor = QZCursor::Get())
        cursor->RestoreCursor(LString(kOwner));
}

void QZCaseSelection::ConsumeClick()
{
    // Escape acts outside any mouse event: nothing to consume, and a mark
    // left now would swallow the player's next mouse event.
    if (fKeyActing)
        return;
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}

void QZCaseSelection::ListenToKeys(bool aListen)
{
    if (aListen == fKeyListening)
        return;
    LKeyboard* keys = LKeyboard::Get();
    if (keys == nullptr)
        return;
    // The flag says whether this object is registered. AddListener's result is taken as it is and
    // RemoveListener's is inverted, so a failed removal leaves the flag true and the next call
    // tries again.
    fKeyListening = aListen ? keys->AddListener(this, 0.0f) : !keys->RemoveListener(this);
}

void QZCaseSelection::OnKeyDown(int aScanCode)
{
    // Escape does what the back button does, while it is shown.
    QZScreenManager* screens = QZScreenManager::Get();
    // The key counts only while this is the top screen and no screen change is running, so it
    // can't act on a menu that is covered or leaving.
    if (aScanCode != kEscapeKey || fpLayout == nullptr || screens == nullptr || screens->GetTopScreen() != this ||
        screens->IsBusy())
        return;
    // The case menu may have been built without a back button; fpBack is then null and Escape does
    // nothing.
    LButton* back = fpBack;
    if (back == nullptr || !back->IsLocalVisible())
        return;
    fKeyActing = true;
    OnButtonEvent(back->GetId(), 4);
    fKeyActing = false;
}

void QZCaseSelection::BuildCaseMenu()
{
    RemoveLayout();
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr)
        return;
    fpLayout->SetId(LString(u"caseselection_layout"));
    {
        // The inner block ends the life of the root object once the parts are built, before the
        // layout goes to the display manager.
        QZTextureRoot root(kTextureRoot);
        LPropertyList file;
        file.LoadFromFile(LString(kLayoutFile), true);
        AddBuiltGroup(fpLayout, file, u"groups.g01-background");
        AddBuiltGroup(fpLayout, file, u"groups.g02-folders");
        LLayoutBuilder::BuildButtons(file.GetList(LString(u"groups.g03-buttons")), fpLayout, this);
        AddBuiltGroup(fpLayout, file, u"groups.g05_caseclosed");
        const int selected = QZSelectedCase();
        // With no case being played and one of the first three still open there is nothing to go
        // back to, so the player has to pick a case. Once all three are closed the button is
        // needed again, because its click is what lets CommonEnding start case 4.
        if (FirstThreeClosed() || selected > 0) {
            LButton* back = LLayoutBuilder::BuildButton(file.GetList(LString(u"groups.g04-backbutton")), this);
            if (back == nullptr || !fpLayout->AddMember(back, true)) {
                // Serves both failures: deleting null does nothing, and a button the layout
                // refused is still owned here.
                delete back;
                LASSERT_FAILURE(u"");
            } else {
                fpBack = back;
            }
        }
        // The case being played and a closed case offer nothing: their
        // buttons are greyed and do not light under the pointer.
        for (int n = 1; n <= 3; ++n) {
            if (n != selected && !IsSet(kCases[n - 1].fpClosed))
                continue;
            const LString ids[2] = {Numbered(u"review", n, u""), LString(kCases[n - 1].fpSelect)};
            for (const LString& id : ids)
                if (LIDisplayObject* button = fpLayout->GetMember(id))
                    button->SetEnabled(false);
        }
    }
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);
    // Built again under a pointer that has not moved (a review has ended
    // over it): the button under the pointer is lit at once.
    fpLayout->UpdateAll();
    // Only direct members of the layout are visited; groups and sprites fail the cast and are
    // passed over.
    for (int i = 0; i < fpLayout->GetMemberCount(); ++i)
        if (auto* button = dynamic_cast<LButton*>(fpLayout->GetMemberAt(i)))
            button->FollowPointer();
}

void QZCaseSelection::ShowLedger(int aCase)
{
    // Marked as shown before the page is built, so a page that is cut short does not come up again
    // at the next Enter.
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(Numbered(u"evt_ledger", aCase, u"_displayed"), 0, true);
    RemoveLayout();
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr)
        return;
    fpLayout->SetId(LString(u"caseselection_layout"));
    {
        QZTextureRoot root(kTextureRoot);
        LPropertyList file;
        file.LoadFromFile(LString(kLayoutFile), true);
        // The prefix already ends in 0, so the path suits one-digit case numbers only.
        if (LSprite* page = LLayoutBuilder::BuildSprite(file.GetList(Numbered(u"groups.g06-ledger.case0", aCase, u"")))) {
            if (!fpLayout->AddMember(page, true))
                delete page;
        }
        LButton* back = LLayoutBuilder::BuildButton(file.GetList(LString(u"groups.g04-backbutton")), this);
        // The page uses the same layout entry as the menu's back button. The new id is what sends
        // its click to EndLedger instead of CommonEnding.
        if (back != nullptr)
            back->SetId(LString(u"ledger_back"));
        if (back == nullptr || !fpLayout->AddMember(back, true)) {
            delete back;
            LASSERT_FAILURE(u"");
        } else {
            fpBack = back;
        }
    }
    if (LDisplayManager* display = LDisplayManager::Get())
        display->AddMember(fpLayout);
    // A page opened at 32.5 gets the deadline 42.5, and OnFrame ends it on the first frame later
    // than that.
    fLedgerEnd = Now() + 10.0f;
    // The flag prevents a second registration when a page is shown while still listening, and it
    // stays false if the manager refuses.
    if (!fFrameListening && LFrameManager::Get() != nullptr)
        fFrameListening = LFrameManager::Get()->AddListener(this, 0.0f);
    if (!fMouseListening && LMouse::Get() != nullptr)
        fMouseListening = LMouse::Get()->AddListener(this, -5.0f);
}

// Sorts a click by button id: the three select buttons, then the review buttons, then ledger_back.
// An id that matches none of them goes to CommonEnding, so a new button needs its own test above
// that last call.
void QZCaseSelection::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    // A click while the screens change is ignored: the menu may be leaving
    // already, and a case's event raised now would start its movie twice.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || screens->IsBusy())
        return;
    for (int n = 1; n <= 3; ++n) {
        if (aButtonId.EqualsIgnoreCase(kCases[n - 1].fpSelect)) {
            StartCase(n);
            return;
        }
    }
    if (aButtonId.GetLength() >= 6 && aButtonId.Substring(0, 6, 0) == LString(u"review")) {
        // The length is checked before character 6 is read. "review2" has 7 characters, so the
        // digit is '2' and n is 2. A bare "review" gives n = 0 and "review9" gives 9; both fail
        // the range test and go to CommonEnding.
        const char16_t digit = aButtonId.GetLength() >= 7 ? aButtonId.GetChars()[6] : u'\0';
        const int n = digit >= u'0' && digit <= u'9' ? digit - u'0' : 0;
        if (n >= 1 && n <= 3) {
            if (!IsSet(kCases[n - 1].fpClosed)) {
                StopSceneAudio();
                if (QZCutScenePlayer* player = QZCutScenePlayer::Get()) {
                    // The listener is set before the movie starts, so that OnCutSceneDone can
                    // restart the audio stopped just above.
                    player->SetListener(this);
                    player->PlayMovie(LString(kCases[n - 1].fpReview));
                }
            }
            ConsumeClick();
            return;
        }
        CommonEnding();
        return;
    }
    if (aButtonId.EqualsIgnoreCase(u"ledger_back")) {
        EndLedger();
        return;
    }
    CommonEnding();
}

// Takes cases 1 to 3 only, since aCase indexes kCases unchecked. A closed case uses up the click
// and leaves the selection as it was.
void QZCaseSelection::StartCase(int aCase)
{
    const CaseRow& row = kCases[aCase - 1];
    if (IsSet(row.fpClosed)) {
        ConsumeClick();
        return;
    }
    StopSceneAudio();
    SelectCase(aCase);
    if (!IsSet(row.fpIntroPlayed)) {
        // Recorded before the movie starts, so the next start of this case skips the introduction.
        if (LEventManager* events = LEventManager::Get())
            events->AddEvent(LString(row.fpIntroPlayed), 0, true);
        if (QZCutScenePlayer* player = QZCutScenePlayer::Get()) {
            player->SetTarget(LString(row.fpScene), LString());
            player->PlayMovie(LString(row.fpIntroMovie));
        }
        ConsumeClick();
        return;
    }
    // This case is open, so FirstThreeClosed is false and CommonEnding can only fade the menu
    // away, back to the scene.
    CommonEnding();
}

void QZCaseSelection::CommonEnding()
{
    // Case 4 starts once, from the first click that reaches here after the
    // first three cases closed; later ones go back to the scene, as for any
    // case being played.
    if (FirstThreeClosed() && !CaseFourStarted()) {
        StopSceneAudio();
        SelectCase(4);
        if (QZCutScenePlayer* player = QZCutScenePlayer::Get()) {
            player->SetTarget(LString(u"case04/victimshotel"), LString());
            LVectorString movies;
            movies.Add(LString(u"016_all.bik"));
            movies.Add(LString(u"452_all.bik"));
            player->PlayMovies(movies);
        }
    } else if (QZScreenManager* screens = QZScreenManager::Get()) {
        screens->LeaveFade(this);
    }
    ConsumeClick();
}

void QZCaseSelection::EndLedger()
{
    // Stopped first, or OnFrame would find the deadline passed on the next frame too and end the
    // page again while the request is pending.
    StopListeningToFrames();
    if (IsSet(kClosedEvents[3])) {
        StopSceneAudio();
        // The menu exits when the main menu comes: its layout and cursor
        // owner do not stay under it.
        if (QZScreenManager* screens = QZScreenManager::Get())
            screens->Clear();
        if (LStateManager* states = LStateManager::Get())
            states->SetState(LString(u"sta_mainmenu_active"), LString(u"boolean"), LString(u"true"), true);
        return;
    }
    // The request leads to AtBlack, where the page is swapped. The 0 is a tag that AtBlack
    // ignores.
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Ask(QZScreenRequest::Work(this, 0));
}

void QZCaseSelection::OnFrame()
{
    if (Now() > fLedgerEnd)
        EndLedger();
}

void QZCaseSelection::AtBlack(int)
{
    RemoveLayout();
    // EndLedger makes its request only while case 4 is not closed, so the main menu branch below
    // serves a close that arrives between the request and the black.
    if (!IsSet(kClosedEvents[3])) {
        BuildCaseMenu();
        return;
    }
    // The stack gives way to the main menu (this menu exits at once).
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr) {
        screens->Clear();
        if (QZMainMenu* menu = QZMainMenu::Get())
            screens->PushScreen(menu);
    }
}

void QZCaseSelection::OnButtonUp(int aButton)
{
    if (aButton == 2) {
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
    }
}

// Counterpart of the StopSceneAudio call in the review branch of OnButtonEvent. The scene is
// looked up again, so the audio starts on whichever scene is current when the movie ends.
void QZCaseSelection::OnCutSceneDone()
{
    if (QZScene* scene = CurrentScene())
        scene->StartAudio();
}

LString QZCaseSelection::ToString() const
{
    return FormatDump("QZCaseSelection", this);
}
