/*
 * Builds the game's hub menu and carries out what the player picks there. Each Enter makes a fresh
 * layout from a text file, with the buttons that do not apply switched off, and Exit deletes it;
 * the music player outlives both until StopMusic. Clicks arrive in OnButtonEvent, which notes the
 * main choices in fLastChoice and hands screen changes to the screen manager. A new game is only
 * requested there: its work runs in AtBlack, which clears the screens and the scene before
 * StartNewGame resets the game state.
 */
#include "menu/QZMainMenu.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Render/LTextureManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMenuButton.h"
#include "menu/QZSaveScreen.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "menu/QZCreditsScreen.h"
#include "menu/QZOptionsScreen.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhone.h"
#include "scene/QZSceneManager.h"
#include "event/LEventManager.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "stdlib/LIPlatform.h"
#include "ui/QZCursor.h"
#include "ui/QZMessageBox.h"
#include "util/QZCleaner.h"
#include "util/QZDebugConsole.h"
#include "util/QZOptions.h"
#include "util/QZTextureRoot.h"

QZMainMenu* QZMainMenu::sInstance = nullptr;

QZMainMenu* QZMainMenu::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZMainMenu();
        if (sInstance == nullptr) {
            LASSERT_FAILURE(u"");
            return nullptr;
        }
        if (QZCleaner* cleaner = QZCleaner::Get())
            cleaner->AddInstance(sInstance);
        // Registration happens once, together with the making of the instance. A state manager
        // that is not there at that moment is not tried again by later calls.
        if (LStateManager* states = LStateManager::Get())
            states->AddListener(sInstance, 0.0f);
    }
    return sInstance;
}

// The debug console comes with the menu: first keyboard listener, closed.
QZMainMenu::QZMainMenu() : fpMusic(nullptr), fLastChoice(0), fpLayout(nullptr)
{
    QZDebugConsole::Get();
}

QZMainMenu::~QZMainMenu()
{
    // The manager was given this pointer in Get. It has to drop it before the object goes, or the
    // next state update would call a deleted menu.
    if (LStateManager* states = LStateManager::Get())
        states->RemoveListener(this);
    delete fpLayout;
    fpLayout = nullptr;
    delete fpMusic;
    fpMusic = nullptr;
    // Cleared so that a later Get makes a new menu instead of returning a dangling pointer.
    if (sInstance == this)
        sInstance = nullptr;
}

// Runs at every Enter, so the enabled buttons follow the present game state and stack, not those
// of an earlier visit. A missing section in the file costs only its own pictures or buttons; the
// rest of the layout is still built.
void QZMainMenu::BuildLayout()
{
    delete fpLayout;
    fpLayout = LNEW LDisplayGroup();
    if (fpLayout == nullptr)
        return;
    fpLayout->SetId(LString(u"mainmenu_layout"));

    QZTextureRoot root(u"//textures/menu");

    LPropertyList file;
    file.LoadFromFile(LString(u"//textures/menu/main_menu_layout.txt"), true);

    if (LDisplayGroup* background =
            LLayoutBuilder::BuildGroup(file.GetList(LString(u"main_menu.g01-background")), true)) {
        // A group that AddMember refuses has no owner yet and is deleted here; an accepted one
        // goes with fpLayout.
        if (!fpLayout->AddMember(background, true))
            delete background;
    }

    LDisplayGroup* buttons = LNEW LDisplayGroup();
    if (buttons != nullptr) {
        buttons->SetId(LString(u"mainmenu_buttons"));
        buttons->SetRelativeZ(10.0f);
        QZScreenManager* screens = QZScreenManager::Get();
        LIState* selected = LStateManager::Get() != nullptr
                                ? LStateManager::Get()->GetState(LString(u"sta_selectedcase"))
                                : nullptr;
        // The type is checked before the cast because the value comes as an untyped pointer.
        // StartNewGame sets this number to 0, so saving stays off until it reaches 1; with no such
        // state it is off as well.
        const bool playing = selected != nullptr && selected->GetType() == LIState::TYPE_NUMBER
                             && *static_cast<const float*>(selected->GetValue()) >= 1.0f;
        // Index 0 is the bottom of the stack: nothing lies under the menu, so there is nothing to
        // resume. OnButtonEvent repeats this test before it leaves.
        const bool bottom = screens != nullptr && screens->FindScreen(this) == 0;
        LPropertyList* entries = file.GetList(LString(u"main_menu.g02-buttons"));
        for (int i = 0; entries != nullptr && i < entries->GetCount(); ++i) {
            QZMenuButton* button = LNEW QZMenuButton();
            if (button == nullptr)
                continue;
            if (!button->Create(entries->GetListAt(i), this) || !buttons->AddMember(button, true)) {
                delete button;
                continue;
            }
            // This has to follow Create, which registers the button with the mouse in the normal
            // state; SetEnabled(false) then takes it off the mouse again and shows its "x"
            // picture.
            const LString& id = button->GetId();
            if (id.EqualsIgnoreCase(u"save_game") && !playing)
                button->SetEnabled(false);
            if (id.EqualsIgnoreCase(u"resume_game") && bottom)
                button->SetEnabled(false);
        }
        if (!fpLayout->AddMember(buttons, true))
            delete buttons;
    }
}

void QZMainMenu::Enter()
{
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    BuildLayout();
    if (fpLayout != nullptr) {
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(fpLayout);
    }
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(1, LString());

    // Without options the theme plays at full volume, 1.0.
    const float volume = QZOptions::Get() != nullptr ? QZOptions::Get()->volume : 1.0f;
    // Exit leaves the player alone, so on the way back from the options the theme is still running
    // and does not start over. After StopMusic, as for the credits, the pointer is null and a new
    // stream is made.
    if (fpMusic == nullptr) {
        LISoundManager* sounds = LISoundManager::Get();
        fpMusic = sounds != nullptr ? sounds->CreateStream(LString(u"theme"), LString(u"//sounds/theme.ogg"))
                                    : nullptr;
        if (fpMusic != nullptr) {
            fpMusic->SetLoop(true);
            fpMusic->SetVolume(volume);
            fpMusic->Play();
        }
    } else {
        // Back from a screen that let the music play: a new volume applies.
        fpMusic->SetVolume(volume);
    }
}

// The buttons test IsEnabled in their mouse handlers, so this one switch on the parent group
// silences them all during a fade. Nothing here switches it on again, since the next Enter builds
// a new layout.
void QZMainMenu::Deactivate()
{
    if (fpLayout != nullptr)
        fpLayout->SetEnabled(false);
}

void QZMainMenu::Exit()
{
    if (fpLayout != nullptr) {
        // Enter gave the layout to the display manager, so it is taken off there before the
        // delete; otherwise the manager would be left with a pointer to freed memory.
        if (LDisplayManager* display = LDisplayManager::Get())
            display->RemoveMember(fpLayout);
        delete fpLayout;
        fpLayout = nullptr;
    }
}

// The null left behind is what tells the next Enter to create the stream anew. A second call does
// nothing, as deleting null has no effect.
void QZMainMenu::StopMusic()
{
    delete fpMusic;
    fpMusic = nullptr;
}

void QZMainMenu::SetSkillState()
{
    QZOptions* options = QZOptions::Get();
    LStateManager* states = LStateManager::Get();
    if (options == nullptr || states == nullptr)
        return;
    const char16_t* const names[] = {u"easy", u"medium", u"hard"};
    const int skill = options->GetSkill();
    // A skill outside 0 to 2 has no name and leaves the state as it was; 1, for example, writes
    // "medium".
    if (skill >= 0 && skill <= 2)
        states->SetState(LString(u"sta_currentskillsetting"), LString(u"string"), LString(names[skill]), true);
}

void QZMainMenu::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    // A click while the screens change is ignored: the menu may be leaving.
    if (screens == nullptr || screens->IsBusy())
        return;
    if (aButtonId.EqualsIgnoreCase(u"quit")) {
        LMouse* mouse = LMouse::Get();
        const LVector2 pointer = mouse != nullptr ? mouse->GetPosition() : LVector2();
        // Off the screen first, so every menu button sees the pointer leave.
        if (mouse != nullptr)
            mouse->MoveTo(LVector2(900.0f, 0.0f));
        if (QZMessageBox* box = QZMessageBox::Get())
            box->Show(LString(u"quit"), LString(u"Do you really want to quit?"), QZMessageBox::kYesNo, this);
        // The pointer goes back only once the box is up, so the player finds it where it was, now
        // over the box's screen and with no menu button lit behind it.
        if (mouse != nullptr) {
            mouse->MoveTo(pointer);
            mouse->Consume();
        }
        return;
    }
    if (aButtonId.EqualsIgnoreCase(u"options")) {
        // The music keeps playing: the options screen previews its volume.
        screens->PushFade(QZOptionsScreen::Get());
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
        return;
    }
    if (aButtonId.EqualsIgnoreCase(u"credits")) {
        // The credits play their own music; the event goes on to others.
        StopMusic();
        screens->PushFade(QZCreditsScreen::Get());
        return;
    }
    if (aButtonId.EqualsIgnoreCase(u"resume_game")) {
        // The choices are 0 for a new game, 1 for resume, 2 for load and 3 for save. AtBlack only
        // tells 0 from the rest.
        fLastChoice = 1;
        if (screens->FindScreen(this) == 0)
            return;
        StopMusic();
        // The skill may have been changed in the options since the game began, so it is written to
        // the state before the game under the menu goes on.
        SetSkillState();
        screens->LeaveFade(this);
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
    } else if (aButtonId.EqualsIgnoreCase(u"load_game")) {
        fLastChoice = 2;
        screens->PushFade(QZLoadScreen::Get());
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
    } else if (aButtonId.EqualsIgnoreCase(u"save_game")) {
        fLastChoice = 3;
        screens->PushFade(QZSaveScreen::Get());
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
    } else if (aButtonId.EqualsIgnoreCase(u"new_game")) {
        // Has to be set before the request: AtBlack ignores its tag and goes by this value, and
        // with anything but 0 it would just take the menu off the stack.
        fLastChoice = 0;
        screens->Ask(QZScreenRequest::Work(this, 0));
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
    }
}

void QZMainMenu::AtBlack(int)
{
    // A new game does not stop the music at the click, so the theme plays on through the fade and
    // ends here.
    StopMusic();
    if (fLastChoice != 0) {
        // The menu leaves (and exits) at once.
        if (QZScreenManager* screens = QZScreenManager::Get())
            screens->RemoveScreen(this);
        return;
    }
    // A new game leaves nothing of the old one on the stack: every screen
    // leaves (the menu, shown, exits at once) and the scene played is
    // unloaded before the game state is reset; the opening cut scene comes
    // alone.
    if (QZScreenManager* screens = QZScreenManager::Get())
        screens->Clear();
    if (QZSceneManager* scenes = QZSceneManager::Get())
        scenes->UnloadScene();
    StartNewGame();
}

// At black: the whole game state is reset and the opening cut scene plays;
// when it ends the player loads the precinct.
void QZMainMenu::StartNewGame()
{
    if (LGameClock* clock = LGameClock::Get()) {
        clock->Clear();
        for (int i = 1; i <= 4; ++i)
            clock->ResetTime(i);
        clock->SetCurrentClock(1);
    }
    if (LEventManager* events = LEventManager::Get())
        events->RemoveAllEvents();
    LStateManager* states = LStateManager::Get();
    // The old states go before the new ones are added below; cleared any later, the two fresh
    // entries would be lost with them.
    if (states != nullptr)
        states->RemoveAllStates();
    LIState* selected = LNEW LIState();
    const float zero = 0.0f;
    // The zero also keeps "save_game" disabled when BuildLayout next runs, because it asks for at
    // least 1.
    if (selected != nullptr)
        selected->Set(LString(u"sta_selectedcase"), LIState::TYPE_NUMBER, &zero);
    if (QZPDA* pda = QZPDA::Get()) {
        if (QZInventoryPanel* panel = pda->GetInventoryPanel())
            panel->Clear();
    }
    if (QZPhone* phone = QZPhone::Get())
        phone->Clear();
    // The new state has no owner until AddState accepts it, so it is deleted when there is no
    // manager or the manager refuses it.
    if (selected != nullptr && (states == nullptr || !states->AddState(selected, false, true)))
        delete selected;

    const char16_t* const names[] = {u"easy", u"medium", u"hard"};
    QZOptions* options = QZOptions::Get();
    // SetSkillState leaves the state untouched when it finds no valid skill, but here the old one
    // has just been removed and a new one is needed. Missing options count as 1, "medium"; a skill
    // outside 0 to 2 gives an empty text.
    const int skill = options != nullptr ? options->GetSkill() : 1;
    const LString skillText = skill >= 0 && skill <= 2 ? LString(names[skill]) : LString();
    LIState* skillState = LNEW LIState();
    // The tests run from left to right, so AddState is reached only with a filled state and an
    // existing manager. Whichever fails, the state is still unowned and is deleted.
    if (skillState != nullptr
        && (!skillState->Set(LString(u"sta_currentskillsetting"), LIState::TYPE_STRING, &skillText)
            || states == nullptr || !states->AddState(skillState, false, true)))
        delete skillState;

    if (QZCutScenePlayer* player = QZCutScenePlayer::Get()) {
        player->SetTarget(LString(u"precinct"), LString());
        player->PlayMovie(LString(u"000_all.bik"));
    }
}

void QZMainMenu::OnStateUpdated(LIState* apState)
{
    // Every updated state comes through here. The type is tested first because the value below is
    // read as a bool, which would be wrong for a number or a string.
    if (apState == nullptr || apState->GetType() != LIState::TYPE_BOOLEAN
        || !apState->GetId().EqualsIgnoreCase(u"sta_mainmenu_active"))
        return;
    // A change to false is ignored: this state leads into the menu, not out of it.
    if (!*static_cast<const bool*>(apState->GetValue()))
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    // Pushing the menu over itself would enter it twice.
    if (screens != nullptr && !screens->IsComing(this))
        screens->PushFade(this);
}

void QZMainMenu::OnMessageBox(const LString& aBoxId, int aResult)
{
    // Result 2 is the "yes" answer. Any other result, or the id of another box, leaves the game
    // running.
    if (!aBoxId.EqualsIgnoreCase(u"quit") || aResult != 2)
        return;
    StopMusic();
    if (LIPlatform* platform = LIPlatform::Get())
        platform->Quit();
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}

LString QZMainMenu::ToString() const
{
    return FormatDump("QZMainMenu", this);
}
