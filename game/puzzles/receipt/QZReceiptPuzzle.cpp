#include "puzzles/receipt/QZReceiptPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "QZScreenManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZPuzzle.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "ui/QZCursor.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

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

QZReceiptPuzzle* sInstance = nullptr;

bool IsSet(const char16_t* apEvent)
{
    LEventManager* events = LEventManager::Get();
    return events != nullptr && events->IsEventSet(LString(apEvent));
}

void Raise(const char16_t* apEvent)
{
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(apEvent), 0, true);
}

int PiecesAdded()
{
    int count = 0;
    for (const Piece& piece : kPieces)
        count += IsSet(piece.added) ? 1 : 0;
    return count;
}

} // namespace

QZReceiptPuzzle* QZReceiptPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZReceiptPuzzle();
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

QZReceiptPuzzle::QZReceiptPuzzle() : fpRoot(nullptr), fpVoice(nullptr), fOnMouse(false), fOnStates(false) {}

QZReceiptPuzzle::~QZReceiptPuzzle()
{
    // A later Get (a new start in the same process) makes a new puzzle.
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
        fOnStates = false;
    }
    ListenToMouse(false);
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpVoice;
    fpVoice = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
}

void QZReceiptPuzzle::ListenToMouse(bool aListen)
{
    if (!QZPuzzle::ListenToMouse(this, aListen, 0.0f, fOnMouse))
        LASSERT_FAILURE(u"");
}

void QZReceiptPuzzle::OnStateUpdated(LIState* apState)
{
    bool value = false;
    if (!QZPuzzle::ReadActivation(apState, LString(kActivationState), value))
        return;
    if (value)
        QZPuzzle::Open(this);
    else
        QZPuzzle::CloseIfTop(this);
    // Pieces used on the lamp in the scene count as added.
    for (const Piece& piece : kPieces)
        if (IsSet(piece.used))
            Raise(piece.added);
    IsSolved();
}

void QZReceiptPuzzle::Enter()
{
    Create();
    if (QZMultiCursor* radial = QZMultiCursor::Get())
        radial->Close(true);
    ListenToMouse(true);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(kTargetCursor, LString(kOwner));
}

void QZReceiptPuzzle::Create()
{
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    QZPuzzle::DeleteRoot(fpRoot);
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

    QZPuzzle::SwapTextureRoot(savedRoot);
    QZPuzzle::AddBackButton(layout, LString(u"backbutton"), this, fpRoot);
    QZPuzzle::ShowRoot(fpRoot);
    // The pieces come from the inventory: its bar stays on screen.
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    delete layout;

    QZOptions* options = QZOptions::Get();
    if (PiecesAdded() == 1 && options != nullptr && options->GetSkill() == 0 &&
        !QZPuzzle::PlayLine(fpVoice, this, LString(u"hi15_tn"), LString(kHintId)))
        LASSERT_FAILURE(u"");
}

void QZReceiptPuzzle::Deactivate()
{
    QZPuzzle::DisableRoot(fpRoot);
}

void QZReceiptPuzzle::Exit()
{
    ListenToMouse(false);
    QZPuzzle::DeleteRoot(fpRoot);
    QZPuzzle::RestoreCursorShowPDA();
}

void QZReceiptPuzzle::OnMouseMove(const LVector2&)
{
    QZPuzzle::TrackHeldItemCursor(LString(kOwner));
}

void QZReceiptPuzzle::OnButtonDown(int)
{
    QZCursor* cursor = QZCursor::Get();
    if (cursor != nullptr && cursor->GetCurrentKind() == QZCursor::kHeldItemHilight) {
        const LString held = cursor->GetHeldItem();
        for (const Piece& piece : kPieces) {
            if (!(held == LString(piece.item)))
                continue;
            Raise(piece.added);
            Raise(piece.used);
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

void QZReceiptPuzzle::IsSolved()
{
    if (PiecesAdded() < int(sizeof(kPieces) / sizeof(kPieces[0])))
        return;
    Raise(u"evt_receiptpuzzle_solved");
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(u"sta_hslamp"), LString(u"string"), LString(u"solved"), false);
    if (!QZPuzzle::PlayLine(fpVoice, this, LString(u"3tc08_tn"), LString(u"solvedAudio"))) {
        LASSERT_FAILURE(u"");
        QZPuzzle::CloseIfTop(this);
    }
}

void QZReceiptPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

void QZReceiptPuzzle::OnSoundDone(const LString& aId)
{
    QZPuzzle::EndLine(fpVoice);
    // The hint leaves the puzzle open; the comment closes it.
    if (!aId.EqualsIgnoreCase(kHintId))
        QZPuzzle::CloseIfTop(this);
}

LString QZReceiptPuzzle::ToString() const
{
    return FormatDump("QZReceiptPuzzle", this);
}
