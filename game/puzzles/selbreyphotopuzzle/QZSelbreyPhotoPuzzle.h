// QZSelbreyPhotoPuzzle: seven holiday photos to be clicked in one fixed
// order. A clicked photo is disabled; one out of order enables all seven
// and the order starts over. The count reached is kept in the game's state
// "sta_selbreyphotopuzzle_count", so it survives closing and goes with a new
// game or a load. The seventh in order raises
// "evt_selbreyphotopuzzle_solved", takes the puzzle off the stack and plays
// the drawer's cut scene. It opens when "sta_selbreyphotopuzzle_active"
// becomes true and closes when it becomes false or by its back button.
// Created on first use by Get, which registers its state listener; the
// shell reaches it only through Get.
#pragma once

#include "puzzles/QZPuzzle.h"

class QZSelbreyPhotoPuzzle : public QZPuzzle
{
public:
    static constexpr int kPhotos = 7;

    static QZSelbreyPhotoPuzzle* Get();

    // The back button and the photos.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    // Builds the screen: background, photos, back button.
    void Create();

    // The photos clicked in order so far in this game.
    int GetCount() const;
    const LString& GetOrder(int aIndex) const { return fOrder[aIndex]; }

private:
    friend class QZPuzzle;
    QZSelbreyPhotoPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    void SetCount(int aCount);
    // The group of the photos, or null.
    LDisplayGroup* Photos() const;

    LString fOrder[kPhotos];
};
