#include "puzzles/slidebox/QZSlideBoxPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "QZScreenManager.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_slideboxpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/sliderbox";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/sliderbox/lockbox_puzzle_layout.txt";

QZSlideBoxPuzzle* sInstance = nullptr;

} // namespace

QZSlideBoxPuzzle* QZSlideBoxPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZSlideBoxPuzzle();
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

QZSlideBoxPuzzle::QZSlideBoxPuzzle() : fpRoot(nullptr), fBars(4, 4), fpSound(nullptr), fOnStates(false) {}

QZSlideBoxPuzzle::~QZSlideBoxPuzzle()
{
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::GetExisting())
            states->RemoveListener(this);
    }
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpSound;
    fpSound = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    DeleteBars();
}

QZSliderPiece* QZSlideBoxPuzzle::GetBar(int aIndex) const
{
    return aIndex >= 0 && aIndex < fBars.GetCount() ? static_cast<QZSliderPiece*>(fBars[aIndex]) : nullptr;
}

// The bars' groups go with the root group; the bars only leave the frames.
void QZSlideBoxPuzzle::DeleteBars()
{
    for (int i = 0; i < fBars.GetCount(); ++i)
        delete GetBar(i);
    fBars.Clear();
}

void QZSlideBoxPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (QZPuzzle::ReadActivation(apState, LString(kActivationState), value) && value)
        QZPuzzle::Open(this);
}

void QZSlideBoxPuzzle::Enter()
{
    delete fpSound;
    fpSound = nullptr;
    Create();
    QZPuzzle::HidePDAShowHand();
    if (!QZPuzzle::PlayFirstOpenLine(fpSound, this, LString(u"evt_slideboxpuzzle_initvo"), LString(u"hi07_tn"),
                                     LString(u"2st14_tn")))
        LASSERT_FAILURE(u"");
}

void QZSlideBoxPuzzle::Create()
{
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    DeleteBars();
    QZPuzzle::DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || fpRoot == nullptr) {
        // Nothing can be built without the layout and the root.
        LASSERT_FAILURE(u"Failed to load sliderbox layout");
        delete layout;
        QZPuzzle::DeleteRoot(fpRoot);
        QZPuzzle::SwapTextureRoot(savedRoot);
        return;
    }
    fpRoot->SetId(LString(u"sliderbox_puzzle_layout"));
    layout->LoadFromFile(LString(kLayoutFile), true);

    LDisplayGroup* background = LLayoutBuilder::BuildGroup(layout->GetList(LString(u"groups.g01-background")), true);
    if (background != nullptr && !fpRoot->AddMember(background, true))
        delete background;

    LPropertyList* pieces = layout->GetList(LString(u"groups.g03-pieces"));
    for (int i = 0; pieces != nullptr && i < pieces->GetCount(); ++i) {
        QZSliderPiece* bar = LNEW QZSliderPiece();
        if (bar == nullptr)
            continue;
        if (bar->Create(pieces->GetListAt(i), this, fpRoot))
            fBars.Add(bar);
        else
            delete bar;
    }

    QZPuzzle::SwapTextureRoot(savedRoot);
    if (!QZPuzzle::AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    delete layout;
    QZPuzzle::ShowRoot(fpRoot);
}

bool QZSlideBoxPuzzle::IsSolved() const
{
    for (int i = 0; i < fBars.GetCount(); ++i)
        if (!GetBar(i)->IsAtSolvedStop())
            return false;
    return true;
}

void QZSlideBoxPuzzle::SetButtonsEnabled(bool aEnabled)
{
    for (int i = 0; i < fBars.GetCount(); ++i)
        GetBar(i)->SetButtonsEnabled(aEnabled);
}

void QZSlideBoxPuzzle::StartSlide()
{
    delete fpSound;
    fpSound = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    fpSound = sounds != nullptr ? sounds->CreateStream(LString(u"slide"), LString(u"//sounds/slide.wav")) : nullptr;
    if (fpSound != nullptr) {
        if (QZOptions* options = QZOptions::Get())
            fpSound->SetVolume(options->volume);
        fpSound->Play();
    }
    SetButtonsEnabled(false);
}

void QZSlideBoxPuzzle::EndSlide()
{
    if (!IsSolved()) {
        SetButtonsEnabled(true);
        return;
    }
    Report(LString(u"Puzzle solved!"));
    // Exit deletes the bar that called: nothing of it is touched after this.
    QZPuzzle::LeaveForCutScene(this, LString(u"case01/dollansapt"), LString(u"vp_bedroom"),
                               LString(u"sta_cu_1fd03_visible"), LString(u"LockBox_Open.bik"));
}

void QZSlideBoxPuzzle::Exit()
{
    delete fpSound;
    fpSound = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    DeleteBars();
    QZPuzzle::RestoreCursorShowPDA();
}

void QZSlideBoxPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

void QZSlideBoxPuzzle::OnSoundDone(const LString&)
{
    QZPuzzle::EndLine(fpSound);
}

LString QZSlideBoxPuzzle::ToString() const
{
    return FormatDump("QZSlideBoxPuzzle", this);
}
