/*
 * Runs the bat screen from opening to closing: it builds the display tree from the layout file,
 * scatters the fragments at random places and lets the mouse drag them. The display root owns the
 * fragments, while fPieces and fpHeld merely point at them, so both are reset whenever the root
 * goes. A press picks a fragment through TryGrab, moves go to the held fragment, and a release
 * drops it and runs IsSolved. Once that succeeds, fSolved makes the next OnSoundDone close the
 * screen.
 */
#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZScatterStack.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/baseballbat/QZBaseballPiece.h"
#include "stdlib/LLog.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_baseballbatpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/baseball_bat";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/baseball_bat/bat_puzzle_layout.txt";
constexpr const char16_t* kRootId = u"baseballbat_layout";
constexpr const char16_t* kLineEvent = u"evt_baseballbatpuzzle_initvo";
constexpr const char16_t* kSolvedEvent = u"evt_baseballbatpuzzle_solved";
constexpr const char16_t* kItem = u"3wh02";
constexpr const char16_t* kSoundId = u"puzzleVO";
constexpr int kLeftButton = 1;
// The fragments "piece1" to "piece7" make the bat; others are decoration.
constexpr int kLastBatPiece = 7;

} // namespace

QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    return Single<QZBaseballBatPuzzle>(__FILE__, __LINE__);
}

QZBaseballBatPuzzle::QZBaseballBatPuzzle()
    : QZPuzzle("QZBaseballBatPuzzle", kActivationState), fPieces(8, 8), fpHeld(nullptr), fSolved(0)
{
    // Every run of the program scatters the fragments differently.
    srand(unsigned(time(nullptr)));
}

QZBaseballBatPuzzle::~QZBaseballBatPuzzle()
{
    fPieces.Clear();
}

QZBaseballPiece* QZBaseballBatPuzzle::GetPiece(int aIndex) const
{
    return aIndex >= 0 && aIndex < fPieces.GetCount() ? static_cast<QZBaseballPiece*>(fPieces[aIndex]) : nullptr;
}

QZBaseballPiece* QZBaseballBatPuzzle::FindPiece(int aNumber) const
{
    // The number becomes part of the id, so 3 looks up "piece3". The dynamic cast turns a member
    // of another type, or no member, into null.
    LIDisplayObject* found = fpRoot != nullptr ? fpRoot->GetMember(LString(u"piece") + aNumber) : nullptr;
    return dynamic_cast<QZBaseballPiece*>(found);
}

void QZBaseballBatPuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
    ListenToMouse(this, true);
    // The first opening of a game: the hint on skill 0, nothing otherwise.
    if (!IsEventSet(LString(kLineEvent))) {
        // The event is raised before the skill is tested, so a first opening on a harder skill
        // uses up the hint as well.
        RaiseEvent(LString(kLineEvent));
        if (IsEasy())
            PlayLine(LString(u"hi13_tn"), LString(kSoundId));
    }
}

void QZBaseballBatPuzzle::Create()
{
    fSolved = 0;
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    // These pointers lead to fragments the old root owns, so they are dropped before the root is
    // deleted.
    fpHeld = nullptr;
    fPieces.Clear();
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr) {
        fpRoot->SetId(LString(kRootId));
        LPropertyList* background = layout != nullptr ? layout->GetList(LString(u"groups.g01-background")) : nullptr;
        LDisplayGroup* group = background != nullptr ? LLayoutBuilder::BuildGroup(background, true) : nullptr;
        if (group != nullptr && !fpRoot->AddMember(group, true))
            delete group;
    }

    LPropertyList* entries = layout != nullptr ? layout->GetList(LString(u"groups.g03-pieces")) : nullptr;
    const int count = entries != nullptr ? entries->GetCount() : 0;
    for (int i = 0; fpRoot != nullptr && i < count; ++i) {
        QZBaseballPiece* piece = LNEW QZBaseballPiece();
        if (piece == nullptr)
            continue;
        piece->Create(entries->GetListAt(i));
        piece->SetRelativeZ(QZScatterStack::StackZ(i));
        // The draws keep their order: y, then x.
        const float y = float(rand() % 400 + 50);
        const float x = float(rand() % 500 + 50);
        // rand() % 400 + 50 gives 50 to 449 for y, and rand() % 500 + 50 gives 50 to 549 for x; a
        // draw of 730 becomes 330 + 50 = 380 for y.
        piece->SetPosition(x, y);
        if (!fpRoot->AddMember(piece, true)) {
            delete piece;
            continue;
        }
        fPieces.Add(piece);
    }

    SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr)
        AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot);
    delete layout;
    ShowRoot(fpRoot);
}

void QZBaseballBatPuzzle::ExitPuzzle()
{
    // Mouse events stop first, since OnMouseMove follows fpHeld into the tree that is deleted
    // next.
    ListenToMouse(this, false);
    fpHeld = nullptr;
    DeleteRoot(fpRoot);
    fPieces.Clear();
    RestoreCursorShowPDA();
}

void QZBaseballBatPuzzle::OnButtonDown(int aButton)
{
    LMouse* mouse = LMouse::Get();
    if (aButton != kLeftButton || mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    // TryGrab serves as the hit test and also stores the grab offset, so the fragment that accepts
    // the pointer is ready for MoveTo at once.
    QZBaseballPiece* picked = QZScatterStack::Pick<QZBaseballPiece>(
        fPieces, [&pointer](QZBaseballPiece* piece) { return piece->TryGrab(pointer); });
    if (picked != nullptr)
        fpHeld = picked;
}

void QZBaseballBatPuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fpHeld != nullptr)
        fpHeld->MoveTo(aPosition);
}

void QZBaseballBatPuzzle::OnButtonUp(int)
{
    fpHeld = nullptr;
    IsSolved();
}

// More than a query: success raises the event, hands out the item and starts the closing comment,
// so each successful call does all of that again. Positions are measured from piece1, which lets
// the whole bat lie anywhere on the table.
bool QZBaseballBatPuzzle::IsSolved()
{
    QZBaseballPiece* first = FindPiece(1);
    if (first == nullptr)
        return false;
    const int orientation = first->GetOrientation();
    const LVector2 origin = first->GetGlobalPosition();
    for (int n = 2; n <= kLastBatPiece; ++n) {
        // A missing fragment cannot lie in its place.
        QZBaseballPiece* piece = FindPiece(n);
        if (piece == nullptr || piece->GetOrientation() != orientation || !piece->IsAtSolvedPosition(origin))
            return false;
        // A negative number or an absent fragment sets no stacking condition. Otherwise only a
        // strictly higher z underneath fails: with the lower fragment at 5, this one passes at 5
        // or 6 and fails at 4.
        const int over = piece->GetOverPiece();
        QZBaseballPiece* under = over >= 0 ? FindPiece(over) : nullptr;
        if (under != nullptr && under->GetRelativeZ() > piece->GetRelativeZ())
            return false;
    }

    // Set before the comment starts, because OnSoundDone reads it to tell this line from the
    // opening hint.
    fSolved = 1;
    RaiseEvent(LString(kSolvedEvent));
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    AddInventoryItem(LString(kItem));
    ListenToMouse(this, false);
    PlayLine(LString(u"3wh02_tn"), LString(kSoundId));
    return true;
}

void QZBaseballBatPuzzle::OnSoundDone(const LString&)
{
    EndLine();
    if (fSolved)
        CloseIfTop();
}
