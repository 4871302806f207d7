// QZMenuButton: the push button of the menu screens, built from a menu layout
// entry. It tests the pointer against a polygon in screen coordinates (its
// own position does not move it), fades its "o" picture in and out in steps
// of 0.1 at most every 0.025 s, and reports only a click: OnButtonEvent with
// its id and 4 to its one listener. It never consumes a mouse event.
//
// While the button is not globally enabled (its screen was deactivated for a
// fade, which disables the screen's group) it takes no mouse input, so a
// click cannot ask a screen that is leaving for another change.
//
// States: 0 disabled, 1 down, 2 hilighted, 4 normal, 5 over.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "Input/LMouseListener.h"
#include "stdlib/LFrameListener.h"

class LButtonListener;
class LPolygon;
class LPropertyList;
class LSprite;

class QZMenuButton : public LDisplayGroup, public LMouseListener, public LFrameListener
{
public:
    QZMenuButton();
    // Leaves mouse and frame manager; the group deletes the pictures.
    ~QZMenuButton() override;

    // Keys "id", "activearea" and "states" are required (false, nothing
    // registered, when one is missing); "position" is optional. A state
    // entry is a sprite entry with "type" n, o, d, x or h.
    bool Create(const LPropertyList* apList, LButtonListener* apListener);
    // A group of id apId at relative z 10 holding a button made from each
    // entry of apEntries; an entry whose button fails is left out (a null in
    // apButtons, when given, at its slot below aSlots). Null only when the
    // group cannot be made.
    static LDisplayGroup* CreateGroup(const char16_t* apId, const LPropertyList* apEntries,
                                      LButtonListener* apListener, QZMenuButton** apButtons = nullptr,
                                      int aSlots = 0);
    // True: normal, listening; false: disabled ("x"), not listening.
    bool SetEnabled(bool aEnabled) override;
    // True: hilighted ("h"), not listening; false: normal, listening.
    bool SetHilighted(bool aHilighted);

    int GetState() const { return fState; }
    bool IsFading() const { return fFading; }
    LSprite* GetPicture(char aType) const;

    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;

    LString ToString() const override;

private:
    bool PointerInside() const;
    // Shows one picture, hides the other four (absent ones are skipped).
    void ShowOnly(LSprite* apPicture);
    void StartFade(float aStep);
    static void Show(LSprite* apPicture, bool aShow);

    LButtonListener* fpListener;
    LPolygon* fpArea;
    LSprite* fpNormal;
    LSprite* fpOver;
    LSprite* fpDown;
    LSprite* fpDisabled;
    LSprite* fpHilighted;
    int fState;
    bool fFading;
    float fStep;
    float fLastStepTime;
    bool fOnFrames;
};
