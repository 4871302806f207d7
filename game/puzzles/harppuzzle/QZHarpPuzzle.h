// QZHarpPuzzle: the harp. Start makes the harp play the first note of its
// melody, lighting each string it plays yellow; the player repeats what was
// played by clicking strings, each lit green when right and red when wrong.
// A wrong note ends the attempt once it has sounded; a stage repeated
// without fault makes the harp replay the melody with one note more. Seven
// notes repeated raise "evt_harppuzzle_solved", take the puzzle off the
// stack and play the harp's cut scene, which ends in a close-up. The ends
// of the notes move the puzzle on; the hint of the easy skill is heard once
// per game. It opens when "sta_harppuzzle_active"
// becomes true and closes when it becomes false or by its back button.
// Created on first use by Get, which registers its state listener; the
// shell reaches it only through Get.
#pragma once

#include "Input/LMouseListener.h"
#include "puzzles/QZPuzzle.h"
#include "stdlib/LFrameListener.h"

class LIDisplayObject;
class LSprite;

class QZHarpPuzzle : public QZPuzzle, public LMouseListener, public LFrameListener
{
public:
    static constexpr int kStrings = 20;
    static constexpr int kNotes = 7;

    static QZHarpPuzzle* Get();
    ~QZHarpPuzzle() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnSoundDone(const LString& aId) override;
    void OnFrame() override;
    // The puzzle never listens to the mouse itself.
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}

    // Builds the screen: background, lights, click areas, start light,
    // back button.
    void Create();

    LDisplayGroup* GetStringButtons() const { return fpButtons; }
    // Colour 0 yellow, 1 green, 2 red; string 1 to 20.
    LIDisplayObject* GetLight(int aColour, int aString) const;
    LIDisplayObject* GetLitString() const { return fpLit; }
    LSprite* GetStartLight() const { return fpStartLight; }
    int GetStageLength() const { return fStageLength; }
    int GetPosition() const { return fPosition; }
    bool IsPlaying() const { return fPlaying != 0; }
    bool IsPlayersTurn() const { return fPlayersTurn != 0; }
    int GetNote(int aIndex) const { return fMelody[aIndex]; }

private:
    enum Colour
    {
        kYellow,
        kGreen,
        kRed,
        kColours
    };

    friend class QZPuzzle;
    QZHarpPuzzle();
    void EnterPuzzle() override;
    void ExitPuzzle() override;
    void ShowSolution() override;
    // Plays the note from "//dataroot/textures/puzzles/harppuzzle/" + the
    // name + ".ogg" and lights the light.
    void PlayNote(const LString& aName, LIDisplayObject* apLight);
    // The harp's own note at the melody's position: its decimal name.
    void PlayMelodyNote(int aPosition);
    // Deletes the sound player; the subtitle bar goes when a line left it up.
    // aLeaving: the puzzle is left, so a line's subtitle goes read or not.
    void EndSound(bool aLeaving = false);
    bool PlayVoice(const LString& aLine);
    void ListenToFrames(bool aListen);
    void SetButtonsActive(bool aActive);

    LDisplayGroup* fpButtons;
    LIDisplayObject* fLights[kColours][kStrings];
    LIDisplayObject* fpLit;
    LSprite* fpStartLight;
    int fStageLength;
    unsigned char fPlaying;
    int fPosition;
    int fMelody[kNotes];
    unsigned char fPlayersTurn;
    unsigned char fWrongNote;
    float fLightTime;
    // A voice line put its subtitle up and nothing has hidden it since.
    bool fSubtitleUp;
    bool fOnFrames;
};
