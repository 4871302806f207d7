/*
 * Runs one shared action cursor: a strip and five buttons that fade in, hold the mouse, and report
 * one chosen action to one listener. Open shows the group, locks the mouse to it and joins the
 * frame manager; OnFrame then steps the blend, and once the fade-in ends it also follows the
 * pointer to time the tooltips. A press on a button arrives in OnButtonEvent and goes on to the
 * listener as a code from 1 to 5, while a press beside the buttons sends 0 and starts the
 * fade-out. The end of a fade-out hides the group and leaves the frame manager; Dismiss does the
 * same at once. Layout constants serve both the live cursor and the static placement methods, so
 * the two must stay in step.
 */
#include "multicursor/QZMultiCursor.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LSprite.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "Input/LMouse.h"
#include "LImage.h"
#include "LRectangle.h"
#include "Render/LTextureManager.h"
#include "container/LColor.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "multicursor/QZMultiCursorListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"
#include "time/LGameClock.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "ui/QZCursor.h"

namespace {

// Side of a square button, both on the screen and in the texture.
const float kCell = 51.0f;
// Between a button and its tooltip; the screen's width.
const float kToolTipGap = 4.0f;
const float kScreenWidth = 800.0f;
// By action code 1..5 (index 0 unused): id, sprite name stem, texture row.
const char16_t* const kIds[6] = {u"", u"use", u"collect", u"analyze", u"talk", u"look"};
const char16_t* const kStems[6] = {u"", u"useButton", u"collectButton", u"analyzeButton", u"talkButton", u"eyeButton"};
// Rows run from the top button to the bottom one: look is row 0 and talk row 4. The normal talk
// picture, column 1, thus covers the texels from (51, 204) to (102, 255).
const int kRows[6] = {0, 1, 2, 3, 4, 0};
// Button positions by side and action code.
const float kPositions[2][6][2] = {
    {{0, 0}, {20, 52}, {30, 107}, {20, 163}, {0, 215}, {0, 0}},
    {{0, 0}, {9, 52}, {0, 107}, {9, 163}, {27, 215}, {27, 0}},
};
// Left, top, right and bottom of the strip in the texture, by side. The strips start at 153, just
// past the three button columns of 51.
const float kStripTexels[2][4] = {{153, 0, 203, 190}, {204, 0, 255, 190}};
const float kStripPositions[2][2] = {{19, 38}, {10, 38}};
// Texture column by button state: disabled "_n", normal "_o", over "_d".
const struct {
    int state;
    int column;
    const char16_t* suffix;
} kCells[3] = {{XBTNSTATE_DISABLED, 0, u"_n"}, {XBTNSTATE_NORMAL, 1, u"_o"}, {XBTNSTATE_OVER, 2, u"_d"}};

// Open puts the cursor no lower than this; the cursor's height (the talk
// button's foot); the room a cursor leaves beside its thing.
const float kLowest = 300.0f;
const float kHeight = 215.0f + kCell;
const float kGap = 6.0f;

// The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 10 and 10
// to 20 are apart.
bool Overlap(const LRectangle& aOne, const LRectangle& aOther)
{
    return aOne.x < aOther.x + aOther.width && aOther.x < aOne.x + aOne.width && aOne.y < aOther.y + aOther.height &&
           aOther.y < aOne.y + aOne.height;
}

const LColor kEnabledTip(0.8f, 0.96f, 1.0f, 0.62f);
const LColor kDisabledTip(0.8f, 0.4f, 0.4f, 0.4f);

float Now()
{
    // Without a timer the time stays 0, so a fade makes no step and no tooltip comes due.
    LITimer* timer = LITimer::Get();
    return timer != nullptr ? timer->GetTime() : 0.0f;
}

} // namespace

QZMultiCursor* QZMultiCursor::sInstance = nullptr;

QZMultiCursor* QZMultiCursor::Get()
{
    if (sInstance == nullptr) {
        QZMultiCursor* cursor = LNEW QZMultiCursor();
        if (cursor == nullptr) {
            LERROR(u"QZMultiCursor creation failure.");
            return nullptr;
        }
        // Set only after the allocation succeeded, so a failed call leaves it null and the next
        // call tries again.
        sInstance = cursor;
        cursor->Build();
        cursor->SetId(LString(u"multicursor"));
        cursor->SetRelativeZ(9500.0f);
        cursor->SetVisible(false);
        if (LDisplayManager* display = LDisplayManager::Get())
            display->AddMember(cursor);
    }
    return sInstance;
}

QZMultiCursor::QZMultiCursor()
    : fpStrip(nullptr), fpButtons{}, fpOrdered{}, fTexture(0), fFading(false), fLastTick(-1.0f), fBlend(0.0f),
      fStep(0.1f), fHideAtEnd(false), fOpen(false), fHovered(-1), fpTips{}, fpPendingTip(nullptr),
      fpShownTip(nullptr), fTipPending(false), fTipShown(false), fTipTime(0.0f), fpListener(nullptr), fSide(0),
      fFrameListening(false)
{
}

QZMultiCursor::~QZMultiCursor()
{
    LFrameManager* frames = LFrameManager::GetExisting();
    if (frames != nullptr && fFrameListening)
        frames->RemoveListener(this);
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->RemoveListener(this);
    // The tooltips are kept by their manager under the ids that Build gave them. Each one it hands
    // back is deleted here.
    if (LToolTipManager* tips = LToolTipManager::Get()) {
        for (int i = 0; i < 5; ++i) {
            LToolTip* tip = nullptr;
            if (tips->RemoveToolTip(LString(u"mctooltip_") + i, &tip))
                delete tip;
        }
    }
    // Lets a later Get build a new cursor instead of returning the deleted one.
    if (sInstance == this)
        sInstance = nullptr;
}

void QZMultiCursor::Build()
{
    LTextureManager* textures = LTextureManager::Get();
    // The texture is looked up by name first, so a cursor built again reuses it and the image file
    // is read only when the handle is 0.
    fTexture = textures->GetHandle(LString(u"multicursor_tex"));
    if (fTexture == 0) {
        LImage* image = nullptr;
        if (!LImage::CreateImage(LString(u"//textures/multicursor.tga"), &image) || image == nullptr)
            LASSERT_FAILURE(u"");
        else
            fTexture = textures->CreateTexture(LString(u"multicursor_tex"), image);
        delete image;
    }

    fpStrip = LNEW LSprite();
    fpStrip->SetId(LString(u"menusprite"));
    LVector2 stripTopLeft(kStripTexels[0][0], kStripTexels[0][1]);
    LVector2 stripBottomRight(kStripTexels[0][2], kStripTexels[0][3]);
    fpStrip->SetTexture(fTexture, &stripTopLeft, &stripBottomRight);
    fpStrip->SetPosition(kStripPositions[0][0], kStripPositions[0][1]);

    // Slot 0 of fpButtons stays null, since action codes start at 1; loops over the array must
    // start there too.
    for (int action : {5, 1, 2, 3, 4}) {
        LButton* button = LNEW LButton();
        fpButtons[action] = button;
        button->SetId(LString(kIds[action]));
        button->SetRelativeZ(10.0f);
        button->AttachMouse(this, -100.0f);
        for (const auto& cell : kCells) {
            LSprite* sprite = LNEW LSprite();
            sprite->SetId(LString(kStems[action]) + cell.suffix);
            LVector2 topLeft(cell.column * kCell, kRows[action] * kCell);
            LVector2 bottomRight(topLeft.x + kCell, topLeft.y + kCell);
            sprite->SetTexture(fTexture, &topLeft, &bottomRight);
            button->AddButtonStateObject(cell.state, sprite);
        }
        button->SetPosition(kPositions[0][action][0], kPositions[0][action][1]);
        // Only look starts enabled; the other four wait for SetActionEnabled.
        if (action != 5)
            button->SetEnabled(false);
    }
    // Tooltip order is the action code less one: index 0 is use and index 4 is look. fpTips
    // follows the same order, so one index serves both arrays.
    for (int i = 0; i < 5; ++i)
        fpOrdered[i] = fpButtons[i + 1];

    SetVisible(false);
    AddMember(fpStrip, true);
    for (int action : {1, 2, 3, 4, 5})
        AddMember(fpButtons[action], true);

    LPropertyList texts;
    texts.LoadFromFile(LString(u"//dataroot/assets/tooltips.txt"), true);
    LIFont* font = LFontManager::Get() != nullptr ? LFontManager::Get()->GetFont(LString(u"tahoma10black")) : nullptr;
    LToolTipManager* tips = LToolTipManager::Get();
    for (int i = 0; i < 5; ++i) {
        // Without a tooltip manager the entries stay null, which is why each use of fpTips tests
        // for null.
        LToolTip* tip = tips != nullptr ? tips->CreateToolTip(font, LString(u"mctooltip_") + i, 9700.0f) : nullptr;
        fpTips[i] = tip;
        if (tip == nullptr)
            continue;
        tip->SetBackgroundColor(kEnabledTip);
        tip->SetBorderColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
        bool found = false;
        tip->SetText(texts.GetString(LString(kIds[i + 1]), &found));
        tip->Hide();
    }
}

void QZMultiCursor::Open(const LVector2& aPosition)
{
    // A cursor that is fading out is still visible, so a call during the fade-out is dropped as
    // well.
    if (IsLocalVisible())
        return;
    // The same limit as kLowest, which GetPieces applies; if the two differed, the computed
    // rectangles would not match the cursor drawn.
    SetPosition(aPosition.x, aPosition.y < 300.0f ? aPosition.y : 300.0f);
    fLastTick = Now();
    fBlend = 0.0f;
    fStep = 0.1f;
    SetBlend(0.0f);
    SetVisible(true);
    if (QZCursor* cursor = QZCursor::Get())
        cursor->SetCursor(1, LString());
    EnableButtons(true);
    fFading = true;
    ListenToFrames(true);
}

void QZMultiCursor::EnableButtons(bool aOn)
{
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    // The old lock is let go before the new set is built, starting with look and adding the rest.
    // The group itself is in the set because its OnButtonDown handles a press beside the buttons.
    mouse->Unlock(nullptr);
    if (aOn) {
        mouse->Lock(fpButtons[5]);
        for (int action : {1, 2, 3, 4})
            mouse->AddLock(fpButtons[action]);
        mouse->AddLock(this);
        if (LCursor* cursor = LCursor::Get())
            mouse->AddLock(cursor);
        if (QZCursor* cursor = QZCursor::Get())
            mouse->AddLock(cursor);
        for (int action = 1; action <= 5; ++action)
            fpButtons[action]->UpdateStateObject();
    } else {
        mouse->Unlock(fpButtons[5]);
    }
}

void QZMultiCursor::ListenToFrames(bool aOn)
{
    if (aOn == fFrameListening)
        return;
    LFrameManager* frames = LFrameManager::Get();
    if (frames == nullptr)
        return;
    // The flag follows what the manager answers: a failed join leaves it false and a failed
    // removal leaves it true, so the next call tries again.
    fFrameListening = aOn ? frames->AddListener(this, 0.0f) : !frames->RemoveListener(this);
}

void QZMultiCursor::HideToolTips()
{
    for (LToolTip* tip : fpTips) {
        if (tip != nullptr)
            tip->FadeOut();
    }
}

void QZMultiCursor::StartFadeOut(bool aHideAtEnd)
{
    fOpen = false;
    // A tooltip still waiting for its second does not show over a closed cursor.
    fTipPending = false;
    HideToolTips();
    fHideAtEnd = aHideAtEnd;
    // The fade restarts from full blend and counts its time from now, so the first step waits for
    // more than 0.015 s.
    fLastTick = Now();
    fBlend = 1.0f;
    fStep = -0.1f;
    fFading = true;
}

// Sends no code 0 to the listener and leaves it registered, unlike Dismiss.
void QZMultiCursor::Close(bool aHideAtEnd)
{
    // The buttons are handed a release and a pointer at (0, 0) directly, before the mouse is
    // unlocked.
    for (LButton* button : fpOrdered) {
        button->OnButtonUp(1);
        button->OnMouseMove(LVector2(0.0f, 0.0f));
    }
    StartFadeOut(aHideAtEnd);
    if (LMouse* mouse = LMouse::Get()) {
        mouse->Unlock(nullptr);
        mouse->Unlock(fpButtons[5]);
    }
}

void QZMultiCursor::Dismiss()
{
    // A hidden cursor with no fade running has nothing to end, and its listener is not told.
    if (!IsLocalVisible() && !fFading)
        return;
    if (QZMultiCursorListener* listener = fpListener) {
        // Cleared before the call, so that a listener calling back into Dismiss is not told twice,
        // and one that sets a new listener does not have it wiped here.
        fpListener = nullptr;
        listener->OnAction(0);
    }
    fTipPending = false;
    for (LToolTip* tip : fpTips)
        if (tip != nullptr)
            tip->Hide();
    fpShownTip = nullptr;
    fTipShown = false;
    fHovered = -1;
    fOpen = false;
    fFading = false;
    fBlend = 0.0f;
    SetBlend(0.0f);
    SetVisible(false);
    ListenToFrames(false);
    if (LMouse* mouse = LMouse::Get()) {
        mouse->Unlock(nullptr);
        mouse->Unlock(fpButtons[5]);
    }
}

bool QZMultiCursor::SetListener(QZMultiCursorListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"SetListener failure. NULL arg.");
        return false;
    }
    // Replaces the former listener without telling it. RemoveListener takes away only the current
    // one, so a former owner cannot unhook its successor.
    fpListener = apListener;
    return true;
}

bool QZMultiCursor::RemoveListener(QZMultiCursorListener* apListener)
{
    if (apListener == nullptr || apListener != fpListener)
        return false;
    fpListener = nullptr;
    return true;
}

bool QZMultiCursor::SetActionEnabled(int aAction, bool aEnabled)
{
    if (aAction >= 1 && aAction <= 5) {
        fpButtons[aAction]->SetEnabled(aEnabled);
        fpButtons[aAction]->InvalidateEnabled();
        fpButtons[aAction]->UpdateStateObject();
    }
    return true;
}

void QZMultiCursor::GetPieces(const LVector2& aAt, int aSide, LRectangle oPieces[6])
{
    const int side = aSide == 1 ? 1 : 0;
    const float x = aAt.x;
    // Clamped as in Open, so a caller may pass the position it is about to open at.
    const float y = aAt.y < kLowest ? aAt.y : kLowest;
    oPieces[0] = LRectangle(x + kStripPositions[side][0], y + kStripPositions[side][1],
                            kStripTexels[side][2] - kStripTexels[side][0], kStripTexels[side][3] - kStripTexels[side][1]);
    for (int action = 1; action <= 5; ++action)
        oPieces[action] = LRectangle(x + kPositions[side][action][0], y + kPositions[side][action][1], kCell, kCell);
}

LVector2 QZMultiCursor::PlaceBeside(const LRectangle& aThing, const std::vector<LRectangle>& aOthers, int& oSide)
{
    const float middle = aThing.y + aThing.height / 2.0f;
    // Centres the cursor's height of 266 on the thing, within 0 to 300. A middle at 230 gives 97,
    // one at 100 gives 0 and one at 500 gives 300.
    const float y = std::max(0.0f, std::min(middle - kHeight / 2.0f, kLowest));
    LVector2 best(aThing.x + aThing.width + kGap, y);
    int bestScore = -1;
    oSide = 0;
    for (int side = 0; side < 2; ++side) {
        LRectangle pieces[6];
        // Laid out at x 0 first, only to measure how far the pieces reach to each side; the real x
        // depends on that reach.
        GetPieces(LVector2(0.0f, y), side, pieces);
        float left = pieces[0].x, right = pieces[0].x + pieces[0].width;
        for (const LRectangle& piece : pieces) {
            left = std::min(left, piece.x);
            right = std::max(right, piece.x + piece.width);
        }
        // For a thing from x 300 to 400, side 0 opens at 406. The pieces of side 1 reach 78 to the
        // right, so that side opens at 300 - 6 - 78 = 216.
        const float x = side == 0 ? aThing.x + aThing.width + kGap - left : aThing.x - kGap - right;
        GetPieces(LVector2(x, y), side, pieces);
        int covered = 0;
        for (const LRectangle& other : aOthers)
            for (const LRectangle& piece : pieces)
                if (Overlap(piece, other)) {
                    ++covered;
                    // A thing counts once, however many pieces lie over it.
                    break;
                }
        // Only the left and right edges are tested; the height was already bounded by the clamp on
        // y.
        const bool onScreen = x + left >= 0.0f && x + right <= kScreenWidth;
        // Off the screen counts for more than any number of things covered.
        const int score = (onScreen ? 0 : 100000) + covered;
        // The strict comparison keeps side 0, tried first, on a tie. The -1 means that no side has
        // been scored yet.
        if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            best = LVector2(x, y);
            oSide = side;
        }
    }
    return best;
}

void QZMultiCursor::SetOrientation(int aSide)
{
    // Without its texture the cursor keeps the old layout whole, as fSide, the strip and the
    // buttons change together or not at all.
    if (fTexture == 0 || LTextureManager::Get()->GetTexture(fTexture) == nullptr)
        return;
    int side = aSide == 1 ? 1 : 0;
    fSide = side;
    LVector2 topLeft(kStripTexels[side][0], kStripTexels[side][1]);
    LVector2 bottomRight(kStripTexels[side][2], kStripTexels[side][3]);
    fpStrip->SetTexture(fTexture, &topLeft, &bottomRight);
    fpStrip->SetPosition(kStripPositions[side][0], kStripPositions[side][1]);
    for (int action = 1; action <= 5; ++action)
        fpButtons[action]->SetPosition(kPositions[side][action][0], kPositions[side][action][1]);
}

int QZMultiCursor::ButtonAt(const LVector2& aPoint)
{
    LVector2 origin = GetGlobalPosition();
    for (int i = 0; i < 5; ++i) {
        const LVector2& at = fpOrdered[i]->GetLocalPosition();
        float left = origin.x + at.x;
        float top = origin.y + at.y;
        // Left and top edges belong to the button, right and bottom edges do not. With the cursor
        // at (100, 50) and side 0, use takes x from 120 up to but not including 171, and y from
        // 102 up to 153.
        if (aPoint.x >= left && aPoint.x < left + kCell && aPoint.y >= top && aPoint.y < top + kCell)
            return i;
    }
    return -1;
}

void QZMultiCursor::OnFrame()
{
    float now = Now();
    LMouse* mouse = LMouse::Get();
    LVector2 pointer = mouse != nullptr ? mouse->GetPosition() : LVector2(0.0f, 0.0f);
    // Hovering is followed only once the fade-in has ended, so no tooltip is timed over a
    // half-drawn cursor.
    if (fOpen) {
        int index = ButtonAt(pointer);
        if (index < 0) {
            fTipPending = false;
            fTipShown = false;
            if (fpShownTip != nullptr)
                fpShownTip->FadeOut();
            fpShownTip = nullptr;
            fHovered = -1;
        } else if (index != fHovered) {
            // The wait of 1 s starts when the pointer enters a button; moving about within it does
            // not restart the wait. Passing to another button fades the old tooltip out and starts
            // over.
            if (fpShownTip != nullptr)
                fpShownTip->FadeOut();
            fpShownTip = nullptr;
            fTipShown = false;
            fpPendingTip = fpTips[index];
            // The colour is chosen as the wait begins, from the button's enabled state at that
            // moment.
            if (fpPendingTip != nullptr)
                fpPendingTip->SetBackgroundColor(fpOrdered[index]->IsButtonEnabled() ? kEnabledTip : kDisabledTip);
            fTipPending = fpPendingTip != nullptr;
            fTipTime = now + 1.0f;
            fHovered = index;
        }
    }
    if (fTipPending && now > fTipTime) {
        fTipPending = false;
        fTipShown = true;
        PlaceToolTip(fpPendingTip, fHovered);
        fpPendingTip->FadeIn();
        // Remembered so that leaving the button can fade out this tooltip. A frame that shows a
        // tooltip makes no fade step.
        fpShownTip = fpPendingTip;
    } else if (fFading && now - fLastTick > 0.015f) {
        // At 0.1 a step, each more than 0.015 s after the last, a fade takes about ten steps. A
        // slow frame still makes only one step, so the fade lengthens rather than jumps.
        fBlend += fStep;
        if (fBlend <= 0.0f) {
            fBlend = 0.0f;
            SetVisible(false);
            fOpen = false;
            if (fHideAtEnd)
                SetActive(false);
            fLastTick = -1.0f;
            // Only the end of a fade-out leaves the frame manager; after a fade-in the callbacks
            // must go on, as they drive the tooltips.
            ListenToFrames(false);
            fFading = false;
        } else if (fBlend > 1.0f) {
            fBlend = 1.0f;
            fLastTick = -1.0f;
            // Undoes the deactivation left by an earlier Close(true); OnButtonEvent takes no
            // choice from an inactive group.
            SetActive(true);
            fOpen = true;
            fFading = false;
        }
        SetBlend(fBlend);
        fLastTick = now;
    }
}

void QZMultiCursor::PlaceToolTip(LToolTip* apTip, int aIndex)
{
    // Beside its button, on the button's own rows, which no other button
    // shares: the tooltip covers no button's name. Right of the button, or
    // left of it where the screen ends first.
    const LSRectangle* box = apTip->GetBackground();
    const LRectangle* size = box != nullptr ? box->GetRectangle() : nullptr;
    // A tooltip without a background rectangle is placed as if it had no size.
    const float width = size != nullptr ? size->width : 0.0f;
    const float height = size != nullptr ? size->height : 0.0f;
    const LVector2 button = GetGlobalPosition() + fpOrdered[aIndex]->GetLocalPosition();
    float x = button.x + kCell + kToolTipGap;
    // With a button at x 700 and a tooltip 60 wide, the right side would end at 755 + 60 = 815,
    // past 800, so it goes to 700 - 4 - 60 = 636.
    if (x + width > kScreenWidth)
        x = button.x - kToolTipGap - width;
    // Centred on the button's height, with the offset rounded down to a whole unit: a height of 20
    // gives 15.5, so 15.
    apTip->SetPosition(x, button.y + std::floor((kCell - height) * 0.5f));
}

void QZMultiCursor::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // The buttons keep listening to the mouse once the cursor has closed:
    // a hidden or closing cursor takes no choice, and leaves the press to
    // whatever lies under it.
    if (!IsActive() || aEvent != 0 || !TakesChoices())
        return;
    fTipPending = false;
    fTipShown = false;
    HideToolTips();
    if (LGameClock* clock = LGameClock::Get())
        clock->AdvanceTime(1.0f, true);
    // The id is turned back into its action code, ignoring case. Nothing here starts the fade-out:
    // a choice alone leaves the cursor open.
    for (int action = 1; action <= 5; ++action) {
        if (aButtonId.EqualsIgnoreCase(kIds[action])) {
            if (fpListener != nullptr)
                fpListener->OnAction(action);
            if (LMouse* mouse = LMouse::Get())
                mouse->Consume();
            return;
        }
    }
}

bool QZMultiCursor::TakesChoices()
{
    // A fade-in counts as taking choices, since fStep is then positive; only the fade-out, with
    // its negative step, refuses them.
    return IsLocalVisible() && !(fFading && fStep < 0.0f);
}

void QZMultiCursor::OnButtonDown(int aButton)
{
    if (aButton != 1)
        return;
    LMouse* mouse = LMouse::Get();
    // A press on a button is left to that button, which reports it through OnButtonEvent. Without
    // this test one press would send both code 0 and the action.
    if (mouse == nullptr || ButtonAt(mouse->GetPosition()) >= 0)
        return;
    if (fpListener != nullptr)
        fpListener->OnAction(0);
    StartFadeOut(false);
    // Changes nothing while the cursor is already among the frame listeners; otherwise it joins,
    // as the fade-out needs OnFrame to reach its end.
    ListenToFrames(true);
    mouse->Unlock(nullptr);
    mouse->Unlock(fpButtons[5]);
    // Consumed last, after the listener was told and the lock let go, as this press was spent on
    // closing the cursor.
    mouse->Consume();
}

void QZMultiCursor::OnMouseMove(const LVector2&)
{
}

void QZMultiCursor::OnButtonUp(int aButton)
{
    // Reading the active state brings it up to date when it was marked.
    if (aButton == 1)
        IsActive();
}

bool QZMultiCursor::Render(LRenderer* apRenderer)
{
    return LDisplayGroup::Render(apRenderer);
}

LString QZMultiCursor::ToString() const
{
    return FormatDump("QZMultiCursor", this);
}
