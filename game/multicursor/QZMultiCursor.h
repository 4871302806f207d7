// QZMultiCursor: the radial action cursor, five buttons (use, collect,
// analyze, talk, look) on a curved strip, shown over the game with a fade.
// While open it holds the mouse, shows a button's tooltip after the pointer
// rests on it for 1 s, and tells its one listener the chosen action.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Gdi/LDisplayGroup.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "stdlib/LFrameListener.h"

#include <vector>

class LButton;
class LRectangle;
class LSprite;
class LToolTip;
class QZMultiCursorListener;

class QZMultiCursor : public LDisplayGroup, public LButtonListener, public LMouseListener, public LFrameListener
{
public:
    // Made on first call and added to the display manager's root, which
    // owns it; null after "QZMultiCursor creation failure.".
    static QZMultiCursor* Get();
    static QZMultiCursor* GetExisting() { return sInstance; }
    ~QZMultiCursor() override;

    // Fades in at the position (y at most 300); nothing while visible.
    void Open(const LVector2& aPosition);
    // Fades out; aHideAtEnd also deactivates the group at the end.
    void Close(bool aHideAtEnd);
    // Gone at once, without a fade: an open cursor's listener is told as by
    // a click outside it (code 0), its tooltips hide and the mouse is let
    // go. For a screen coming over or back (a close-up, a puzzle, the scene
    // after them), where no action cursor may stay drawn or wait.
    void Dismiss();
    bool SetListener(QZMultiCursorListener* apListener);
    bool RemoveListener(QZMultiCursorListener* apListener);
    // Codes 1..5; other codes change nothing. Always true.
    bool SetActionEnabled(int aAction, bool aEnabled);
    // 1 the side-1 layout, anything else the side-0 layout.
    void SetOrientation(int aSide);
    // The screen rectangles of the strip and of the five buttons (by action
    // code, 1 to 5) of the cursor opened at aAt, as Open places it, with the
    // side's layout.
    static void GetPieces(const LVector2& aAt, int aSide, LRectangle oPieces[6]);
    // Where the cursor opens for a thing of the screen rectangle aThing, and
    // with which side's layout (oSide), as the scene's hotspots open theirs:
    // beside the thing, level with its middle as far as Open lets it, a few
    // units clear of it to its right (side 0) or its left (side 1), never
    // over it. Of the two, the one that covers fewer of aOthers (the other
    // things shown) wins, the right one on a tie, and one that leaves the
    // screen only when both would.
    static LVector2 PlaceBeside(const LRectangle& aThing, const std::vector<LRectangle>& aOthers, int& oSide);
    void EnableButtons(bool aOn);

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;

    bool Render(LRenderer* apRenderer) override;
    LString ToString() const override;

    bool IsOpen() const { return fOpen; }
    // Who is told the choice: the thing whose cursor this is, or null.
    QZMultiCursorListener* GetListener() const { return fpListener; }
    LButton* GetButton(int aAction) const { return aAction >= 1 && aAction <= 5 ? fpButtons[aAction] : nullptr; }
    LToolTip* GetShownToolTip() const { return fpShownTip; }

private:
    QZMultiCursor();
    void Build();
    // Index in tooltip order of the button under aPoint, or -1.
    int ButtonAt(const LVector2& aPoint);
    void StartFadeOut(bool aHideAtEnd);
    // Shown and not closing: the buttons' presses are choices.
    bool TakesChoices();
    void HideToolTips();
    // Puts the tooltip of the button aIndex (tooltip order) beside it.
    void PlaceToolTip(LToolTip* apTip, int aIndex);
    // Joins or leaves the frame manager once: a press outside the open
    // cursor starts the fade-out while the cursor still listens.
    void ListenToFrames(bool aOn);

    LSprite* fpStrip;
    LButton* fpButtons[6];
    LButton* fpOrdered[5];
    unsigned int fTexture;
    bool fFading;
    float fLastTick;
    float fBlend;
    float fStep;
    bool fHideAtEnd;
    bool fOpen;
    int fHovered;
    LToolTip* fpTips[5];
    LToolTip* fpPendingTip;
    LToolTip* fpShownTip;
    bool fTipPending;
    bool fTipShown;
    float fTipTime;
    QZMultiCursorListener* fpListener;
    int fSide;
    bool fFrameListening;

    static QZMultiCursor* sInstance;
};
