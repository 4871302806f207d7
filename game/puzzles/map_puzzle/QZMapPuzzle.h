// QZMapPuzzle: the map that the game shows by itself while certain lines are
// spoken. Three interview lines (their "sta_interview_" states) each raise
// their clue event and show the map for as long as the line plays; the end
// of the close-up line "1ce09_tn" raises the sandcastle clue and shows the
// map for four seconds, once per run. The map's clue overlays are visible
// as their layout scripts say, and the first opening after all four clues
// raises "evt_mappuzzle_solved". It takes no input and has no back button.
// Created on first use by Get, which registers its state and event
// listeners; the shell reaches it only through Get.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "event/LEventListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;

class QZMapPuzzle : public LBase,
                    public QZScreen,
                    public LStateListener,
                    public LButtonListener,
                    public LEventListener,
                    public LFrameListener
{
public:
    static QZMapPuzzle* Get();
    ~QZMapPuzzle() override;

    void Deactivate() override {}
    void Exit() override;
    void Enter() override;

    void OnStateUpdated(LIState* apState) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnEvent(LEvent* apEvent) override;
    void OnFrame() override;

    // Raises the solved event when all four clue events have occurred.
    void CheckClues();

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    float GetHideTime() const { return fHideTime; }

private:
    QZMapPuzzle();
    void Build();
    // Closes the map once its time is up; a pop the screen manager refuses
    // (a fade running, another screen on top) is tried again next frame.
    void CloseLater(float aTime);

    LDisplayGroup* fpRoot;
    float fHideTime;
    bool fOnStates;
    bool fOnEvents;
    bool fOnFrames;
};
