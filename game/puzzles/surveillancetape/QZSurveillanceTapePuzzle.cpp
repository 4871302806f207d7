/*
 * Runs a picture-alignment puzzle over six tapes of three layers. EnterPuzzle takes the mouse and
 * interface of a running interview, builds the screen and starts listening; ExitPuzzle undoes
 * this. A press records in fDragLayer which layers follow the pointer, moves shift them, and the
 * release may snap a single layer onto another and then call CheckAlignment, which leads on to
 * IsSolved. fCurrentTape indexes the controls, layers, marks and tracked flags alike, and each
 * pointer among them may be null when the layout lacks the entry.
 */
#include "puzzles/surveillancetape/QZSurveillanceTapePuzzle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/surveillancetape/QZSurveillanceTapeControl.h"
#include "stdlib/LLog.h"
#include "util/QZOptions.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

constexpr const char16_t* kActivationState = u"sta_surveillancetapepuzzle_active";
constexpr const char16_t* kFolder = u"//textures/puzzles/surveillance_tapes";
constexpr const char16_t* kLayoutFile = u"//textures/puzzles/surveillance_tapes/layout.txt";
constexpr const char16_t* kRootId = u"surveillance_tapes";
constexpr const char16_t* kSolvedEvent = u"evt_surveillancetapespuzzle_solved";
constexpr const char16_t* kSolvedLine = u"4re31_le";
constexpr const char16_t* kSolvedSoundId = u"solvedAudio";
constexpr float kLayerZ = 10.0f;
constexpr float kBackButtonZ = 200.0f;
// A single layer's reference layer, and the tape's third layer: it snaps
// onto the nearer of the two.
constexpr int kReference[QZSurveillanceTapePuzzle::kLayers] = {1, 2, 1};
// Read together with the array above: layer 0 tries 1 then 2, layer 1 tries 2 then 0, layer 2
// tries 1 then 0. Each layer must find the two others here and never itself, or it would snap onto
// its own place.
constexpr int kOtherReference[QZSurveillanceTapePuzzle::kLayers] = {2, 0, 0};

// Builds a sprite entry and adds it to the group; null when either fails.
LSprite* AddSprite(LDisplayGroup* apRoot, const LPropertyList* apEntry)
{
    LSprite* sprite = apEntry != nullptr ? LLayoutBuilder::BuildSprite(apEntry) : nullptr;
    if (sprite == nullptr)
        return nullptr;
    // A sprite that no group took has no owner, so it is deleted here, and the null result keeps
    // callers from storing a dead pointer.
    if (apRoot == nullptr || !apRoot->AddMember(sprite, true)) {
        delete sprite;
        return nullptr;
    }
    return sprite;
}

void AddButton(LDisplayGroup* apRoot, const LPropertyList* apEntry, LButtonListener* apListener)
{
    // The button is not handed back: once added, it is known to this puzzle only by the id it
    // sends to OnButtonEvent.
    LButton* button = apEntry != nullptr ? LLayoutBuilder::BuildButton(apEntry, apListener) : nullptr;
    if (button != nullptr && (apRoot == nullptr || !apRoot->AddMember(button, true)))
        delete button;
}

} // namespace

QZSurveillanceTapePuzzle* QZSurveillanceTapePuzzle::Get()
{
    return Single<QZSurveillanceTapePuzzle>(__FILE__, __LINE__, true);
}

QZSurveillanceTapePuzzle::QZSurveillanceTapePuzzle()
    : QZPuzzle("QZSurveillanceTapePuzzle", kActivationState), fpControls(), fCurrentTape(0), fpLayers(), fDragging(0),
      fDragLayer(), fpTrackingDialog(nullptr), fpTrackedMarks(), fpIndicator(nullptr), fSnapTolerance(10.0f),
      fTracked(), fSolved(0), fpInterview(nullptr), fTookInterface(false), fTookMouse(false)
{
    // Every run of the program scatters the layers differently.
    srand(unsigned(time(nullptr)));
}

QZSurveillanceTapePuzzle::~QZSurveillanceTapePuzzle()
{
    TakeDown();
}

void QZSurveillanceTapePuzzle::TakeDown()
{
    // The controls go before the root, because each one's destructor asks its group whether it has
    // a parent, and those groups are members of the root.
    for (QZSurveillanceTapeControl*& control : fpControls) {
        delete control;
        control = nullptr;
    }
    // This sprite, the marks, the indicator and the layers belong to the root, so the pointers are
    // only cleared here, not deleted.
    fpTrackingDialog = nullptr;
    for (LSprite*& mark : fpTrackedMarks)
        mark = nullptr;
    fpIndicator = nullptr;
    for (auto& tape : fpLayers)
        for (LSprite*& layer : tape)
            layer = nullptr;
    DeleteRoot(fpRoot);
}

QZSurveillanceTapeControl* QZSurveillanceTapePuzzle::GetControl(int aTape) const
{
    return aTape >= 0 && aTape < kTapes ? fpControls[aTape] : nullptr;
}

LSprite* QZSurveillanceTapePuzzle::GetLayer(int aTape, int aLayer) const
{
    return aTape >= 0 && aTape < kTapes && aLayer >= 0 && aLayer < kLayers ? fpLayers[aTape][aLayer] : nullptr;
}

LSprite* QZSurveillanceTapePuzzle::GetTrackedMark(int aTape) const
{
    return aTape >= 0 && aTape < kTapes ? fpTrackedMarks[aTape] : nullptr;
}

bool QZSurveillanceTapePuzzle::IsTracked(int aTape) const
{
    return aTape >= 0 && aTape < kTapes && fTracked[aTape] != 0;
}

void QZSurveillanceTapePuzzle::EnterPuzzle()
{
    // The bar would lie over the tapes' top left corner: hidden whichever
    // way they opened (an interview has hidden it already); the scene
    // brings it back when the tapes close.
    if (QZPDAMinimized* bar = QZPDAMinimized::Get())
        bar->Hide();
    // The interview's listener comes off the mouse before Create, whose first control joins the
    // mouse through Show; the puzzle itself joins last.
    TakeInterview();
    Create();
    if (!ListenToMouse(this, true))
        LASSERT_FAILURE(u"");
}

void QZSurveillanceTapePuzzle::TakeInterview()
{
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    QZInterview* interview = interviews != nullptr ? interviews->GetCurrentInterview() : nullptr;
    // An interview that has ended has nothing to lend.
    fpInterview = interview != nullptr && interview->IsRunning() ? interview : nullptr;
    fTookInterface = false;
    fTookMouse = false;
    if (fpInterview == nullptr)
        return;
    LMouse* mouse = LMouse::Get();
    // Only a listener that is really on the mouse is removed and noted, so that closing the tapes
    // does not add one that was not there before.
    if (mouse != nullptr && mouse->HasListener(fpInterview->GetMouseListener())) {
        mouse->RemoveListener(fpInterview->GetMouseListener());
        fTookMouse = true;
    }
    LDisplayGroup* group = fpInterview->GetInterfaceGroup();
    // An interface that was already inactive is not noted as taken, and GiveInterviewBack then
    // leaves it inactive.
    if (group != nullptr && group->IsLocalActive()) {
        group->SetActive(false);
        fTookInterface = true;
    }
}

void QZSurveillanceTapePuzzle::GiveInterviewBack()
{
    QZInterview* interview = fpInterview;
    // Forgotten before the checks, so a second call finds nothing to give back.
    fpInterview = nullptr;
    // Only the interview taken, while the manager still hands it out (a
    // deleted one is forgotten there) and while it runs.
    QZInterviewManager* interviews = QZInterviewManager::GetExisting();
    // The order of these tests matters: the stored pointer is compared with the manager's current
    // interview before IsRunning is called through it, since it may point to an interview that is
    // gone.
    if (interview == nullptr || interviews == nullptr || interviews->GetCurrentInterview() != interview ||
        !interview->IsRunning())
        return;
    LDisplayGroup* group = interview->GetInterfaceGroup();
    if (fTookInterface && group != nullptr)
        group->SetActive(true);
    LMouse* mouse = LMouse::Get();
    if (fTookMouse && mouse != nullptr)
        mouse->AddListener(interview->GetMouseListener(), 0.0f);
}

void QZSurveillanceTapePuzzle::Create()
{
    fSolved = 0;
    // Create may be called while a screen is up: the old one goes first, which also nulls every
    // slot that the loops below fill only in part.
    TakeDown();
    fpRoot = LNEW LDisplayGroup();
    if (fpRoot != nullptr)
        fpRoot->SetId(LString(kRootId));
    LPropertyList* layout = LNEW LPropertyList();
    if (layout != nullptr)
        layout->LoadFromFile(LString(kLayoutFile), true);
    const LString savedRoot = SwapTextureRoot(LString(kFolder));
    // Without a layout each lookup gives null, and the builders below then add nothing, so the
    // code after them needs no separate failure path.
    auto list = [layout](const char16_t* apKey) {
        return layout != nullptr ? layout->GetList(LString(apKey)) : nullptr;
    };

    AddSprite(fpRoot, list(u"background"));
    AddSprite(fpRoot, list(u"overlay"));
    AddButton(fpRoot, list(u"arrows.a01"), this);
    AddButton(fpRoot, list(u"arrows.a02"), this);
    fpTrackingDialog = AddSprite(fpRoot, list(u"trackingdialog"));
    if (fpTrackingDialog != nullptr)
        fpTrackingDialog->SetVisible(false);
    fpIndicator = AddSprite(fpRoot, list(u"indicator"));
    // A layout without marks shows none.
    const LPropertyList* marks = list(u"trackedmarks");
    for (int t = 0; marks != nullptr && t < kTapes && t < marks->GetCount(); ++t) {
        fpTrackedMarks[t] = AddSprite(fpRoot, marks->GetListAt(t));
        if (fpTrackedMarks[t] != nullptr)
            fpTrackedMarks[t]->SetVisible(false);
    }

    // Six controls at most, and only those the layout gives.
    const LPropertyList* controls = list(u"framecontrols");
    const LPropertyList* buttons = list(u"framecontrolbtns");
    const int controlCount = controls != nullptr ? controls->GetCount() : 0;
    for (int i = 0; fpRoot != nullptr && i < kTapes && i < controlCount; ++i) {
        QZSurveillanceTapeControl* control = LNEW QZSurveillanceTapeControl();
        if (control == nullptr)
            continue;
        // When either call fails, the group still has no parent, so deleting the control deletes
        // the group with it. The slot stays null and the later tapes keep their own index.
        if (!control->Create(this, controls->GetListAt(i), buttons) ||
            !fpRoot->AddMember(control->GetGroup(), true)) {
            delete control;
            continue;
        }
        fpControls[i] = control;
        // Only the first tape's control is on the mouse; the others join when ShowTape shows them.
        if (i == 0)
            control->Show();
        else
            control->Hide();
    }
    fCurrentTape = 0;

    // A start place is drawn for every layer, built or not, so that a layout
    // short of layers leaves the others where a full one puts them.
    const LPropertyList* tapes = list(u"layers");
    for (int t = 0; t < kTapes; ++t) {
        const LPropertyList* tape = tapes != nullptr && t < tapes->GetCount() ? tapes->GetListAt(t) : nullptr;
        for (int k = 0; k < kLayers; ++k) {
            // x falls in 100 to 299 and y in 0 to 199: a draw of 457 leaves 57 after the modulo
            // and gives x 157. Both draws come before the entry is looked at, so a missing layer
            // uses up its two numbers as well.
            const float x = float(rand() % 200 + 100);
            const float y = float(rand() % 200);
            const LPropertyList* entry = tape != nullptr && k < tape->GetCount() ? tape->GetListAt(k) : nullptr;
            LSprite* layer = entry != nullptr ? LLayoutBuilder::BuildSprite(entry) : nullptr;
            fpLayers[t][k] = nullptr;
            if (layer == nullptr)
                continue;
            layer->SetRelativeZ(kLayerZ);
            layer->SetPosition(x, y);
            // All layers start hidden, and SetLayersVisible below shows those of the first tape
            // alone.
            layer->SetVisible(false);
            if (fpRoot == nullptr || !fpRoot->AddMember(layer, true)) {
                delete layer;
                continue;
            }
            fpLayers[t][k] = layer;
        }
    }
    SetLayersVisible(0, true);
    fDragging = 0;
    for (unsigned char& drag : fDragLayer)
        drag = 0;
    for (unsigned char& tracked : fTracked)
        tracked = 0;

    // The tape folder applies only to what was built above; the back button is built under the
    // texture root that was in force before.
    SwapTextureRoot(savedRoot);
    const LPropertyList* backEntry = list(u"backbutton");
    LButton* back = backEntry != nullptr ? LLayoutBuilder::BuildButton(backEntry, this) : nullptr;
    if (back != nullptr) {
        back->SetRelativeZ(kBackButtonZ);
        if (fpRoot == nullptr || !fpRoot->AddMember(back, true))
            delete back;
    }
    ShowRoot(fpRoot);
    if (fpRoot != nullptr)
        fpRoot->UpdateAll();
    QZOptions* options = QZOptions::Get();
    const int skill = options != nullptr ? options->GetSkill() : 1;
    // Skill 0 gives 20 pixels, 2 gives 5 and any other value 10; without options the skill counts
    // as 1, which gives 10.
    fSnapTolerance = skill == 0 ? 20.0f : skill == 2 ? 5.0f : 10.0f;
    // Deleted last, because the lists taken from it are in use up to the back button.
    delete layout;
}

void QZSurveillanceTapePuzzle::ExitPuzzle()
{
    // The puzzle leaves the mouse before its sprites go, so no mouse call reaches a screen that is
    // being taken down. The interview gets its listener back only after that.
    ListenToMouse(this, false);
    TakeDown();
    fDragging = 0;
    GiveInterviewBack();
}

void QZSurveillanceTapePuzzle::SetLayersVisible(int aTape, bool aVisible)
{
    // aTape is used as an index unchecked and must be 0 to 5.
    for (LSprite* layer : fpLayers[aTape])
        if (layer != nullptr)
            layer->SetVisible(aVisible);
}

void QZSurveillanceTapePuzzle::ShowTape(int aTape)
{
    // The old tape has to be hidden while fCurrentTape still names it; after the assignment below,
    // the same calls act on the new one.
    if (fpControls[fCurrentTape] != nullptr)
        fpControls[fCurrentTape]->Hide();
    SetLayersVisible(fCurrentTape, false);
    fCurrentTape = aTape;
    // Show drops any selection made earlier on that tape, but a tracked tape's control comes back
    // still locked.
    if (fpControls[fCurrentTape] != nullptr)
        fpControls[fCurrentTape]->Show();
    SetLayersVisible(fCurrentTape, true);
    if (fpIndicator != nullptr)
        fpIndicator->SetPosition(kIndicatorX[fCurrentTape], kIndicatorY);
    // There is one dialog for all the tapes, so it has to follow the current one. The marks are
    // one per tape and need no change here.
    if (fpTrackingDialog != nullptr)
        fpTrackingDialog->SetVisible(fTracked[fCurrentTape] != 0);
}

void QZSurveillanceTapePuzzle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // Once solved, the arrows and the back button do nothing while the line plays.
    if (fSolved != 0 || aEvent != kButtonClicked)
        return;
    // Both arrows wrap round: right from tape 5 gives (5 + 1) % 6 = 0, and left from tape 0 gives
    // (0 + 5) % 6 = 5.
    if (aButtonId.EqualsIgnoreCase(u"select_right")) {
        if (fCurrentTape <= kTapes - 1)
            ShowTape((fCurrentTape + 1) % kTapes);
    } else if (aButtonId.EqualsIgnoreCase(u"select_left")) {
        if (fCurrentTape >= 0)
            ShowTape((fCurrentTape + kTapes - 1) % kTapes);
    } else if (aButtonId.EqualsIgnoreCase(kBackButtonId)) {
        LeaveBack();
    }
}

void QZSurveillanceTapePuzzle::OnButtonDown(int)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    const LVector2 pointer = mouse->GetPosition();
    // The area runs from x 124 to 789 and from y 45 to 470. Only the press is tested against it; a
    // drag under way goes on outside.
    if (pointer.x < kAreaLeft || pointer.x > kAreaLeft + kAreaWidth || pointer.y < kAreaTop ||
        pointer.y > kAreaTop + kAreaHeight)
        return;
    fLastPointer = pointer;
    fDragging = 1;
    const QZSurveillanceTapeControl* control = fpControls[fCurrentTape];
    const int selected = control != nullptr ? control->GetSelected() : -1;
    // With no selection all three flags are set; with layer 1 selected they become 0, 1, 0. They
    // are fixed at the press and hold until the next one.
    for (int k = 0; k < kLayers; ++k)
        fDragLayer[k] = selected < 0 || selected == k ? 1 : 0;
}

void QZSurveillanceTapePuzzle::OnMouseMove(const LVector2& aPosition)
{
    if (fDragging == 0)
        return;
    // Layers move by the pointer's change since the last event, so they keep their offset from it:
    // a pointer going from 300 to 304 shifts them by 4 and does not pull them to itself.
    const LVector2 move(aPosition.x - fLastPointer.x, aPosition.y - fLastPointer.y);
    fLastPointer = aPosition;
    for (int k = 0; k < kLayers; ++k) {
        LSprite* layer = fpLayers[fCurrentTape][k];
        if (fDragLayer[k] == 0 || layer == nullptr)
            continue;
        const LVector2 at = layer->GetGlobalPosition();
        layer->SetPosition(at.x + move.x, at.y + move.y);
    }
}

void QZSurveillanceTapePuzzle::OnButtonUp(int)
{
    if (fDragging == 0)
        return;
    fDragging = 0;
    // Layers dragged together keep their places relative to one another, so there is nothing to
    // snap or to check. This also lets a tracked tape be moved without losing its tracking.
    if (fDragLayer[0] != 0 && fDragLayer[1] != 0 && fDragLayer[2] != 0)
        return;
    int moved = -1;
    for (int k = 0; k < kLayers && moved < 0; ++k)
        if (fDragLayer[k] != 0)
            moved = k;
    if (moved < 0)
        return;
    LSprite* layer = fpLayers[fCurrentTape][moved];
    if (layer == nullptr)
        return;
    const LVector2 at = layer->GetGlobalPosition();
    // The player lines a layer up with either of the others: it snaps onto
    // the nearer of those within the tolerance, the reference layer when
    // both are as near.
    LSprite* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (int reference : {kReference[moved], kOtherReference[moved]}) {
        LSprite* onto = fpLayers[fCurrentTape][reference];
        if (onto == nullptr)
            continue;
        const LVector2 target = onto->GetGlobalPosition();
        const float dx = std::fabs(at.x - target.x);
        const float dy = std::fabs(at.y - target.y);
        // The tolerance bounds each axis by itself: at 10, offsets of 9 and 9 still count, though
        // the straight distance is over 12.
        if (dx > fSnapTolerance || dy > fSnapTolerance)
            continue;
        const float distance = dx * dx + dy * dy;
        // Distances stay squared, as they are only compared: offsets 6 and 4 give 52 and beat 3
        // and 8, which give 73. The strict comparison keeps the reference layer, tested first, on
        // a tie.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = onto;
            nearestDistance = distance;
        }
    }
    // A layer released out of reach of both others stays where it was dropped.
    if (nearest == nullptr)
        return;
    const LVector2 target = nearest->GetGlobalPosition();
    // The target's coordinates are copied exactly, and CheckAlignment depends on that because it
    // compares for equality.
    layer->SetPosition(target.x, target.y);
    CheckAlignment();
}

void QZSurveillanceTapePuzzle::CheckAlignment()
{
    LSprite* const* layers = fpLayers[fCurrentTape];
    bool aligned = layers[0] != nullptr && layers[1] != nullptr && layers[2] != nullptr;
    if (aligned) {
        const LVector2 first = layers[0]->GetGlobalPosition();
        const LVector2 second = layers[1]->GetGlobalPosition();
        const LVector2 third = layers[2]->GetGlobalPosition();
        // Exact comparison works since snapped layers share the same values: once layer 0 has
        // snapped onto 1 and then 2 onto 1, all three are equal. A layer that is merely close does
        // not count.
        aligned = first.x == second.x && first.y == second.y && second.x == third.x && second.y == third.y;
    }
    if (fpTrackedMarks[fCurrentTape] != nullptr)
        fpTrackedMarks[fCurrentTape]->SetVisible(aligned);
    if (!aligned) {
        fTracked[fCurrentTape] = 0;
        if (fpTrackingDialog != nullptr)
            fpTrackingDialog->SetVisible(false);
        return;
    }
    // Locking also clears the selection, so later drags on this tape move all three layers and
    // cannot pull one out of line.
    if (fpControls[fCurrentTape] != nullptr)
        fpControls[fCurrentTape]->ShowLocked();
    // Must be set before IsSolved, which reads this flag when the current tape is the last.
    fTracked[fCurrentTape] = 1;
    if (fpTrackingDialog != nullptr)
        fpTrackingDialog->SetVisible(true);
    IsSolved();
}

bool QZSurveillanceTapePuzzle::IsSolved()
{
    // Only the last tape's flag decides; the other five are not looked at. This is more than a
    // query: each call that gets past here raises the event and starts the line again.
    if (fTracked[kTapes - 1] == 0)
        return false;
    fSolved = 1;
    ListenToMouse(this, false);
    RaiseEvent(LString(kSolvedEvent));
    if (!PlayLine(LString(kSolvedLine), LString(kSolvedSoundId))) {
        // Without the line whose end would close it, the puzzle closes now.
        LASSERT_FAILURE(u"");
        CloseIfTop();
    }
    return true;
}

void QZSurveillanceTapePuzzle::OnSoundDone(const LString&)
{
    // The id is not checked, so the end of any sound reported here closes the puzzle.
    EndLine();
    CloseIfTop();
}
