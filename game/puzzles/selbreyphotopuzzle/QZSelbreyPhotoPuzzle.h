// QZSelbreyPhotoPuzzle: seven holiday photos to be clicked in one fixed
// order. A clicked photo is disabled; one out of order enables all seven
// and the order starts over. The count reached survives closing. The
// seventh in order raises "evt_selbreyphotopuzzle_solved", takes the puzzle
// off the stack and plays the drawer's cut scene. It opens when
// "sta_selbreyphotopuzzle_active" becomes true and closes when it becomes
// false or by its back button. Created on first use by Get, which registers
// its state listener; the shell reaches it only through Get.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "Sound/LSoundListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LDisplayGroup;
class LISoundPlayer;

class QZSelbreyPhotoPuzzle : public LBase,
                             public QZScreen,
                             public LStateListener,
                             public LButtonListener,
                             public LSoundListener
{
public:
    static constexpr int kPhotos = 7;

    static QZSelbreyPhotoPuzzle* Get();
    ~QZSelbreyPhotoPuzzle() override;

    void Deactivate() override {}
    void Exit() override;
    void Enter() override;

    void OnStateUpdated(LIState* apState) override;
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;

    // Builds the screen: background, photos, back button.
    void Create();

    LString ToString() const override;

    LDisplayGroup* GetRoot() const { return fpRoot; }
    int GetCount() const { return fCount; }
    const LString& GetOrder(int aIndex) const { return fOrder[aIndex]; }
    LISoundPlayer* GetSoundPlayer() const { return fpSound; }

private:
    QZSelbreyPhotoPuzzle();
    void Solve();
    // The group of the photos, or null.
    LDisplayGroup* Photos() const;

    LDisplayGroup* fpRoot;
    LString fOrder[kPhotos];
    int fCount;
    LISoundPlayer* fpSound;
    bool fOnStates;
};
