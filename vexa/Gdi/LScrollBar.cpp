/*
 * Keeps a bar, a content object and two arrow buttons in step along one axis. Button events begin
 * and end a hold on an arrow or the bar; during it the scroll bar listens to frames, and OnFrame
 * repeats arrow steps or follows the mouse. A step changes the content offset and derives the bar
 * from it, a drag does the reverse, and both end in UpdatePositions, which moves the objects,
 * updates the arrows and tells the listener. Create must come first, since it supplies the buttons
 * and sizes. The element being held is static, shared by all scroll bars.
 */
#include "Gdi/LScrollBar.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LScrollBarListener.h"
#include "Input/LMouse.h"
#include "object/LBase.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

#include <algorithm>
#include <iterator>

// Names the kind of element held, not its scroll bar: while it is kBar, arrow presses are ignored
// in every scroll bar.
int LScrollBar::sActiveElement = LScrollBar::kNone;

// fLastNotifiedOffset starts at -1, which no clamped offset equals, so the first UpdatePositions
// counts as a change even at offset 0.
LScrollBar::LScrollBar()
    : fHorizontal(false), fpContent(nullptr), fpBar(nullptr), fDragging(false), fpUpArrow(nullptr), fUpPressed(false),
      fUpOver(false), fpDownArrow(nullptr), fDownPressed(false), fDownOver(false), fFirstStepPending(false),
      fLastStepTime(0.0f), fRepeatInterval(0.03f), fFirstRepeatDelay(0.3f), fpTimer(nullptr), fpListener(nullptr),
      fBarOffset(0), fBarAreaHeight(0), fBarHeight(0), fBarPressPosition(0), fContentHeight(0), fTravel(0), fRange(0),
      fFraction(0.0f), fContentOffset(0), fScrollIncrement(0), fScrollAreaHeight(0), fLastNotifiedOffset(-1),
      fpHeard{nullptr, nullptr, nullptr}
{
}

LScrollBar::~LScrollBar()
{
    // Frames are heard only while an arrow is held or the bar dragged.
    if (fUpPressed || fDownPressed || fDragging) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
    }
    // What this scroll bar holds must not keep every other one waiting.
    const bool holding = (fUpPressed && sActiveElement == kUpArrow) ||
                         (fDownPressed && sActiveElement == kDownArrow) || (fDragging && sActiveElement == kBar);
    if (holding)
        sActiveElement = kNone;
    if (fDragging) {
        if (LMouse* mouse = LMouse::GetExisting())
            mouse->Unlock();
    }
    fpTimer = nullptr;
    fpListener = nullptr;
    fpContent = nullptr;
    // A button whose listener is someone else's goes on reporting to it.
    for (LButton* button : fpHeard)
        if (button != nullptr)
            button->RemoveListener();
}

// The buttons are borrowed, not deleted here. A successful call drops the content object, so
// SetContentGroup has to follow.
bool LScrollBar::Create(LButton* apDownArrow, LButton* apUpArrow, LButton* apBar, int aBarHeight, int aBarAreaHeight,
                        int aContentHeight, float aContentStartX, float aContentStartY, int aScrollAreaHeight,
                        int aScrollIncrement, bool aHorizontal)
{
    if (apDownArrow == nullptr || apUpArrow == nullptr || apBar == nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    fHorizontal = aHorizontal;
    fpContent = nullptr;
    fpUpArrow = apUpArrow;
    fpDownArrow = apDownArrow;
    fpBar = apBar;
    fExtent.SetControls(fpUpArrow, fpDownArrow, fpBar);
    // A refusal is ignored; a button already reporting to this scroll bar
    // (from an earlier Create) still does.
    LButton* const heardBefore[3] = {fpHeard[0], fpHeard[1], fpHeard[2]};
    LButton* const buttons[3] = {fpUpArrow, fpDownArrow, fpBar};
    // Searches the whole old list, because a button may come back in a different role.
    for (int i = 0; i < 3; ++i) {
        const bool before = std::find(std::begin(heardBefore), std::end(heardBefore), buttons[i]) !=
                            std::end(heardBefore);
        fpHeard[i] = (buttons[i]->SetListener(this) || before) ? buttons[i] : nullptr;
    }
    fUpPressed = fUpOver = fDownPressed = fDownOver = fDragging = false;
    // Where the bar stands now becomes offset 0, so it must be at the start of its track on entry.
    fBarStart = fpBar->GetLocalPosition();
    fRepeatInterval = 0.03f;
    fFirstRepeatDelay = 0.3f;
    fBarAreaHeight = aBarAreaHeight;
    fBarHeight = aBarHeight;
    fTravel = aBarAreaHeight - aBarHeight;
    fScrollAreaHeight = aScrollAreaHeight;
    fContentOffset = 0;
    // Needs fTravel and fScrollAreaHeight, set above, to work out the range and the offsets.
    SetContentHeight(aContentHeight);
    fContentStart = LVector2(aContentStartX, aContentStartY);
    fScrollIncrement = aScrollIncrement;
    fFraction = 0.0f;
    fpTimer = LITimer::Get();
    SyncBarToContent();
    return true;
}

bool LScrollBar::SetContentGroup(LIDisplayObject* apContent)
{
    if (apContent == nullptr) {
        LERROR(u"SetContentGroup failure. NULL arg.");
        return false;
    }
    fpContent = apContent;
    SyncBarToContent();
    return true;
}

// Keeps the bar's place and lets the content offset follow. With fTravel 150 and the bar at 75 the
// fraction is 0.5, so a range grown from 400 to 800 moves the content offset from 200 to 400.
void LScrollBar::SetContentHeight(int aHeight)
{
    fContentHeight = aHeight;
    fRange = LScrollExtent::Range(aHeight, fScrollAreaHeight);
    if (fRange <= 0)
        fBarOffset = 0;
    fBarOffset = std::max(0, std::min(fBarOffset, fTravel));
    fFraction = BarFraction();
    fContentOffset = static_cast<int>(static_cast<float>(fRange) * fFraction);
    // The arrows and the bar are lit or greyed by the rule of every scroll
    // control, once, by the new length and offset together.
    fExtent.Fit(aHeight, fScrollAreaHeight, fContentOffset);
    UpdatePositions();
    // The content offset was cut to a whole number, so the bar is set again from it: fTravel 150,
    // bar 100 and range 10 give content offset 6, and the bar moves to 90.
    SyncBarToContent();
}

void LScrollBar::ScrollUp()
{
    if (fRange <= 0)
        return;
    fContentOffset = std::max(fContentOffset - fScrollIncrement, 0);
    SyncBarToContent();
}

void LScrollBar::ScrollDown()
{
    if (fRange <= 0)
        return;
    fContentOffset = std::min(fContentOffset + fScrollIncrement, fRange);
    SyncBarToContent();
}

void LScrollBar::ScrollToStart()
{
    SetScrollFraction(0.0f);
}

// Uses the fraction as given, so the caller keeps it within 0 to 1; content that fits goes to the
// start whatever is asked.
void LScrollBar::SetScrollFraction(float aFraction)
{
    if (fRange <= 0)
        aFraction = 0.0f;
    fFraction = aFraction;
    fBarOffset = static_cast<int>(static_cast<float>(fTravel) * aFraction);
    fContentOffset = static_cast<int>(static_cast<float>(fRange) * aFraction);
    UpdatePositions();
}

bool LScrollBar::SetListener(LScrollBarListener* apListener)
{
    fpListener = apListener;
    return true;
}

bool LScrollBar::RemoveListener(LScrollBarListener* apListener)
{
    if (apListener != fpListener)
        return false;
    fpListener = nullptr;
    return true;
}

LString LScrollBar::ToString() const
{
    return LBase::FormatDump("LScrollBar", this);
}

void LScrollBar::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent == XBTNEVENT_ENABLED)
        return;
    if (aEvent == XBTNEVENT_DISABLED) {
        // A greyed button hears no release: an arrow held to its end of the
        // content, or a bar dragged while the content shrank to fit, lets go
        // as at its release.
        LetGo(aButtonId);
        return;
    }
    if (fpUpArrow != nullptr && aButtonId == fpUpArrow->GetId()) {
        if (sActiveElement == kNone || sActiveElement == kUpArrow)
            ArrowEvent(aEvent, kUpArrow, fUpPressed, fUpOver);
    } else if (fpDownArrow != nullptr && aButtonId == fpDownArrow->GetId()) {
        if (sActiveElement == kNone || sActiveElement == kDownArrow)
            ArrowEvent(aEvent, kDownArrow, fDownPressed, fDownOver);
    } else if (fpBar != nullptr && aButtonId == fpBar->GetId()) {
        if (sActiveElement == kNone || sActiveElement == kBar)
            BarEvent(aEvent);
    }
}

// Goes by this scroll bar's own pressed flags, not sActiveElement, and reports a release outside
// rather than a click, so a first step still pending is not taken.
void LScrollBar::LetGo(const LString& aButtonId)
{
    if (fpUpArrow != nullptr && aButtonId == fpUpArrow->GetId() && fUpPressed)
        ArrowEvent(XBTNEVENT_RELEASED_OUTSIDE, kUpArrow, fUpPressed, fUpOver);
    else if (fpDownArrow != nullptr && aButtonId == fpDownArrow->GetId() && fDownPressed)
        ArrowEvent(XBTNEVENT_RELEASED_OUTSIDE, kDownArrow, fDownPressed, fDownOver);
    else if (fpBar != nullptr && aButtonId == fpBar->GetId() && fDragging)
        BarEvent(XBTNEVENT_RELEASED_OUTSIDE);
}

// Serves both arrows through the flags passed in. A press takes no step itself: it joins the frame
// listeners, and UpdateRepeat takes the first step on a frame with the pointer over the arrow.
void LScrollBar::ArrowEvent(int aEvent, int aElement, bool& aPressed, bool& aOver)
{
    switch (aEvent) {
    case XBTNEVENT_PRESSED:
        if (!aPressed) {
            fFirstStepPending = true;
            aPressed = true;
            sActiveElement = aElement;
            if (LFrameManager* frames = LFrameManager::Get())
                frames->AddListener(this, 0.0f);
        }
        break;
    case XBTNEVENT_ENTERED:
        aOver = true;
        break;
    case XBTNEVENT_LEFT:
        aOver = false;
        break;
    case XBTNEVENT_CLICKED:
        // A click let go before any frame ran still takes its one step.
        if (aPressed && fFirstStepPending) {
            fFirstStepPending = false;
            aElement == kUpArrow ? ScrollUp() : ScrollDown();
        }
        [[fallthrough]];
    case XBTNEVENT_RELEASED_OUTSIDE:
        // Tested again because the step above may have greyed the arrow, in which case LetGo has
        // already released it.
        if (aPressed) {
            aPressed = false;
            sActiveElement = kNone;
            if (LFrameManager* frames = LFrameManager::Get())
                frames->RemoveListener(this);
        }
        break;
    default:
        break;
    }
}

void LScrollBar::BarEvent(int aEvent)
{
    LMouse* mouse = LMouse::Get();
    if (aEvent == XBTNEVENT_PRESSED && !fDragging) {
        fDragging = true;
        // Bar and mouse positions at the press stay fixed for the whole drag; measuring from them
        // keeps rounding from adding up over frames.
        fBarPressPosition = static_cast<int>(Along(fpBar->GetLocalPosition()));
        fMousePressPosition = mouse != nullptr ? mouse->GetPosition() : LVector2();
        sActiveElement = kBar;
        if (LFrameManager* frames = LFrameManager::Get())
            frames->AddListener(this, 0.0f);
        // Only the bar and the pointer hear the mouse while it is dragged.
        if (mouse != nullptr) {
            mouse->Lock(fpBar);
            if (LCursor* cursor = LCursor::Get())
                mouse->AddLock(cursor);
        }
    } else if ((aEvent == XBTNEVENT_RELEASED_OUTSIDE || aEvent == XBTNEVENT_CLICKED) && fDragging) {
        fDragging = false;
        sActiveElement = kNone;
        if (LFrameManager* frames = LFrameManager::Get())
            frames->RemoveListener(this);
        if (mouse != nullptr)
            mouse->Unlock();
    }
}

void LScrollBar::OnFrame()
{
    UpdateRepeat();
    UpdateDrag();
}

void LScrollBar::UpdateRepeat()
{
    // Without a timer now stays 0, so a held arrow takes its first step and no repeats.
    const float now = fpTimer != nullptr ? fpTimer->GetTime() : 0.0f;
    bool up = false;
    // Leaving the arrow pauses the steps without ending the hold.
    if (fUpPressed && fUpOver)
        up = true;
    else if (!(fDownPressed && fDownOver))
        return;
    if (fFirstStepPending) {
        up ? ScrollUp() : ScrollDown();
        // Dated ahead so the usual test also covers the longer first wait: a step at 10.00 stores
        // 10.27, and the next comes once now passes 10.30.
        fLastStepTime = now + (fFirstRepeatDelay - fRepeatInterval);
        fFirstStepPending = false;
    } else if (now - fLastStepTime > fRepeatInterval) {
        up ? ScrollUp() : ScrollDown();
        fLastStepTime = now;
    }
}

void LScrollBar::UpdateDrag()
{
    if (!fDragging)
        return;
    LMouse* mouse = LMouse::Get();
    if (mouse == nullptr)
        return;
    DragBarTo(static_cast<int>(Along(mouse->GetPosition()) - Along(fMousePressPosition)));
}

void LScrollBar::DragBarTo(int aDistance)
{
    if (fRange <= 0)
        return;
    // A bar that starts at 20 and was pressed at 50 has offset 30; dragged by 40 it reaches 70,
    // then is held within 0 to fTravel.
    fBarOffset = fBarPressPosition - static_cast<int>(Along(fBarStart)) + aDistance;
    fBarOffset = std::max(0, std::min(fBarOffset, fTravel));
    fFraction = BarFraction();
    fContentOffset = static_cast<int>(static_cast<float>(fRange) * fFraction);
    // Unlike SetContentHeight, this leaves the bar where the pointer put it and does not set it
    // again from the cut content offset.
    UpdatePositions();
}

void LScrollBar::SyncBarToContent()
{
    // Offset 100 of range 400 is 0.25; with fTravel 150 the bar lands at 37, the half cut off.
    fFraction = fRange > 0 ? static_cast<float>(fContentOffset) / static_cast<float>(fRange) : 0.0f;
    fBarOffset = static_cast<int>(static_cast<float>(fTravel) * fFraction);
    UpdatePositions();
}

float LScrollBar::BarFraction() const
{
    // A bar as long as its area cannot move: it stands at the start.
    return fTravel > 0 ? static_cast<float>(fBarOffset) / static_cast<float>(fTravel) : 0.0f;
}

void LScrollBar::UpdatePositions()
{
    const float bar = static_cast<float>(fBarOffset);
    const float content = static_cast<float>(fContentOffset);
    if (fpBar != nullptr)
        fpBar->SetPosition(fHorizontal ? fBarStart + LVector2(bar, 0.0f) : fBarStart + LVector2(0.0f, bar));
    if (fpContent != nullptr)
        fpContent->SetPosition(fHorizontal ? fContentStart - LVector2(content, 0.0f)
                                           : fContentStart - LVector2(0.0f, content));
    // An arrow greys at its end of the content, whatever moved it there.
    fExtent.SetOffset(fContentOffset);
    if (fContentOffset != fLastNotifiedOffset) {
        // Stored before the call, so a listener that scrolls from OnScroll is not told the same
        // offset again.
        fLastNotifiedOffset = fContentOffset;
        NotifyListener();
    }
}

void LScrollBar::NotifyListener()
{
    if (fpListener != nullptr)
        fpListener->OnScroll(fContentOffset);
}
