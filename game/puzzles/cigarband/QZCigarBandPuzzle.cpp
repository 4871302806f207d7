/*
 * Builds the band screen, drags bands with the mouse and compares their arrangement with the
 * layout. Create loads the layout into fpLayout and keeps it while the screen is open, because
 * CheckSolution reads the "solution" list from it. A press sets fpHeld, moves drag that band, and
 * the release that ends a drag runs CheckSolution. fBands, fpHeld and the display root refer to
 * the same bands, so Create and ExitPuzzle reset them together.
 */
#include "puzzles/cigarband/QZCigarBandPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZScatterStack.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/cigarband/QZCigarBandPiece.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

constexpr const char16_t* kActivationState = u"sta_cigarbandpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/cigar_bands";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/cigar_bands/puzzle_cigarband_layout.txt";
constexpr const char16_t* kSolvedEvent = u"evt_cigarbands_solved";
constexpr const char16_t* kItem = u"1cn05";
constexpr int kLeftButton = 1;
// The layout's first two "groups" entries are the background and the back
// button; the bands follow. The easy skill builds the entries 2 to 6 only.
constexpr int kFirstBand = 2;
constexpr int kEasyEnd = 7;
constexpr float kTolerance = 20.0f;
// Bands "piece6" to "piece19" are no part of the arrangement.
constexpr int kFirstSpareBand = 6;
constexpr int kLastSpareBand = 19;

} // namespace

QZCigarBandPuzzle* QZCigarBandPuzzle::Get()
{
    return Single<QZCigarBandPuzzle>(__FILE__, __LINE__);
}

QZCigarBandPuzzle::QZCigarBandPuzzle()
    : QZPuzzle("QZCigarBandPuzzle", kActivationState), fBands(8, 8), fpHeld(nullptr), fpLayout(nullptr), fSolved(0)
{
}

QZCigarBandPuzzle::~QZCigarBandPuzzle()
{
    DeleteBands();
    delete fpLayout;
    fpLayout = nullptr;
}

QZCigarBandPiece* QZCigarBandPuzzle::GetBand(int aIndex) const
{
    return aIndex >= 0 && aIndex < fBands.GetCount() ? static_cast<QZCigarBandPiece*>(fBands[aIndex]) : nullptr;
}

void QZCigarBandPuzzle::DeleteBands()
{
    // fpHeld points at one of the bands deleted below, so it is cleared first.
    fpHeld = nullptr;
    for (int i = 0; i < fBands.GetCount(); ++i)
        delete static_cast<QZCigarBandPiece*>(fBands[i]);
    fBands.Clear();
}

void QZCigarBandPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!ReadActivation(apState, value))
        return;
    if (value) {
        OpenWithFade();
        return;
    }
    // Closed only while it is the top screen: a closed or covered puzzle
    // must not run Exit again nor take the screen on top away.
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens == nullptr || screens->GetComingTop() != this)
        return;
    screens->LeaveFade(this);
}

void QZCigarBandPuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
}

void QZCigarBandPuzzle::Create()
{
    // The puzzle's folder is the texture root only while the background and the bands are built.
    // savedRoot must be put back afterwards, so an early return in between would leave the wrong
    // root in force.
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    delete fpLayout;
    fpLayout = LNEW LPropertyList();
    if (fpLayout != nullptr)
        fpLayout->LoadFromFile(LString(kLayoutFile), true);

    DeleteBands();
    DeleteRoot(fpRoot);
    LPropertyList* background = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups.g01-background")) : nullptr;
    // The background group serves as the root itself, so without it the loop below builds no bands
    // and no back button is added.
    fpRoot = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
    if (fpRoot == nullptr)
        LASSERT_FAILURE(u"");

    LPropertyList* groups = fpLayout != nullptr ? fpLayout->GetList(LString(u"groups")) : nullptr;
    int end = groups != nullptr ? groups->GetCount() : 0;
    // A short layout ends the easy bands early: only entries that exist are built.
    if (IsEasy() && end > kEasyEnd)
        end = kEasyEnd;
    // On the easy skill a layout of 21 groups gives end = 7 and five bands, entries 2 to 6; one of
    // 5 groups keeps end = 5 and gives three.
    for (int i = kFirstBand; fpRoot != nullptr && i < end; ++i) {
        LPropertyList* entry = groups->GetListAt(i);
        QZCigarBandPiece* band = LNEW QZCigarBandPiece();
        if (band == nullptr)
            continue;
        band->Create(entry);
        // Replaces the z that Create read from the entry: entry 2 gets StackZ(0), entry 3 gets
        // StackZ(1), and so on.
        band->SetRelativeZ(QZScatterStack::StackZ(i - kFirstBand));
        if (!fpRoot->AddMember(band, true)) {
            delete band;
            continue;
        }
        fBands.Add(band);
    }

    SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr) {
        AddBackButton(fpLayout, LString(u"groups.g02-backbutton"), this, fpRoot);
        ShowRoot(fpRoot);
    }
    if (!ListenToMouse(this, true))
        LASSERT_FAILURE(u"");

    fSolved = 0;
    if (!PlayFirstOpenLine(LString(u"evt_cigarbandpuzzle_initvo"), LString(u"hi02_tn"), LString(u"1cn05_tn")))
        LASSERT_FAILURE(u"");
}

void QZCigarBandPuzzle::ExitPuzzle()
{
    ListenToMouse(this, false);
    DeleteBands();
    DeleteRoot(fpRoot);
    // The null set here lets the destructor and the next Create delete the pointer again without
    // effect.
    delete fpLayout;
    fpLayout = nullptr;
    RestoreCursorShowPDA();
}

void QZCigarBandPuzzle::OnButtonDown(int aButton)
{
    if (aButton != kLeftButton)
        return;
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    QZCigarBandPiece* picked = QZScatterStack::Pick<QZCigarBandPiece>(
        fBands, [&pointer](QZCigarBandPiece* band) { return band->HitTest(pointer.x, pointer.y); });
    if (picked != nullptr)
        fpHeld = picked;
}

void QZCigarBandPuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fpHeld != nullptr)
        fpHeld->Drag(aPosition);
}

void QZCigarBandPuzzle::OnButtonUp(int)
{
    // A release without a drag has moved no band, so nothing is tested. The button is not looked
    // at: releasing either one ends the drag.
    if (fpHeld == nullptr)
        return;
    CheckSolution();
    fpHeld = nullptr;
}

void QZCigarBandPuzzle::CheckSolution()
{
    LPropertyList* solution = fpLayout != nullptr ? fpLayout->GetList(LString(u"solution")) : nullptr;
    LVector2 reference(-1.0f, -1.0f);
    const int count = solution != nullptr ? solution->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const LString id = solution->GetKey(i);
        LIDisplayObject* band = fpRoot != nullptr ? fpRoot->GetMember(id) : nullptr;
        // An id with no band on the screen is passed over, so bands left out on the easy skill do
        // not block the solution.
        if (band == nullptr)
            continue;
        const LVector2 at = band->GetGlobalPosition();
        // The first entry sets the point that the others are measured from; its own offset is not
        // read.
        if (i == 0) {
            reference = at;
            continue;
        }
        bool found = false;
        const LVectorFloat offset = solution->GetVectorFloat(id, &found);
        // Missing offset values count as 0. With the reference at (300, 250) and an offset of (60,
        // -5), a band at (372, 238) gives dx = 12 and dy = -7 and passes, while x = 381 gives dx =
        // 21 and ends the test unsolved.
        const float dx = at.x - reference.x - (offset.GetCount() > 0 ? offset[0] : 0.0f);
        const float dy = at.y - reference.y - (offset.GetCount() > 1 ? offset[1] : 0.0f);
        if (std::fabs(dx) > kTolerance || std::fabs(dy) > kTolerance)
            return;
    }

    fSolved = 1;
    // With the mouse listener gone no further drag can start, so the solved arrangement stays as
    // it is and the rewards below are given once per opening.
    ListenToMouse(this, false);
    RaiseEvent(LString(kSolvedEvent));
    AddInventoryItem(LString(kItem));
    for (int n = kFirstSpareBand; fpRoot != nullptr && n <= kLastSpareBand; ++n) {
        LIDisplayObject* spare = fpRoot->GetMember(LString(u"piece") + n);
        if (spare != nullptr)
            spare->SetVisible(false);
    }
    if (!PlayLine(LString(u"1cn05a_tn"), LString(u"solvedAudio")))
        LASSERT_FAILURE(u"");
}
