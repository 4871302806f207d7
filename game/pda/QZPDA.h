// QZPDA: the detective's PDA, an overlay over the current screen (not a
// screen of the stack). Built once from "//textures/pda/pda_layout.txt" by
// Get: a frame with a drag handle, a scroll area with its scroll bar and the
// four panels kept by id; Show adds the six-button main menu and the active
// case's picture. One panel is open at a time and stays recorded across Hide
// and Show. The one listener (the game scene) hears 4 when the full PDA is
// up and 5 when it is gone; the minimized bar reports the other codes
// through NotifyListener.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "container/LHashKeyList.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LDisplayGroup;
class LPropertyList;
class LScrollBar;
class QZIPDAPanel;
class QZInventoryPanel;
class QZPDAListener;
class QZPDAMinimized;

class QZPDA : public LBase, public LButtonListener, public LMouseListener, public LFrameListener
{
public:
    // Made and built on first call, then handed to LCleaner; null after
    // "QZPDA creation failure.".
    static QZPDA* Get();
    // The PDA when it exists; never makes one.
    static QZPDA* GetExisting() { return sInstance; }

    ~QZPDA() override;
    QZPDA(const QZPDA&) = delete;
    QZPDA& operator=(const QZPDA&) = delete;

    // "[QZPDA <address>]"
    LString ToString() const override;

    QZInventoryPanel* GetInventoryPanel();
    QZIPDAPanel* GetPanel(const LString& aId);
    QZIPDAPanel* GetCurrentPanel() const { return fpCurrentPanel; }
    LDisplayGroup* GetGroup() const { return fpGroup; }
    LDisplayGroup* GetScrollArea();
    LScrollBar* GetScrollBar() const { return fpScrollBar; }
    LDisplayGroup* GetMainMenu() const { return fpMainMenu; }
    // True while the full PDA is up (its group is active).
    bool IsOpen();
    bool IsDragging() const { return fDragging; }
    bool IsInputGuarded() const { return fInputGuard; }

    // False, with "AddPanel failure. Duplicate found:<id>", for a taken id.
    bool AddPanel(const LString& aId, QZIPDAPanel* apPanel);
    // Opens that panel (closing the open one); true when it is open already
    // (ids compared ignoring case); false for an unknown id.
    bool SetPanel(const LString& aId);
    void HidePanels();
    bool Show();
    // False when the PDA is not up; then nothing is told.
    bool Hide();
    // The "exit" and "menu" road: shrink into the bar, then Hide.
    bool Close();
    void Minimize(bool aAnimated);

    bool SetListener(QZPDAListener* apListener);
    bool RemoveListener(QZPDAListener* apListener);
    QZPDAListener* GetListener() const { return fpListener; }
    void NotifyListener(int aCode);

    // A new or emptied scroll content has nothing to scroll (the arrows and
    // the bar are drawn off) until its panel gives its height.
    bool SetScrollContentGroup(LDisplayGroup* apGroup);
    bool ClearScrollContentGroup();
    LDisplayGroup* GetScrollContentGroup() const { return fpScrollContent; }
    bool SetScrollContentHeight(int aHeight);
    void ResetScrollBar();
    // A panel's wheel: a negative delta scrolls down one step, any other up.
    void ScrollByWheel(float aDelta);
    bool CreateScrollBar(bool aMapForm);

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    void OnFrame() override;

private:
    QZPDA();
    bool Create();
    void SetMenuButtonsEnabled(bool aSkipCurrent);
    void PressMenu();
    void PressPanel(const LString& aId);
    void StartDrag();
    void SetGuardTimer();
    bool BuildScrollBar(const char16_t* apLayoutKey);
    // The scroll bar forgets the height of the content it scrolled.
    void ForgetScrollHeight();

    static QZPDA* sInstance;

    QZIPDAPanel* fpCurrentPanel;
    LHashKeyList fPanels;
    LDisplayGroup* fpGroup;
    LDisplayGroup* fpBackground;
    LDisplayGroup* fpMainMenu;
    LDisplayGroup* fpScrollBarGroup;
    LPropertyList* fpLayout;
    LScrollBar* fpScrollBar;
    LDisplayGroup* fpContentGroup;
    LDisplayGroup* fpScrollContent;
    bool fInputGuard;
    QZPDAListener* fpListener;
    LButton* fpDragButton;
    bool fDragging;
    LVector2 fDragOffset;
    float fGuardEnd;
    bool fFrameListening;
    // The panels' layouts, one per panel of Create, kept for the PDA's life.
    LPropertyList* fpPanelLayouts[4];
};
