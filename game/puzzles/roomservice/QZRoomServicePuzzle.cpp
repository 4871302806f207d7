/*
 * Runs a puzzle of scattered pieces from building the screen to leaving for the next scene.
 * Entering builds the root group and starts the mouse listener; a press picks a piece and fixes
 * the mode, moves drag it or preview a turn, and the release commits the turn and tests the
 * solution. The root group owns the pieces, while the list and the held and reference pointers
 * only borrow them and are cleared whenever the root goes. ShowSolution changes the scene before
 * it discards the puzzle.
 */
#include "puzzles/roomservice/QZRoomServicePuzzle.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursor.h"
#include "puzzles/QZScatterStack.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/roomservice/QZRoomServicePiece.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_roomservicepuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/roomservice_receipt";
constexpr const char16_t* kLayoutFile = u"//dataroot/textures/puzzles/roomservice_receipt/receipt_layout.txt";
constexpr const char16_t* kRootId = u"roomservicepuzzle_layout";
constexpr const char16_t* kSolvedEvent = u"evt_roomservice_solved";
constexpr const char16_t* kTargetScene = u"case02/hotel_room";
constexpr const char16_t* kTargetViewpoint = u"vp_dead_body";
constexpr const char16_t* kCloseUpState = u"sta_cu_2st07_visible";
constexpr int kLeftButton = 1;
// The layout's first two "groups" entries are the background and the back
// button; the pieces follow, the first of them the reference piece.
constexpr int kFirstPiece = 2;
// The mouse listener runs before the listeners of priority 0.
constexpr float kMousePriority = -5.0f;
constexpr double kPi = 3.14159265358979323846;

} // namespace

QZRoomServicePuzzle* QZRoomServicePuzzle::Get()
{
    return Single<QZRoomServicePuzzle>(__FILE__, __LINE__);
}

QZRoomServicePuzzle::QZRoomServicePuzzle()
    : QZPuzzle("QZRoomServicePuzzle", kActivationState), fPieces(8, 8), fpHeld(nullptr), fpReference(nullptr),
      fTurning(0), fStartAngle(0.0f)
{
    // Every run of the program scatters the pieces differently.
    srand(unsigned(time(nullptr)));
}

QZRoomServicePuzzle::~QZRoomServicePuzzle()
{
    fPieces.Clear();
}

QZRoomServicePiece* QZRoomServicePuzzle::GetPiece(int aIndex) const
{
    return aIndex >= 0 && aIndex < fPieces.GetCount() ? static_cast<QZRoomServicePiece*>(fPieces[aIndex]) : nullptr;
}

void QZRoomServicePuzzle::EnterPuzzle()
{
    Create();
    HidePDAShowHand();
    if (QZMultiCursor* cursor = QZMultiCursor::Get())
        cursor->Close(true);
}

void QZRoomServicePuzzle::Create()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);

    // These may point at pieces of an earlier root, so they are dropped before that root is
    // deleted.
    fpHeld = nullptr;
    fpReference = nullptr;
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

    QZOptions* options = QZOptions::Get();
    // Without options the pieces start turned, just as on a skill other than 0.
    const bool turned = options == nullptr || options->GetSkill() != 0;
    LPropertyList* groups = layout != nullptr ? layout->GetList(LString(u"groups")) : nullptr;
    const int end = groups != nullptr ? groups->GetCount() : 0;
    for (int i = kFirstPiece; fpRoot != nullptr && i < end; ++i) {
        QZRoomServicePiece* piece = LNEW QZRoomServicePiece();
        if (piece == nullptr)
            continue;
        piece->Create(groups->GetListAt(i));
        piece->SetRelativeZ(QZScatterStack::StackZ(i - kFirstPiece));
        // The draws keep their order: the angle (not on skill 0), y, x.
        if (turned) {
            const float angle = float(rand() % 360);
            // The preview has to come first because it adds to the stored angle: a draw of 90
            // shows 0 + 90 here, but would show 180 after Turn.
            piece->PreviewTurn(angle);
            piece->Turn(angle);
        }
        // y falls between 100 and 399, x between 100 and 599.
        const float y = float(rand() % 300 + 100);
        const float x = float(rand() % 500 + 100);
        piece->SetPosition(x, y);
        // A piece the root refuses is still ours to delete. It never enters the list, so the
        // reference is the first piece the root accepted.
        if (!fpRoot->AddMember(piece, true)) {
            delete piece;
            continue;
        }
        fPieces.Add(piece);
        // The reference needs its own pointer because picking reorders fPieces, and index 0 soon
        // means another piece.
        if (fpReference == nullptr)
            fpReference = piece;
    }

    SwapTextureRoot(savedRoot);
    if (fpRoot != nullptr) {
        AddBackButton(layout, LString(u"groups.g02-backbutton"), this, fpRoot);
        ShowRoot(fpRoot);
    }
    // The back button is built from the layout too, so the layout can only be freed here.
    delete layout;

    PlayFirstOpenLine(LString(u"evt_roomservicepuzzle_initvo"), LString(u"hi13_tn"), LString(u"2st07_tn"));
    if (!ListenToMouse(this, true, kMousePriority))
        LASSERT_FAILURE(u"");
}

void QZRoomServicePuzzle::ExitPuzzle()
{
    // Listening stops first, so no mouse event reaches a piece that is being deleted.
    ListenToMouse(this, false);
    fpHeld = nullptr;
    fpReference = nullptr;
    DeleteRoot(fpRoot);
    fPieces.Clear();
    RestoreCursorShowPDA();
}

// Screen y runs down, so the y difference is pivot minus pointer: straight above the pivot gives
// 90, straight below gives -90. The result jumps at 180: a sweep from 170 to -170 is measured as
// -340 instead of 20, which is the same orientation and is evened out by the modulo in IsPlaced.
float QZRoomServicePuzzle::PointerAngle(const LVector2& aPointer) const
{
    return float(std::atan2(double(fPivot.y - aPointer.y), double(aPointer.x - fPivot.x)) * 180.0 / kPi);
}

void QZRoomServicePuzzle::OnButtonDown(int aButton)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    fTurning = aButton != kLeftButton ? 1 : 0;
    const LVector2 pointer = mouse->GetPosition();
    // TryGrab does more than test: on a hit it also stores the grab offset that later Drag calls
    // rely on.
    QZRoomServicePiece* picked = QZScatterStack::Pick<QZRoomServicePiece>(
        fPieces, [&pointer](QZRoomServicePiece* piece) { return piece->TryGrab(pointer); });
    if (picked == nullptr)
        return;
    fpHeld = picked;
    if (fTurning) {
        fPivot = picked->GetGlobalPosition();
        // Turns are measured from this angle, so the piece starts from where it lies and does not
        // jump towards the pointer.
        fStartAngle = PointerAngle(pointer);
    }
}

void QZRoomServicePuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fpHeld == nullptr)
        return;
    // The difference runs from the press, not from the last move, because the stored angle stays
    // unchanged until the release.
    if (fTurning)
        fpHeld->PreviewTurn(PointerAngle(aPosition) - fStartAngle);
    else
        fpHeld->Drag(aPosition);
}

void QZRoomServicePuzzle::OnButtonUp(int)
{
    if (fpHeld == nullptr)
        return;
    LMouse* mouse = LMouse::Get();
    // The moves only previewed the turn. Adding the whole difference once brings the stored angle
    // and the hit polygon into line with the sprite.
    if (fTurning && mouse != nullptr)
        fpHeld->Turn(PointerAngle(mouse->GetPosition()) - fStartAngle);
    // Solving takes the puzzle down: the release is consumed first, so the
    // scene that follows does not see it.
    if (mouse != nullptr)
        mouse->Consume();
    fpHeld = nullptr;
    // The result can be ignored because IsSolved itself starts the exit.
    IsSolved();
}

bool QZRoomServicePuzzle::IsSolved()
{
    // Without this test an empty list would pass the loop below and count as solved.
    if (fpReference == nullptr)
        return false;
    const LVector2 centre = fpReference->GetCentrePosition();
    const float angle = fpReference->GetAngle();
    for (int i = 0; i < fPieces.GetCount(); ++i)
        if (!GetPiece(i)->IsPlaced(centre.x, centre.y, angle))
            return false;

    ShowSolutionWhenIdle();
    return true;
}

void QZRoomServicePuzzle::ShowSolution()
{
    RaiseEvent(LString(kSolvedEvent));
    QZSceneManager* scenes = QZSceneManager::Get();
    // The old scene is silenced before LoadScene can make another one current.
    if (QZScene* scene = scenes != nullptr ? scenes->GetCurrentScene() : nullptr)
        scene->StopAudio();
    QZScreenManager* screens = QZScreenManager::Get();
    if (screens != nullptr)
        screens->Clear();
    if (scenes != nullptr && scenes->LoadScene(LString(kTargetScene), false, false) != 0) {
        // A first visit shows the title card, which loads the scene itself
        // later: only a scene that is current and on top takes the viewpoint.
        QZScene* scene = scenes->GetCurrentScene();
        if (scene != nullptr && scene->GetSceneId().EqualsIgnoreCase(kTargetScene) &&
            (screens == nullptr || screens->GetComingTop() == scene))
            scene->SetViewpoint(LString(kTargetViewpoint));
    }
    // The puzzle exits now; the close-up comes over the scene.
    if (screens != nullptr)
        screens->Discard(this);
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(kCloseUpState), LString(u"boolean"), LString(u"true"), true);
}
