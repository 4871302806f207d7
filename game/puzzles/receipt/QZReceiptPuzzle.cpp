/*
 * Collects three inventory pieces on one screen and closes it after a spoken comment. What is in
 * place is kept in events, not in members: a click here or an earlier use in the scene leads to
 * them, and PiecesAdded counts them. IsSolved runs after activation and after each click, and with
 * all three it asks for ShowSolution through ShowSolutionWhenIdle. The comment started there ends
 * in OnSoundDone, which closes the screen.
 */
#include "puzzles/receipt/QZReceiptPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZPuzzle.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"

namespace {

constexpr const char16_t* kActivationState = u"sta_receiptpuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/receipt";
constexpr const char16_t* kLayoutFile = u"//dataroot/textures/puzzles/receipt/receipt_layout.txt";
constexpr const char16_t* kOwner = u"receipt";
constexpr const char16_t* kHintId = u"hint";
constexpr int kTargetCursor = 4;
constexpr int kNoCursor = 0;

// A piece: the item that carries it, the event that records it in the
// puzzle, the event of its use on the scene's lamp and its two sprites.
struct Piece {
    const char16_t* item;
    const char16_t* added;
    const char16_t* used;
    const char16_t* sprites[2];
};
constexpr Piece kPieces[] = {
    {u"3tc07", u"evt_receiptpuzzle_piece1_added", u"evt_used_3tc07_hs_lamptarget", {u"1a", u"1b"}},
    {u"3tc08", u"evt_receiptpuzzle_piece2_added", u"evt_used_3tc08_hs_lamptarget", {u"2a", u"2b"}},
    {u"3tc09", u"evt_receiptpuzzle_piece3_added", u"evt_used_3tc09_hs_lamptarget", {u"3a", u"3b"}},
};

// Counts by event, so a piece whose event is raised twice still counts once.
int PiecesAdded()
{
    int count = 0;
    for (const Piece& piece : kPieces)
        count += QZPuzzle::IsEventSet(LString(piece.added)) ? 1 : 0;
    return count;
}

} // namespace

QZReceiptPuzzle* QZReceiptPuzzle::Get()
{
    return Single<QZReceiptPuzzle>(__FILE__, __LINE__);
}

QZReceiptPuzzle::QZReceiptPuzzle() : QZPuzzle("QZReceiptPuzzle", kActivationState) {}

void QZReceiptPuzzle::OnStateUpdated(LIState* apState)
{
    if (!OnActivation(apState, true))
        return;
    // Pieces used on the lamp in the scene count as added.
    for (const Piece& piece : kPieces)
        if (IsEventSet(LString(piece.used)))
            RaiseEvent(LString(piece.added));
    // With all three used on the lamp beforehand, activation alone leads to the solution, without
    // a click on the receipt.
    IsSolved();
}

void QZReceiptPuzzle::EnterPuzzle()
{
    Create();
    if (QZMultiCursor* radial = QZMultiCursor::Get())
        radial->Close(true);
    if (!ListenToMouse(this, true))
        LASSERT_FAILURE(u"");
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kTargetCursor, LString(kOwner));
}

void QZReceiptPuzzle::Create()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"receiptpuzzle_layout"));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    if (fpRoot != nullptr && layout != nullptr) {
        if (LPropertyList* entry = layout->GetList(LString(u"puzzle.background"))) {
            LSprite* background = LLayoutBuilder::BuildSprite(entry);
            if (background != nullptr && !fpRoot->AddMember(background, true))
                delete background;
        }
        LLayoutBuilder::BuildSprites(layout->GetList(LString(u"puzzle.sprites")), fpRoot);
    }

    SwapTextureRoot(savedRoot);
    AddBackButton(layout, LString(u"backbutton"), this, fpRoot);
    ShowRoot(fpRoot);
    // The pieces come from the inventory: its bar stays on screen.
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    // AddBackButton still takes the layout, so it is deleted only afterwards.
    delete layout;

    // The hint plays with exactly one piece in place, not with none, two or three. PlayLine is
    // tried last, so the assertion fires only for a hint that was due and could not play.
    if (PiecesAdded() == 1 && IsEasy() && !PlayLine(LString(u"hi15_tn"), LString(kHintId)))
        LASSERT_FAILURE(u"");
}

void QZReceiptPuzzle::ExitPuzzle()
{
    // Mouse input stops before the root goes, as the handler for clicks works on its members.
    ListenToMouse(this, false);
    DeleteRoot(fpRoot);
    RestoreCursorShowPDA();
}

void QZReceiptPuzzle::OnMouseMove(const LVector2&)
{
    TrackHeldItemCursor(LString(kOwner));
}

void QZReceiptPuzzle::OnButtonDown(int)
{
    QZCursor* cursor = QZCursor::Get();
    // Only a click with the highlighted held item places a piece; other clicks just refresh the
    // group and repeat the solved test.
    if (cursor != nullptr && cursor->GetCurrentKind() == QZCursor::kHeldItemHilight) {
        // Kept as a copy, because the cursor calls below let the item go.
        const LString held = cursor->GetHeldItem();
        for (const Piece& piece : kPieces) {
            if (!(held == LString(piece.item)))
                continue;
            // Both events are raised, so a piece placed here also counts as used on the lamp;
            // OnStateUpdated makes the same match the other way.
            RaiseEvent(LString(piece.added));
            RaiseEvent(LString(piece.used));
            for (const char16_t* id : piece.sprites)
                if (LIDisplayObject* sprite = fpRoot != nullptr ? fpRoot->GetMember(LString(id)) : nullptr)
                    sprite->SetVisible(true);
        }
        // The item is let go, whether it fitted or not; it stays in the
        // inventory.
        cursor->SetDefaultCursor(kNoCursor);
        cursor->RestoreCursor(LString());
        cursor->SetCursor(kTargetCursor, LString(kOwner));
    }
    if (fpRoot != nullptr) {
        fpRoot->InvalidateVisible();
        fpRoot->UpdateVisible();
    }
    IsSolved();
}

// Returns no answer to the caller: it counts the pieces and, at 3, asks for ShowSolution.
void QZReceiptPuzzle::IsSolved()
{
    if (PiecesAdded() == int(sizeof(kPieces) / sizeof(kPieces[0])))
        ShowSolutionWhenIdle();
}

void QZReceiptPuzzle::ShowSolution()
{
    RaiseEvent(LString(u"evt_receiptpuzzle_solved"));
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(u"sta_hslamp"), LString(u"string"), LString(u"solved"), false);
    // The close normally waits for the end of this line in OnSoundDone. If it cannot play, no end
    // will come, so the puzzle closes here.
    if (!PlayLine(LString(u"3tc08_tn"), LString(u"solvedAudio"))) {
        LASSERT_FAILURE(u"");
        CloseIfTop();
    }
}

void QZReceiptPuzzle::OnSoundDone(const LString& aId)
{
    EndLine();
    // The hint leaves the puzzle open; the comment closes it.
    if (!aId.EqualsIgnoreCase(kHintId))
        CloseIfTop();
}
