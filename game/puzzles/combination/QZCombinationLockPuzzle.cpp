/*
 * Builds the keypad screen, collects keys in the display and tests them as text when "enter"
 * arrives. Key presses reach OnKey, which edits the display, sounds the buzz or accepts the
 * combination. On acceptance fSolved is set and the lock sound plays; its end calls OnSoundDone,
 * which then leads to the cut scene instead of ending a spoken line. fpDisplay points into the
 * tree under fpRoot, and fpVoice holds the stream for the lock sound or the buzz.
 */
#include "puzzles/combination/QZCombinationLockPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/combination/QZCombinationDisplay.h"
#include "puzzles/combination/QZKeypadButton.h"
#include "stdlib/LLog.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_keypadpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/keypad";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/keypad/keypad_layout.txt";
// The door's combination: a puzzle answer, compared as text.
constexpr const char16_t* kCombination = u"5180956";
constexpr const char16_t* kSolvedEvent = u"evt_1cs10_solved";
constexpr const char16_t* kLockSound = u"//dataroot/sounds/entry.mp2";
constexpr const char16_t* kBuzz = u"//dataroot/sounds/buzz.mp2";
constexpr float kGroupZ = 10.0f;

} // namespace

QZCombinationLockPuzzle* QZCombinationLockPuzzle::Get()
{
    return Single<QZCombinationLockPuzzle>(__FILE__, __LINE__);
}

QZCombinationLockPuzzle::QZCombinationLockPuzzle()
    : QZPuzzle("QZCombinationLockPuzzle", kActivationState), fpDisplay(nullptr), fSolved(0)
{
}

void QZCombinationLockPuzzle::OnStateUpdated(LIState* apState)
{
    OnActivation(apState, false);
}

void QZCombinationLockPuzzle::EnterPuzzle()
{
    // Every opening starts unsolved: a flag left from an earlier game (or
    // an earlier solution) would turn the end of the opening line into the
    // door's cut scene.
    fSolved = 0;
    Create();
    HidePDAShowHand();
    if (!PlayFirstOpenLine(LString(u"evt_combinationpuzzle_viewed"), LString(u"hi04_tn"), LString(u"2ls08_tn")))
        LASSERT_FAILURE(u"");
}

void QZCombinationLockPuzzle::Create()
{
    // The display is part of the tree about to be deleted, so the pointer is dropped first, and
    // OnKey finds null until a new display is in place.
    fpDisplay = nullptr;
    DeleteRoot(fpRoot);
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr) {
        fpRoot->SetId(LString(u"kaypad_layout"));
        LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
        LDisplayGroup* group = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
        if (group != nullptr && !fpRoot->AddMember(group, true))
            delete group;

        LDisplayGroup* keys = LNEW LDisplayGroup();
        if (keys != nullptr) {
            keys->SetId(LString(u"keypad_buttons"));
            keys->SetRelativeZ(kGroupZ);
            LPropertyList* entries =
                layout != nullptr ? layout->GetList(LString(u"groups.g03-buttons.buttons")) : nullptr;
            const int count = entries != nullptr ? entries->GetCount() : 0;
            for (int i = 0; i < count; ++i) {
                QZKeypadButton* key = LNEW QZKeypadButton();
                if (key == nullptr)
                    continue;
                // An incomplete key is dropped; the keypad works without it.
                if (!key->Create(entries->GetListAt(i), this) || !keys->AddMember(key, true))
                    delete key;
            }
            if (!fpRoot->AddMember(keys, true))
                delete keys;
        }

        LDisplayGroup* displayGroup = LNEW LDisplayGroup();
        QZCombinationDisplay* display = LNEW QZCombinationDisplay();
        // Both objects are needed. If only one was allocated, the block is skipped and the deletes
        // at the end free that one. Inside the block the locals are set to null once handed over
        // or deleted, so the same deletes then do nothing.
        if (displayGroup != nullptr && display != nullptr) {
            displayGroup->SetId(LString(u"combination_display_group"));
            displayGroup->SetRelativeZ(kGroupZ);
            display->SetId(LString(u"combination_display"));
            display->Create(layout != nullptr ? layout->GetList(LString(u"groups.g04-display.sprites")) : nullptr);
            if (displayGroup->AddMember(display, true))
                fpDisplay = display;
            else
                delete display;
            display = nullptr;
            if (!fpRoot->AddMember(displayGroup, true)) {
                // The display sits inside the refused group, so fpDisplay must not keep pointing
                // there once the group is deleted.
                fpDisplay = nullptr;
                delete displayGroup;
            }
            displayGroup = nullptr;
        }
        delete display;
        delete displayGroup;
    }

    SwapTextureRoot(savedRoot);
    if (!AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    ShowRoot(fpRoot);
    delete layout;
}

void QZCombinationLockPuzzle::OnKey(const LString& aKey)
{
    if (!TakesKeys())
        return;
    if (aKey.EqualsIgnoreCase(u"enter")) {
        const LString entered = fpDisplay != nullptr ? fpDisplay->GetText() : LString();
        // The stream held so far is freed before a new one takes its place, so pressing enter
        // again during the buzz starts it afresh.
        delete fpVoice;
        fpVoice = nullptr;
        LISoundManager* sounds = LISoundManager::Get();
        // The match must be complete: the first six digits alone fail. The display drops an eighth
        // key, so the seven right digits followed by another key still match.
        if (entered == LString(kCombination)) {
            // The back button and the keys stop reacting: the door opens
            // once, at the end of the lock sound.
            fSolved = 1;
            DisableRoot(fpRoot);
            RaiseEvent(LString(kSolvedEvent));
            if (sounds != nullptr)
                fpVoice = sounds->CreateStream(LString(u"buzz"), LString(kLockSound));
            if (fpVoice == nullptr) {
                // Without the lock sound the door opens at once.
                OnSoundDone(LString(u"buzz"));
                return;
            }
            // The listener is set before Play so that the end of the sound reaches OnSoundDone;
            // the buzz below gets none, as nothing waits for its end.
            fpVoice->SetListener(this);
            fpVoice->Play();
            return;
        }
        if (sounds != nullptr)
            fpVoice = sounds->CreateStream(LString(u"buzz"), LString(kBuzz));
        if (fpVoice != nullptr)
            fpVoice->Play();
        // A wrong entry is wiped whether or not the buzz could be created, so the next try starts
        // from an empty display.
        if (fpDisplay != nullptr)
            fpDisplay->Clear();
        return;
    }
    if (fpDisplay == nullptr)
        return;
    // "clear" in upper or lower case empties the display; other key texts are appended as they
    // are, so one that is not a digit takes up a position too.
    if (aKey.EqualsIgnoreCase(u"clear"))
        fpDisplay->Clear();
    else
        fpDisplay->AddDigit(aKey);
}

void QZCombinationLockPuzzle::OnSoundDone(const LString&)
{
    // While unsolved, the sound that ended is a spoken line, so only EndLine is due and the keypad
    // stays open.
    if (!fSolved) {
        EndLine();
        return;
    }
    ShowSolutionWhenIdle();
}

void QZCombinationLockPuzzle::ShowSolution()
{
    // The keypad stays under the cut scene, which takes it down at black.
    StartCutScene(LString(u"case01/quellardsecretapt"), LString(u"vp_start"), LString(), false,
                  LString(u"Secret_Apt_Door.bik"));
}

void QZCombinationLockPuzzle::ExitPuzzle()
{
    fpDisplay = nullptr;
    DeleteRoot(fpRoot);
    // The lock sound has this puzzle as its listener, so the stream is not kept once the screen is
    // gone.
    delete fpVoice;
    fpVoice = nullptr;
    RestoreCursorShowPDA();
}
