// QZPCDesktopPuzzle: the computer that asks for a password. Seven body
// points of a picture each add one letter and show one "*" in a row of
// seven fields; at seven letters the entry is checked. The right password
// raises "evt_desktoppuzzle_solved", shows its letters, plays the
// correct-password sound and the solved line, then fades the roster in; a
// wrong one plays the wrong-password sound and clears the entry. "folder"
// clears it silently. It opens when "sta_pcdesktoppuzzle_active" becomes
// true and closes when it becomes false or by its back button. Created on
// first use by Get, which registers its state listener; the shell reaches
// it only through Get.
#pragma once

#include "puzzles/QZPuzzle.h"
#include "stdlib/LFrameListener.h"

class LButton;
class LPropertyList;
class LTextArea;

class QZPCDesktopPuzzle : public QZPuzzle, public LFrameListener
{
public:
    static constexpr int kFields = 7;
    static constexpr int kButtons = 8;

    static QZPCDesktopPuzzle* Get();
    ~QZPCDesktopPuzzle() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;
    void OnFrame() override;

    // Builds the screen, or builds it again over the one there is.
    void Create();
    // Compares the entry with the password and acts on the result.
    void CheckPassword();
    // Stops the picture's buttons and fades the roster in.
    void ShowRoster();

    LTextArea* GetField(int aIndex) const { return aIndex >= 0 && aIndex < kFields ? fFields[aIndex] : nullptr; }
    LButton* GetButton(int aIndex) const { return aIndex >= 0 && aIndex < kButtons ? fButtons[aIndex] : nullptr; }
    int GetCount() const { return fCount; }
    const LString& GetEntry() const { return fEntry; }
    bool IsSolved() const { return fSolved != 0; }
    LDisplayGroup* GetRoster() const { return fpRoster; }
    float GetRosterBlend() const { return fRosterBlend; }

private:
    friend class QZPuzzle;
    QZPCDesktopPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ListenToFrames(bool aListen);
    void DeleteScreen();
    // Plays a password sound from the path as the puzzle's sound player;
    // false when no player could be made.
    bool PlaySound(const LString& aPath);
    // Deletes the sound player; the subtitle bar goes with a line.
    // aLeaving: the puzzle is left, so a line's subtitle goes read or not.
    void EndSound(bool aLeaving = false);
    // Sets a field's text; an empty field is hidden.
    void SetField(int aIndex, const LString& aText);

    LPropertyList* fpLayout;
    LTextArea* fFields[kFields];
    int fCount;
    LString fEntry;
    LButton* fButtons[kButtons];
    unsigned char fSolved;
    unsigned char fSolvedLinePlayed;
    LDisplayGroup* fpRoster;
    float fRosterBlend;
    float fLastFadeStep;
    // The sound player holds a voice line (with its subtitle).
    bool fLineHeld;
    bool fOnFrames;
};
