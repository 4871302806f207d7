/*
 * Lets the player seat a handle on a hole of the painting, turn it with the mouse and press to try
 * the angle. fRotating tells a seated handle from one that follows the pointer: a hole click in
 * OnButtonEvent sets it, and a release away from the buttons in OnButtonUp clears it. OnMouseMove
 * sets the angle, OnButtonDown tests it together with fCurrentHole, and a match leads to
 * ShowSolution, which records the painting as opened and starts the cut scene. OnStateUpdated
 * reads that record before it lets the puzzle open.
 */
#include "puzzles/painting/QZPaintingPuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "scene/QZScene.h"
#include "scene/QZSceneManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"

#include <cmath>

namespace {

constexpr const char16_t* kActivationState = u"sta_paintingpuzzle_active";
constexpr const char16_t* kItemState = u"sta_1cs03";
constexpr const char16_t* kItem = u"1cs03";
// The game's record of the opened painting.
constexpr const char16_t* kOpenedState = u"sta_1cs09";
constexpr const char16_t* kOpened = u"solved";
constexpr const char16_t* kFolder = u"//textures/puzzles/painting";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/painting/puzzle_painting_layout.txt";
constexpr const char16_t* kHoleGroup = u"painting_buttons";
// Both solving holes are written as paths from the root, the same form OnButtonEvent builds for
// fCurrentHole, so that the two can be compared directly.
constexpr const char16_t* kFirstSolvingHole = u"painting_buttons.hole6";
constexpr const char16_t* kSecondSolvingHole = u"painting_buttons.hole11";
constexpr int kButtonEntered = 1;
constexpr int kButtonLeft = 2;
// The handle's pivot in its picture, and where it sits on a hole.
constexpr float kPivotX = 101.0f;
constexpr float kPivotY = 29.0f;
constexpr float kSeatX = 7.0f;
constexpr float kSeatY = 11.0f;
// The handle's picture lies 130 degrees off the pointer's direction.
constexpr float kTurnOffset = 130.0f;
constexpr float kTolerance = 5.0f;
constexpr float kPi = 3.14159265358979f;

} // namespace

QZPaintingPuzzle* QZPaintingPuzzle::Get()
{
    return Single<QZPaintingPuzzle>(__FILE__, __LINE__);
}

QZPaintingPuzzle::QZPaintingPuzzle()
    : QZPuzzle("QZPaintingPuzzle", kActivationState), fRotating(0), fAnchorX(0.0f), fAnchorY(0.0f),
      fpHandle(nullptr), fpLayout(nullptr), fSolved(0)
{
}

// The handle is only forgotten here, since it belongs to the display tree; the layout list is this
// class's own to delete.
QZPaintingPuzzle::~QZPaintingPuzzle()
{
    fpHandle = nullptr;
    delete fpLayout;
    fpLayout = nullptr;
}

void QZPaintingPuzzle::OnStateUpdated(LIState* apState)
{
    if (apState == nullptr)
        return;
    const bool item = apState->GetId() == LString(kItemState);
    if (!item && !(apState->GetId() == LString(kActivationState)))
        return;
    // Opened, the painting neither opens again nor hands out its item in
    // that game; a new game or an earlier save clears the state.
    LStateManager* states = LStateManager::Get();
    LIState* opened = states != nullptr ? states->GetState(LString(kOpenedState)) : nullptr;
    // The value comes untyped, so the type is tested before the cast to a string.
    if (opened != nullptr && opened->GetType() == LIState::TYPE_STRING &&
        *static_cast<const LString*>(opened->GetValue()) == LString(kOpened))
        return;
    if (item) {
        // Only the text "off" exactly hands out the item.
        const void* value = apState->GetType() == LIState::TYPE_STRING ? apState->GetValue() : nullptr;
        if (value != nullptr && *static_cast<const LString*>(value) == LString(u"off"))
            AddInventoryItem(LString(kItem));
        return;
    }
    OnActivation(apState, false);
}

void QZPaintingPuzzle::EnterPuzzle()
{
    // Only the solved flag starts afresh on entry; fRotating, fCurrentHole and the anchor keep
    // what an earlier visit left in them.
    fSolved = 0;
    Create();
    HidePDAShowHand();
}

void QZPaintingPuzzle::Create()
{
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    // A list left from an earlier call goes first, so Create can run again without leaking it. The
    // lists taken from fpLayout below point into it and must not be used after it is deleted.
    delete fpLayout;
    fpLayout = LNEW LPropertyList();
    if (fpLayout != nullptr)
        fpLayout->LoadFromFile(LString(kLayoutFile), true);
    LPropertyList* groups = fpLayout != nullptr ? fpLayout->GetList(LString(u"puzzle.layout")) : nullptr;

    // The old handle dies with the old root, so the pointer is cleared before the tree goes.
    fpHandle = nullptr;
    DeleteRoot(fpRoot);
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(u"puzzle_layout"));
    if (fpRoot == nullptr || groups == nullptr || !LLayoutBuilder::BuildGroups(groups, fpRoot))
        LASSERT_FAILURE(u"");

    LDisplayGroup* holes =
        fpRoot != nullptr ? dynamic_cast<LDisplayGroup*>(fpRoot->GetMember(LString(kHoleGroup))) : nullptr;
    if (holes == nullptr)
        LASSERT_FAILURE(u"");
    LPropertyList* entries = groups != nullptr ? groups->GetList(LString(u"g02-buttons.buttons")) : nullptr;
    // The layout supplies the ids and the built group supplies the buttons. An entry without an
    // id, or whose member is not a button, is passed over; the others report their clicks to
    // OnButtonEvent.
    for (int i = 0; holes != nullptr && entries != nullptr && i < entries->GetCount(); ++i) {
        LPropertyList* entry = entries->GetListAt(i);
        bool found = false;
        const LString id = entry != nullptr ? entry->GetString(LString(u"id"), &found) : LString();
        if (!found)
            continue;
        if (LButton* hole = dynamic_cast<LButton*>(holes->GetMember(id)))
            hole->SetListener(this);
    }

    LPropertyList* handleEntry = fpLayout != nullptr ? fpLayout->GetList(LString(u"puzzle.handle")) : nullptr;
    fpHandle = handleEntry != nullptr ? LLayoutBuilder::BuildSprite(handleEntry) : nullptr;
    if (fpHandle == nullptr) {
        LASSERT_FAILURE(u"");
    } else {
        // The turns made in OnMouseMove go round this point of the picture.
        fpHandle->SetCenter(kPivotX, kPivotY);
        // If there is no root or it refuses the handle, the sprite is deleted and the pointer set
        // to null; the mouse and button methods test for that and go on without a handle.
        if (fpRoot == nullptr || !fpRoot->AddMember(fpHandle, true)) {
            delete fpHandle;
            fpHandle = nullptr;
        }
    }

    SwapTextureRoot(savedRoot);
    if (!AddBackButton(fpLayout, LString(u"puzzle.backbutton"), this, fpRoot))
        LASSERT_FAILURE(u"");
    ShowRoot(fpRoot);
    if (!ListenToMouse(this, true))
        LASSERT_FAILURE(u"");

    if (!PlayFirstOpenLine(LString(u"evt_paintingpuzzle_initvo"), LString(u"hi05_tn"), LString(u"2ls02_tn")))
        LASSERT_FAILURE(u"");
}

void QZPaintingPuzzle::ExitPuzzle()
{
    // Neither the back button nor ShowSolution resets the activation state, so it is made false
    // here, in step with the closed screen.
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(kActivationState), LString(u"boolean"), LString(u"false"), false);
    ListenToMouse(this, false);
    fpHandle = nullptr;
    DeleteRoot(fpRoot);
    delete fpLayout;
    fpLayout = nullptr;
}

void QZPaintingPuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // Tested before fSolved, so the back button still answers once the puzzle is solved, when the
    // holes no longer do.
    if (aEvent == kButtonClicked && aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        // Whatever the stack held, the puzzle goes back to the current scene.
        // A click while the screens change is ignored.
        QZScreenManager* screens = QZScreenManager::Get();
        if (screens == nullptr || screens->IsBusy())
            return;
        QZSceneManager* scenes = QZSceneManager::Get();
        QZScreenRequest back;
        back.fade = true;
        back.clear = true;
        back.push = scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
        back.back = this;
        screens->Ask(back);
        if (LMouse* mouse = LMouse::Get())
            mouse->Consume();
        return;
    }
    if (fSolved != 0)
        return;
    if (aEvent == kButtonEntered) {
        fOverButton = aButtonId;
    } else if (aEvent == kButtonLeft) {
        // Only the button last entered may clear the record. If the pointer enters a second hole
        // before the first reports that it was left, the late report must not wipe out the second.
        if (aButtonId == fOverButton)
            fOverButton.Clear();
    } else if (aEvent == kButtonClicked) {
        const LString path = LString(kHoleGroup) + u"." + aButtonId;
        // A further click on the hole already in use changes nothing, so the anchor and the angle
        // reached so far are kept.
        if (path == fCurrentHole)
            return;
        LIDisplayObject* hole = fpRoot != nullptr ? fpRoot->GetMember(path) : nullptr;
        if (hole == nullptr)
            return;
        fCurrentHole = path;
        if (fpHandle != nullptr) {
            // The seat is an offset from the hole's place on the screen: a hole at 300, 200 puts
            // the handle at 307, 211.
            const LVector2 at = hole->GetGlobalPosition();
            fpHandle->SetPosition(at.x + kSeatX, at.y + kSeatY);
            fpHandle->SetVisible(true);
        }
        if (LMouse* mouse = LMouse::Get()) {
            // The pointer's place at the click, not the hole's middle, becomes the point from
            // which OnMouseMove measures the direction.
            const LVector2 pointer = mouse->GetPosition();
            fAnchorX = pointer.x;
            fAnchorY = pointer.y;
        }
        fRotating = 1;
    }
}

void QZPaintingPuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fpHandle == nullptr)
        return;
    if (fRotating != 0) {
        // Screen y grows downward, so its difference is reversed to make up positive. A pointer
        // straight right of the anchor gives 0 and a rotation of 130; straight up gives 90 and
        // 220; straight down gives -90 and 40.
        const float degrees = std::atan2(fAnchorY - aPosition.y, aPosition.x - fAnchorX) * 180.0f / kPi;
        fpHandle->SetRotation(degrees + kTurnOffset);
    } else {
        fpHandle->SetPosition(aPosition);
    }
}

void QZPaintingPuzzle::OnButtonDown(int)
{
    if (fRotating == 0 || fSolved != 0 || fpHandle == nullptr)
        return;
    // The angle is taken as set: a full turn more does not solve.
    const float r = fpHandle->GetLocalRotation();
    // The first hole needs a rotation near 0, so a direction near -130, with the pointer below and
    // left of the anchor. The second needs one near 180, so a direction near 50, above and right.
    // Exactly 5 degrees off fails.
    if ((fCurrentHole == LString(kFirstSolvingHole) && std::fabs(r) < kTolerance) ||
        (fCurrentHole == LString(kSecondSolvingHole) && std::fabs(r - 180.0f) < kTolerance)) {
        // Set before the solution is asked for, so that further presses and hole clicks are
        // ignored and it is not asked for twice.
        fSolved = 1;
        ShowSolutionWhenIdle();
    }
}

void QZPaintingPuzzle::ShowSolution()
{
    // From here on OnStateUpdated turns away both the opening and the item.
    if (LStateManager* states = LStateManager::Get())
        states->SetState(LString(kOpenedState), LString(u"string"), LString(kOpened), false);
    // The handle's seat outlives Exit; a later game's painting starts with
    // the handle free.
    fRotating = 0;
    fOverButton.Clear();
    fCurrentHole = LString();
    // The state opens the bedroom's close-up: the scene loads at black and
    // the close-up fades in.
    StartCutScene(LString(u"case01/quellardsecretapt"), LString(u"vp_bedroom"), LString(u"sta_cu_1cs08_visible"), true,
                  LString(u"Painting_Opening.bik"));
}

void QZPaintingPuzzle::OnButtonUp(int)
{
    // The release after the solving press is where the mouse is let go; it returns early so that
    // the handle keeps its seat and angle.
    if (fSolved != 0) {
        ListenToMouse(this, false);
        return;
    }
    // The release that belongs to a hole click happens over that hole and must not undo the seat
    // just taken. A release with no button under the pointer frees the handle.
    if (fRotating == 0 || fOverButton.GetLength() > 0)
        return;
    fRotating = 0;
    if (fpHandle != nullptr)
        fpHandle->SetRotation(0.0f);
    // Cleared so that the same hole can be chosen again; OnButtonEvent ignores a click on the
    // current one.
    fCurrentHole = LString();
}
