#include "puzzles/baseballbat/QZBaseballBatPuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "Sound/LISoundPlayer.h"
#include "container/LPropertyList.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZScatterStack.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/baseballbat/QZBaseballPiece.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZCleaner.h"
#include "util/QZOptions.h"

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

QZBaseballBatPuzzle* sInstance = nullptr;

} // namespace

QZBaseballBatPuzzle* QZBaseballBatPuzzle::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW QZBaseballBatPuzzle();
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

QZBaseballBatPuzzle::QZBaseballBatPuzzle()
    : fpRoot(nullptr), fPieces(8, 8), fpHeld(nullptr), fpVoice(nullptr), fSolved(0), fOnMouse(false),
      fOnStates(false)
{
    // Every run of the program scatters the fragments differently.
    srand(unsigned(time(nullptr)));
}

QZBaseballBatPuzzle::~QZBaseballBatPuzzle()
{
    // A later Get (a new start in the same process) makes a new puzzle.
    if (sInstance == this)
        sInstance = nullptr;
    if (fOnStates) {
        if (LStateManager* states = LStateManager::Get())
            states->RemoveListener(this);
    }
    ListenToMouse(false);
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->RemoveScreen(this);
    delete fpVoice;
    fpVoice = nullptr;
    fPieces.Clear();
    QZPuzzle::DeleteRoot(fpRoot);
}

QZBaseballPiece* QZBaseballBatPuzzle::GetPiece(int aIndex) const
{
    return aIndex >= 0 && aIndex < fPieces.GetCount() ? static_cast<QZBaseballPiece*>(fPieces[aIndex]) : nullptr;
}

QZBaseballPiece* QZBaseballBatPuzzle::FindPiece(int aNumber) const
{
    LIDisplayObject* found = fpRoot != nullptr ? fpRoot->GetMember(LString(u"piece") + aNumber) : nullptr;
    return dynamic_cast<QZBaseballPiece*>(found);
}

void QZBaseballBatPuzzle::ListenToMouse(bool aListen)
{
    QZPuzzle::ListenToMouse(this, aListen, 0.0f, fOnMouse);
}

void QZBaseballBatPuzzle::OnStateUpdated(LIState* apState)
{
    QZPuzzle::OpenOrClose(this, apState, LString(kActivationState));
}

void QZBaseballBatPuzzle::Enter()
{
    Create();
    QZPuzzle::HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
    ListenToMouse(true);
    // The first opening of a game: the hint on skill 0, nothing otherwise.
    LEventManager* events = LEventManager::Get();
    if (events != nullptr && !events->IsEventSet(LString(kLineEvent))) {
        events->AddEvent(LString(kLineEvent), 0, true);
        QZOptions* options = QZOptions::Get();
        if (options != nullptr && options->GetSkill() == 0)
            QZPuzzle::PlayLine(fpVoice, this, LString(u"hi13_tn"), LString(kSoundId));
    }
}

void QZBaseballBatPuzzle::Create()
{
    fSolved = 0;
    const LString savedRoot = QZPuzzle::SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    fpHeld = nullptr;
    fPieces.Clear();
    QZPuzzle::DeleteRoot(fpRoot);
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
        piece->SetPosition(x, y);
        if (!fpRoot->AddMember(piece, true)) {
            delete piece;
            continue;
        }
        fPieces.Add(piece);
    }

    QZPuzzle::SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr)
        QZPuzzle::AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot);
    delete layout;
    QZPuzzle::ShowRoot(fpRoot);
}

void QZBaseballBatPuzzle::Deactivate()
{
    ListenToMouse(false);
    if (fpRoot != nullptr)
        fpRoot->SetEnabled(false);
}

void QZBaseballBatPuzzle::Exit()
{
    ListenToMouse(false);
    QZPuzzle::EndLine(fpVoice);
    fpHeld = nullptr;
    QZPuzzle::DeleteRoot(fpRoot);
    fPieces.Clear();
    QZPuzzle::RestoreCursorShowPDA();
}

void QZBaseballBatPuzzle::OnButtonDown(int aButton)
{
    LMouse* mouse = LMouse::Get();
    if (aButton != kLeftButton || mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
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
        const int over = piece->GetOverPiece();
        QZBaseballPiece* under = over >= 0 ? FindPiece(over) : nullptr;
        if (under != nullptr && under->GetRelativeZ() > piece->GetRelativeZ())
            return false;
    }

    fSolved = 1;
    if (LEventManager* events = LEventManager::Get())
        events->AddEvent(LString(kSolvedEvent), 0, true);
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Show();
    QZPuzzle::AddInventoryItem(LString(kItem));
    ListenToMouse(false);
    QZPuzzle::PlayLine(fpVoice, this, LString(u"3wh02_tn"), LString(kSoundId));
    return true;
}

void QZBaseballBatPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    QZPuzzle::OnBackButton(this, aButtonId, aEvent);
}

void QZBaseballBatPuzzle::OnSoundDone(const LString&)
{
    QZPuzzle::EndLine(fpVoice);
    if (fSolved)
        QZPuzzle::CloseIfTop(this);
}

LString QZBaseballBatPuzzle::ToString() const
{
    return FormatDump("QZBaseballBatPuzzle", this);
}
