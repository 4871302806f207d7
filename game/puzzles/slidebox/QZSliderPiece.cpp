/*
 * Moves one bar of the slide box between three stops, driven by clicks and frame callbacks.
 * OnButtonEvent picks the new stop and StartMove tells the puzzle and begins listening for frames;
 * OnFrame then steps the group until it passes the stop, leaves the frames and calls EndSlide.
 * fStop already names the destination while the bar is still under way, so a test of the solved
 * stop means a bar at rest only when IsMoving is false.
 */
#include "puzzles/slidebox/QZSliderPiece.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "LVector2.h"
#include "container/LPropertyList.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "puzzles/QZPuzzle.h"
#include "puzzles/slidebox/QZSlideBoxPuzzle.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kStepPixels = 2.0f;
constexpr float kStepInterval = 0.025f;
constexpr int kStartStop = 1;
constexpr float kVerticalZ = 20.0f;
// Horizontal bars lie over the vertical ones.
constexpr float kHorizontalZ = 25.0f;
constexpr float kBarBlend = 0.5f;

} // namespace

QZSliderPiece::QZSliderPiece()
    : fpGroup(nullptr), fpPuzzle(nullptr), fOrientation(kVertical), fStep(0.0f), fLastStepTime(0.0f),
      fStop(kStartStop), fHorizontalStops{18.0f, 56.0f, 95.0f}, fVerticalStops{98.0f, 139.0f, 179.0f},
      fpButtons{nullptr, nullptr}, fSolvedStop(0), fOnFrames(false)
{
}

QZSliderPiece::~QZSliderPiece()
{
    // A bar deleted in the middle of a move is still a frame listener, and the next frame would
    // call a dead object.
    QZPuzzle::ListenToFrames(this, false, fOnFrames);
}

bool QZSliderPiece::Create(const LPropertyList* apEntry, QZSlideBoxPuzzle* apPuzzle, LDisplayGroup* apRoot)
{
    fpPuzzle = apPuzzle;
    if (apEntry == nullptr)
        return false;
    bool hasId = false;
    bool hasType = false;
    bool hasPosition = false;
    const LString id = apEntry->GetString(LString(u"id"), &hasId);
    const LString type = apEntry->GetString(LString(u"type"), &hasType);
    const LVectorFloat position = apEntry->GetVectorFloat(LString(u"position"), &hasPosition);
    if (!hasId || !hasType || !hasPosition)
        return false;
    // Asserts once for each missing coordinate, so an empty position asserts twice; the lines
    // below then put 0 in its place.
    for (int i = position.GetCount(); i < 2; ++i)
        LASSERT_FAILURE(u"");
    const float x = position.GetCount() > 0 ? position[0] : 0.0f;
    const float y = position.GetCount() > 1 ? position[1] : 0.0f;
    bool found = false;
    // found is not looked at: an entry without "solved" is still accepted.
    fSolvedStop = apEntry->GetInt(LString(u"solved"), &found);

    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetId(id);
    fpGroup->SetPosition(x, y);
    // Any type other than "vertical", in whatever case, makes a horizontal bar.
    const bool vertical = type.EqualsIgnoreCase(u"vertical");
    fOrientation = vertical ? kVertical : kHorizontal;
    fpGroup->SetRelativeZ(vertical ? kVerticalZ : kHorizontalZ);

    if (!LLayoutBuilder::BuildSprites(apEntry->GetList(LString(u"sprites")), fpGroup))
        LASSERT_FAILURE(u"");
    LPropertyList* buttons = apEntry->GetList(LString(u"buttons"));
    if (buttons == nullptr)
        LASSERT_FAILURE(u"");
    // A layout with fewer than two arrows gives a bar that works with those
    // it has.
    for (int i = 0; buttons != nullptr && i < 2 && i < buttons->GetCount(); ++i) {
        LButton* button = LLayoutBuilder::BuildButton(buttons->GetListAt(i), this);
        if (button == nullptr)
            continue;
        // A refused or unbuilt button leaves its slot null, which SetButtonsEnabled skips.
        if (!fpGroup->AddMember(button, true)) {
            delete button;
            continue;
        }
        fpButtons[i] = button;
    }

    // The stop is not worked out from the position read above, so the layout has to place the bar
    // at its middle stop for the two to agree.
    fStop = kStartStop;
    fpGroup->SetBlend(kBarBlend);
    if (apRoot == nullptr || !apRoot->AddMember(fpGroup, true)) {
        delete fpGroup;
        fpGroup = nullptr;
        return false;
    }
    return true;
}

void QZSliderPiece::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    // Clicks during a move are dropped, so fStop and fStep cannot change before the bar arrives.
    if (aEvent != QZPuzzle::kButtonClicked || fOnFrames)
        return;
    if (aButtonId.EqualsIgnoreCase(u"up") || aButtonId.EqualsIgnoreCase(u"left")) {
        // At an end stop the click does nothing, and the puzzle hears of no slide.
        if (fStop > 0) {
            --fStop;
            StartMove(-kStepPixels);
        }
    } else if (aButtonId.EqualsIgnoreCase(u"down") || aButtonId.EqualsIgnoreCase(u"right")) {
        if (fStop < kStops - 1) {
            ++fStop;
            StartMove(kStepPixels);
        }
    }
}

void QZSliderPiece::StartMove(float aStep)
{
    fStep = aStep;
    if (fpPuzzle != nullptr)
        fpPuzzle->StartSlide();
    // Counting from the click makes the first step wait a full interval too.
    fLastStepTime = QZPuzzle::Now();
    QZPuzzle::ListenToFrames(this, true, fOnFrames);
}

void QZSliderPiece::OnFrame()
{
    if (fpGroup == nullptr || !QZPuzzle::MoreThanSince(fLastStepTime, kStepInterval))
        return;
    LVector2 at = fpGroup->GetGlobalPosition();
    const bool horizontal = fOrientation == kHorizontal;
    float& coordinate = horizontal ? at.x : at.y;
    coordinate += fStep;
    // Going up from 139 to 98, 20 steps reach 99 and the 21st gives 97, which is past 98 and is
    // set back to 98. Going down to 179, the 20th step lands on 179 and the 21st, at 181, arrives.
    const float target = horizontal ? fHorizontalStops[fStop] : fVerticalStops[fStop];
    // Landing on the stop is not arriving: the next step passes it.
    const bool arrived = fStep < 0.0f ? coordinate < target : coordinate > target;
    if (arrived) {
        coordinate = target;
        // Leaving the frames comes before EndSlide, because this object may not be touched after
        // that call.
        QZPuzzle::ListenToFrames(this, false, fOnFrames);
    }
    fpGroup->SetPosition(at);
    fLastStepTime = QZPuzzle::Now();
    // The arrival that opens the box deletes this bar: nothing follows it.
    if (arrived && fpPuzzle != nullptr)
        fpPuzzle->EndSlide();
}

void QZSliderPiece::SetButtonsEnabled(bool aEnabled)
{
    for (LButton* button : fpButtons)
        if (button != nullptr)
            button->SetEnabled(aEnabled);
}

LString QZSliderPiece::ToString() const
{
    return FormatDump("QZSliderPiece", this);
}
