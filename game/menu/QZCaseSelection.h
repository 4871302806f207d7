// QZCaseSelection: the case menu, opened over the current scene while
// "sta_caseselection_active" is true. It starts a case (with its introduction
// movie the first time), switches between open cases, plays a case's review
// movie, shows each closed case's ledger page once, starts the fourth case
// once when the first three are closed (afterwards the menu's back button
// returns to the scene) and leads to the main menu after it.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LKeyboardListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"
#include "ui/QZCutSceneListener.h"

class LDisplayGroup;
class LButton;
class QZScene;

class QZCaseSelection : public LBase,
                        public QZScreen,
                        public LButtonListener,
                        public LStateListener,
                        public QZCutSceneListener,
                        public QZScreenWork,
                        public LFrameListener,
                        public LMouseListener,
                        public LKeyboardListener
{
public:
    // Created on first call, owned by QZCleaner, a state listener at priority 0.
    static QZCaseSelection* Get();

    ~QZCaseSelection() override;

    void Deactivate() override {}
    void Enter() override;
    void Exit() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnStateUpdated(LIState* apState) override;
    // A review movie ended: the scene's audio starts again.
    void OnCutSceneDone() override;
    // At the black after a ledger page: the case menu, or the main menu.
    void AtBlack(int aTag) override;
    // Closes a ledger page after its 10 s.
    void OnFrame() override;
    // A shown ledger page swallows right-button releases.
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int aButton) override;
    // Escape (while the menu is entered) does what its back button does.
    void OnKeyDown(int aScanCode) override;
    void OnKeyUp(int) override {}

    void BuildCaseMenu();
    // Case 1 to 4.
    void ShowLedger(int aCase);

    LDisplayGroup* GetLayout() const { return fpLayout; }

    LString ToString() const override;

private:
    QZCaseSelection();

    void CommonEnding();
    void EndLedger();
    void StopSceneAudio();
    void StartCase(int aCase);
    void RemoveLayout();
    void StopListeningToFrames();
    void StopListeningToMouse();
    void ListenToKeys(bool aListen);
    // Consumes the click that acts, unless a key acts.
    void ConsumeClick();
    static QZScene* CurrentScene();

    static QZCaseSelection* sInstance;

    LDisplayGroup* fpLayout;
    float fLedgerEnd;
    bool fFrameListening;
    bool fMouseListening;
    // The back button of the case menu or the ledger page, while shown.
    LButton* fpBack = nullptr;
    bool fKeyListening = false;
    bool fKeyActing = false;
};
