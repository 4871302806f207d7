// QZMapPuzzle: the map that the game shows by itself while certain lines are
// spoken. Three interview lines (their "sta_interview_" states) each raise
// their clue event and show the map for as long as the line plays; the end
// of the close-up line "1ce09_tn" raises the sandcastle clue and shows the
// map for four seconds, once per game. The map's clue overlays are visible
// as their layout scripts say, and the first opening after all four clues
// raises "evt_mappuzzle_solved". It takes no input and has no back button.
// Created on first use by Get, which registers its state and event
// listeners; the shell reaches it only through Get.
#pragma once

#include "event/LEventListener.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LFrameListener.h"

class QZMapPuzzle : public QZPuzzle, public LEventListener, public LFrameListener
{
public:
    static QZMapPuzzle* Get();
    ~QZMapPuzzle() override;

    // The activation (true opens, false leaves the map alone) and the clue
    // lines' states.
    void OnStateUpdated(LIState* apState) override;
    void OnEvent(LEvent* apEvent) override;
    void OnFrame() override;

    // Raises the solved event when all four clue events have occurred.
    void CheckClues();

    float GetHideTime() const { return fHideTime; }

private:
    friend class QZPuzzle;
    QZMapPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void Build();
    // Closes the map once its time is up; a map covered by another screen
    // then is tried again next frame.
    void CloseLater(float aTime);

    float fHideTime;
    bool fOnEvents;
    bool fOnFrames;
};
