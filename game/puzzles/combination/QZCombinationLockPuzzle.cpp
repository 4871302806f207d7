#include "puzzles/combination/QZCombinationLockPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "QZScreenManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/combination/QZCombinationDisplay.h"
#include "puzzles/combination/QZKeypadButton.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"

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

QZCombinationLockPuzzle* sInstance = nullptr;

} // namespace

QZCombinationLockPuzzle* QZCombinationLockPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZCombinationLockPuzzle();
    if (sInstance == nullptr) {
        LASSERT_FAILURE(u"");
        return nullptr;
    }
    if (LStateManager* states = LStateManager::Get())
        sInstance->fOnStates = states->AddListener(sInstance, 0.0f);
    if (QZCleaner* cleaner = QZCleaner::Get())
        cleaner->AddInstance(sInstance);
    return sInstance;
}

QZCombinationLockPuzzle::QZCombinationLockPuzzle()
    : fpRoot(nullptr), fpDisplay(nullptr), fpSound(nullptr), fSolved(0), fOnStates(false)
{
}

QZCombinationLockPuzzle::~QZCombinationLockPuzzle()
{
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
    }
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpSound;
    fpSound = nullptr;
    fpDisplay = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZCombinationLockPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (QZPuzzle::ReadActivation(apState, LString(kActivationState), value) && value)
        QZPuzzle::Open(this);
}

void QZCombinationLockPuzzle::Enter()
{
    // Every opening starts unsolved: a flag left from an earlier game (or
    // an earlier solution) would turn the end of the opening line into the
    // door's cut scene.
    fSolved = 0;
    Create();
    QZPuzzle::HidePDAShowHand();
    if (!QZPuzzle::PlayFirstOpenLine(fpSound, this, LString(u"evt_combinationpuzzle_viewed"), LString(u"hi04_tn"),
                                     LString(u"2ls08_tn")))
        LASSERT_FAILURE(u"");
}

void QZCombinationLockPuzzle::Create()
{
    fpDisplay = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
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
                fpDisplay = nullptr;
                delete displayGroup;
            }
            displayGroup = nullptr;
        }
        delete display;
        delete displayGroup;
    }

    QZPuzzle::SwapTextureRoot(savedRoot);
    if (!QZPuzzle::AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    QZPuzzle::ShowRoot(fpRoot);
    delete layout;
}

void QZCombinationLockPuzzle::OnKey(const LString& aKey)
{
    if (aKey.EqualsIgnoreCase(u"enter")) {
        const LString entered = fpDisplay != nullptr ? fpDisplay->GetText() : LString();
        delete fpSound;
        fpSound = nullptr;
        LISoundManager* sounds = LISoundManager::Get();
        if (entered == LString(kCombination)) {
            fSolved = 1;
            // The back button stops reacting; the keys check nothing but
            // their own area, so enter may run the success path again.
            QZPuzzle::DisableRoot(fpRoot);
            if (LEventManager* events = LEventManager::Get())
                events->AddEvent(LString(kSolvedEvent), 0, true);
            if (sounds != nullptr)
                fpSound = sounds->CreateStream(LString(u"buzz"), LString(kLockSound));
            if (fpSound == nullptr) {
                // Without the lock sound the door opens at once.
                OnSoundDone(LString(u"buzz"));
                return;
            }
            fpSound->SetListener(this);
            fpSound->Play();
            return;
        }
        if (sounds != nullptr)
            fpSound = sounds->CreateStream(LString(u"buzz"), LString(kBuzz));
        if (fpSound != nullptr)
            fpSound->Play();
        if (fpDisplay != nullptr)
            fpDisplay->Clear();
        return;
    }
    if (fpDisplay == nullptr)
        return;
    if (aKey.EqualsIgnoreCase(u"clear"))
        fpDisplay->Clear();
    else
        fpDisplay->AddDigit(aKey);
}

void QZCombinationLockPuzzle::OnSoundDone(const LString&)
{
    if (!fSolved) {
        QZPuzzle::EndLine(fpSound);
        return;
    }
    // The keypad stays under the cut scene, which takes it down at black.
    QZPuzzle::StartCutScene(LString(u"case01/quellardsecretapt"), LString(u"vp_start"), LString(), false, nullptr,
                            LString(u"Secret_Apt_Door.bik"));
}

void QZCombinationLockPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

void QZCombinationLockPuzzle::Exit()
{
    fpDisplay = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    delete fpSound;
    fpSound = nullptr;
    QZPuzzle::RestoreCursorShowPDA();
}

LString QZCombinationLockPuzzle::ToString() const
{
    return FormatDump("QZCombinationLockPuzzle", this);
}
