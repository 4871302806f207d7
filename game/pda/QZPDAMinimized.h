// QZPDAMinimized: the PDA as a small bar over the scene, built from
// "//textures/pda/pda_minimized_layout.txt". Its "maximize" button grows it
// into the full PDA in 0.3 s (or at once), the PDA's Close shrinks it back;
// its "move" handle drags it within x 0..630, y 5..492. Three icons can blink
// (with the message sound) and a new inventory item's picture flashes on
// it. One frame listener serves the flash, the blink and the animations and
// stays registered, once, while any of them runs. With option flag 1 the bar
// is never seen and a right button release opens the PDA.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "LRectangle.h"
#include "LVector2.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LIDisplayObject;
class LISoundPlayer;
class LITimer;
class LMouse;
class LPropertyList;
class LSprite;
class QZCursor;
class QZScreenFader;

class QZPDAMinimized : public LBase,
                       public LButtonListener,
                       public LMouseListener,
                       public LFrameListener,
                       public LSoundListener
{
public:
    // Made on first call and handed to QZCleaner; null after
    // "QZPDAMinimized creation failure.".
    static QZPDAMinimized* Get();
    // The bar if made and not yet deleted, else null; makes nothing.
    static QZPDAMinimized* GetExisting();

    ~QZPDAMinimized() override;
    QZPDAMinimized(const QZPDAMinimized&) = delete;
    QZPDAMinimized& operator=(const QZPDAMinimized&) = delete;

    // "[QZPDAMinimized <address>]"
    LString ToString() const override;

    bool Create();
    void Show();
    void Hide();
    bool IsVisible();
    // Whether the bar is on the screen and one of its pictures lies under the
    // screen point: a click there belongs to the bar, not to the scene.
    bool Covers(const LVector2& aPoint);
    // True for the immediate form; nothing (false) when already minimized.
    bool Minimize(bool aAnimated);
    // Nothing when not minimized. Always false.
    bool Maximize(bool aAnimated);
    // Flashes the entry's "sprite" picture; only while minimized.
    void ShowNewItem(const LPropertyList* apEntry);
    // Icon 0 map, 1 phone, 2 evidence; a duration of 0 blinks until StopBlink.
    bool Blink(int aIndex, float aDuration, float aInterval);
    // 3 hides all three icons.
    void StopBlink(int aIndex);

    bool IsMinimized() const { return fMinimized; }
    bool IsMaximizing() const { return fMaximizing; }
    bool IsMinimizing() const { return fMinimizing; }
    bool IsBlinking() const { return fBlinking; }
    bool IsFlashing() const { return fFlashing; }
    bool IsDragging() const { return fDragging; }
    LDisplayGroup* GetGroup() const { return fpGroup; }
    LDisplayGroup* GetLayout() const { return fpLayout; }
    LIDisplayObject* GetIcon(int aIndex) const { return aIndex >= 0 && aIndex < 3 ? fpIcons[aIndex] : nullptr; }
    LSprite* GetNewItemSprite() const { return fpNewItem; }
    LISoundPlayer* GetFlashPlayer() const { return fpFlashPlayer; }
    const LVector2& GetRestPosition() const { return fRestPosition; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;
    void OnSoundDone(const LString& aId) override;

private:
    static QZPDAMinimized* sInstance;
    QZPDAMinimized();
    bool OptionFlag() const;
    LButton* FindButton(const char16_t* apId) const;
    void SetButtonsListening(bool aListen);
    void SetOwnListener(bool aListen, float aPriority);
    // Registers the frame listener while a job runs, unregisters it after.
    void UpdateFrameListener();
    void RemoveNewItem();
    void ApplyAnimation();

    LITimer* fpTimer;
    LMouse* fpMouse;
    QZCursor* fpCursor;
    bool fMinimized;
    LDisplayGroup* fpGroup;
    LDisplayGroup* fpLayout;
    LDisplayGroup* fpBlinkers;
    float fSmallScale;
    float fBigScale;
    float fCurrentScale;
    LVector2 fRestPosition;
    LVector2 fHomePosition;
    LVector2 fPDAPosition;
    LVector2 fCurrentPosition;
    float fAnimationTime;
    float fAnimationStart;
    QZScreenFader* fpScreenFader;
    bool fDragging;
    LVector2 fGrabOffset;
    LRectangle fDragBounds;
    bool fMaximizing;
    bool fMinimizing;
    float fCurrentBlend;
    float fDragPriority;
    int fBlinkIndex;
    bool fBlinking;
    LIDisplayObject* fpIcons[3];
    float fBlinkEnd;
    float fBlinkInterval;
    float fNextToggle;
    LSprite* fpNewItem;
    bool fFlashing;
    float fLastFlashToggle;
    int fFlashToggles;
    LISoundPlayer* fpFlashPlayer;
    bool fOwnListenerRegistered;
    bool fFrameListening;
    // Show is telling the buttons where the pointer is: their events come
    // from no mouse event, so they consume none.
    bool fSyncingHover;
};
