// LScrollBar: scrolls a display object (the content) through a window of
// fixed length with three buttons: an up arrow, a down arrow and a bar
// dragged along its area. Not a display object: it listens to its buttons
// and, while an arrow is held or the bar dragged, to the frame manager.
// Content and bar are moved by setting their positions; clipping the
// content to the window is left to its owner.
//
// Lengths are whole screen units along the axis (y, or x when horizontal):
// travel = bar area - bar height, range = content - scroll area; scrolling
// needs a positive range. A held arrow steps once at once, again after more
// than 0.3 s and then in every frame more than 0.03 s after its last step.
// An arrow is greyed while the content stands at its end, and a held arrow
// that reaches it lets go (LScrollExtent's rule).
// Only one arrow or bar of all scroll bars is active at a time; dragging
// locks the mouse to the bar and the cursor. Buttons, content and listener
// are not owned; the buttons must outlive the scroll bar.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Gdi/LScrollExtent.h"
#include "LVector2.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LIDisplayObject;
class LITimer;
class LScrollBarListener;

class LScrollBar : public LButtonListener, public LFrameListener
{
public:
    LScrollBar();
    // Leaves the frame manager and takes itself off those of its buttons
    // that report to it (a button with another listener keeps it); a held
    // arrow or a drag in progress releases the shared active element and
    // the mouse lock.
    ~LScrollBar() override;
    LScrollBar(const LScrollBar&) = delete;
    LScrollBar& operator=(const LScrollBar&) = delete;

    // The first ten arguments are the fields of LScrollBarSpec in order. A
    // button that has a listener already does not report to the scroll bar.
    bool Create(LButton* apDownArrow, LButton* apUpArrow, LButton* apBar, int aBarHeight, int aBarAreaHeight,
                int aContentHeight, float aContentStartX, float aContentStartY, int aScrollAreaHeight,
                int aScrollIncrement, bool aHorizontal);
    bool SetContentGroup(LIDisplayObject* apContent);
    // Keeps the bar's offset and derives the content offset from it; no
    // range disables the three buttons, and an arrow is disabled while the
    // content stands at its end (LScrollExtent's rule).
    void SetContentHeight(int aHeight);
    void ScrollUp();
    void ScrollDown();
    void ScrollToStart();
    // Not clamped; 0 without a range.
    void SetScrollFraction(float aFraction);
    // Null is accepted.
    bool SetListener(LScrollBarListener* apListener);
    // True when it was the listener set, which is then forgotten.
    bool RemoveListener(LScrollBarListener* apListener);
    int GetScrollRange() const { return fRange; }
    int GetContentHeight() const { return fContentHeight; }
    int GetContentOffset() const { return fContentOffset; }
    int GetBarOffset() const { return fBarOffset; }
    float GetScrollFraction() const { return fFraction; }
    // "[LScrollBar <address>]"
    LString ToString() const;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnFrame() override;

    // The element of all scroll bars that is held: 0 none, 1 an up arrow,
    // 2 a down arrow, 3 a bar.
    static int GetActiveElement() { return sActiveElement; }

private:
    enum
    {
        kNone = 0,
        kUpArrow = 1,
        kDownArrow = 2,
        kBar = 3,
    };

    void UpdateRepeat();
    void UpdateDrag();
    void DragBarTo(int aDistance);
    void SyncBarToContent();
    void UpdatePositions();
    void NotifyListener();
    // The held arrow or the dragged bar of that id, greyed, lets go.
    void LetGo(const LString& aButtonId);
    // Holding an arrow: the press, a crossing, the release.
    void ArrowEvent(int aEvent, int aElement, bool& aPressed, bool& aOver);
    void BarEvent(int aEvent);
    // bar offset / travel, 0 without travel.
    float BarFraction() const;
    float Along(const LVector2& aPoint) const { return fHorizontal ? aPoint.x : aPoint.y; }

    bool fHorizontal;
    LIDisplayObject* fpContent;
    LButton* fpBar;
    bool fDragging;
    LButton* fpUpArrow;
    bool fUpPressed;
    bool fUpOver;
    LButton* fpDownArrow;
    bool fDownPressed;
    bool fDownOver;
    bool fFirstStepPending;
    float fLastStepTime;
    float fRepeatInterval;
    float fFirstRepeatDelay;
    LITimer* fpTimer;
    LScrollBarListener* fpListener;
    int fBarOffset;
    int fBarAreaHeight;
    int fBarHeight;
    int fBarPressPosition;
    LVector2 fBarStart;
    LVector2 fMousePressPosition;
    int fContentHeight;
    LVector2 fContentStart;
    int fTravel;
    int fRange;
    float fFraction;
    int fContentOffset;
    int fScrollIncrement;
    int fScrollAreaHeight;
    int fLastNotifiedOffset;
    // Lights the bar while the content is longer than the window, and each
    // arrow while the content can move toward its end.
    LScrollExtent fExtent;
    // The buttons that took this scroll bar as their listener.
    LButton* fpHeard[3];

    static int sActiveElement;
};
