/*
 * Runs a puzzle of sliding bars, in which the bars report their movements back to the screen. A
 * bar calls StartSlide when it sets off, which locks the arrows of every bar, and EndSlide when it
 * arrives, which either unlocks them or starts the solution. The bars are deleted through fBars,
 * while the display groups they show belong to the root group. The one sound player held is shared
 * by the spoken hint and the slide sound, so starting either one deletes what was there.
 */
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Sound/LISoundManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/slidebox/QZSliderPiece.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_slideboxpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/sliderbox";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/sliderbox/lockbox_puzzle_layout.txt";

} // namespace

QZSlideBoxPuzzle* QZSlideBoxPuzzle::Get()
{
    return Single<QZSlideBoxPuzzle>(__FILE__, __LINE__);
}

QZSlideBoxPuzzle::QZSlideBoxPuzzle() : QZPuzzle("QZSlideBoxPuzzle", kActivationState), fBars(4, 4) {}

// After ExitPuzzle the list is already empty and this does nothing; it matters when the puzzle is
// destroyed while still built.
QZSlideBoxPuzzle::~QZSlideBoxPuzzle()
{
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
    OnActivation(apState, false);
}

void QZSlideBoxPuzzle::EnterPuzzle()
{
    // A sound left from before is deleted first, so the hint starts with no player held.
    delete fpVoice;
    fpVoice = nullptr;
    Create();
    HidePDAShowHand();
    if (!PlayFirstOpenLine(LString(u"evt_slideboxpuzzle_initvo"), LString(u"hi07_tn"), LString(u"2st14_tn")))
        LASSERT_FAILURE(u"");
}

void QZSlideBoxPuzzle::Create()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    // Create may run on a screen that is already built, so the old bars and root go before new
    // ones are made.
    DeleteBars();
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    LPropertyList* layout = LNEW LPropertyList();
    if (layout == nullptr || fpRoot == nullptr) {
        // Nothing can be built without the layout and the root.
        LASSERT_FAILURE(u"Failed to load sliderbox layout");
        // Either allocation may have succeeded, so both are released, and the texture root is put
        // back as on the normal path.
        delete layout;
        DeleteRoot(fpRoot);
        SwapTextureRoot(savedRoot);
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
        // The bar gets the puzzle to report its slides to and the root to show itself in. Only a
        // bar whose Create succeeds is kept, so the other methods can use the list without null
        // checks.
        if (bar->Create(pieces->GetListAt(i), this, fpRoot))
            fBars.Add(bar);
        else
            delete bar;
    }

    // The folder's texture root is needed only for the background and the bars; the back button is
    // built under the caller's root.
    SwapTextureRoot(savedRoot);
    if (!AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    delete layout;
    ShowRoot(fpRoot);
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
    delete fpVoice;
    fpVoice = nullptr;
    LISoundManager* sounds = LISoundManager::Get();
    // The slide does not depend on its sound: without a manager or a stream the bar moves silently
    // and the arrows are still locked.
    fpVoice = sounds != nullptr ? sounds->CreateStream(LString(u"slide"), LString(u"//sounds/slide.wav")) : nullptr;
    if (fpVoice != nullptr) {
        if (QZOptions* options = QZOptions::Get())
            fpVoice->SetVolume(options->volume);
        fpVoice->Play();
    }
    // With the arrows locked no second bar can be set off by a click, so EndSlide judges the bars
    // at rest.
    SetButtonsEnabled(false);
}

// When solved, this call can lead through ShowSolution to ExitPuzzle, which deletes every bar, so
// it has to be the last thing the calling bar does.
void QZSlideBoxPuzzle::EndSlide()
{
    if (!IsSolved()) {
        SetButtonsEnabled(true);
        return;
    }
    // The arrows stay off: the box opens as soon as it is shown.
    ShowSolutionWhenIdle();
}

void QZSlideBoxPuzzle::ShowSolution()
{
    Report(LString(u"Puzzle solved!"));
    // Exit deletes the bar that called: nothing of it is touched after this.
    LeaveForCutScene(LString(u"case01/dollansapt"), LString(u"vp_bedroom"), LString(u"sta_cu_1fd03_visible"),
                     true, LString(u"LockBox_Open.bik"));
}

void QZSlideBoxPuzzle::ExitPuzzle()
{
    // The player is deleted here so that a hint or slide sound still held does not outlive the
    // screen.
    delete fpVoice;
    fpVoice = nullptr;
    DeleteRoot(fpRoot);
    DeleteBars();
    RestoreCursorShowPDA();
}
