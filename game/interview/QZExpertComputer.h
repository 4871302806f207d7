// QZExpertComputer: the terminal of a crime lab (kind 0), research (1) or
// surveillance (2) expert, a full screen pushed with a fade behind the expert
// interview's notepad. Its department's background from
// "//textures/expertcomputer/interface_layout.txt" carries five blinking
// lights and result fields in "OCRA18": ShowResult types an evidence result
// (item, then location) or a profile (name, age, occupation) one character
// per random 0 to 0.299 s, shows the result's icon from "icons_results.txt"
// centred in a 200 x 160 box at (530, 175) with "lines" at blend 0.25 and puts
// the result's item into the PDA inventory. Close fades out, leaves the screen
// at black, enters the scene again and, once it has faded in, has the
// interview play its farewell (QZExpertInterview::PlayExit).
//
// The interview is not owned. When shown, Enter moves the interview's notepad
// (its interface group) to (-130, 0) and activates it; a null interview is
// allowed and is then simply not called.
#pragma once

#include "Gdi/LButtonListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LFrameListener.h"

class LDisplayGroup;
class LPropertyList;
class LSprite;
class LTextArea;
class QZExpertInterview;

class QZExpertComputer : public LBase,
                         public QZScreen,
                         public LButtonListener,
                         public LFrameListener,
                         public QZScreenWork
{
public:
    static constexpr int kLightCount = 5;
    // The text fields in the order of their ids: "itemField",
    // "locationField", "nameField", "ageField", "occupationField".
    enum Field { kItemField = 0, kLocationField, kNameField, kAgeField, kOccupationField, kFieldCount };

    // Made on first call and handed to QZCleaner; null when it cannot be made.
    static QZExpertComputer* Get();
    // The computer when it exists; never makes one.
    static QZExpertComputer* GetExisting() { return sInstance; }

    // Removes the frame listener; removes and deletes the root group when shown.
    ~QZExpertComputer() override;
    QZExpertComputer(const QZExpertComputer&) = delete;
    QZExpertComputer& operator=(const QZExpertComputer&) = delete;

    // "[QZExpertComputer <address>]"
    LString ToString() const override;

    // Does nothing.
    void Deactivate() override;
    // Takes the screen away (the notepad is left alone).
    void Exit() override;
    // Builds the department's screen at black, moves and activates the notepad.
    void Enter() override;
    // Does nothing: the notepad's buttons belong to the interview.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    // Blinks the lights and types the result.
    void OnFrame() override;
    // The closing request's work: nothing at black (the screen leaves the
    // stack with it); the interview's farewell once the scene is back.
    void AtBlack(int aTag) override;
    void AfterBlack(int aTag) override;

    // Stores the kind (0 crime lab, 1 research, 2 surveillance) and the
    // interview and pushes the screen with a fade; returns 1.
    int Open(int aKind, QZExpertInterview* apInterview);
    // Shows a result (the topic's "info" list) with texts from the
    // interview's subtitle list; either may be null. While the screen is not
    // shown only the result's item is added to the inventory.
    void ShowResult(LPropertyList* apResult, LPropertyList* apSubtitles);
    // Asks for the closing fade when the screen is on the stack or on its
    // way; does nothing otherwise.
    void Close();
    // The interview is being deleted: the computer no longer calls it.
    void ForgetInterview(QZExpertInterview* apInterview);

    // What the screen holds, for the game's checks and the tests.
    bool IsShown() const { return fpRoot != nullptr; }
    LDisplayGroup* GetRoot() const { return fpRoot; }
    int GetKind() const { return fKind; }
    QZExpertInterview* GetInterview() const { return fpInterview; }
    LTextArea* GetField(int aField) const;
    LSprite* GetLight(int aIndex) const;
    float GetLightBlend(int aIndex) const;
    // Seconds of the timer; -1 when no switch is due.
    float GetLightSwitchTime(int aIndex) const;
    LSprite* GetProfileSprite() const { return fpProfile; }
    LSprite* GetEvidenceSprite() const { return fpEvidence; }
    LSprite* GetIcon() const { return fpIcon; }
    LSprite* GetLines() const { return fpLines; }
    bool IsTyping() const { return fTyping != 0; }
    // The field being typed (-1 when none) and the characters shown of it.
    int GetTypingField() const;
    int GetTypedCount() const { return fTypedCount; }
    const LString& GetResultType() const { return fResultType; }

private:
    struct Light
    {
        LSprite* sprite;
        unsigned char fadingIn;
        unsigned char fadingOut;
        float blend;
        float switchTime;
    };

    QZExpertComputer();

    void Build();
    void StepLights(float aNow);
    void StepTyping(float aNow);
    void StartTyping(int aField, const LString& aText);
    void ShowIcon(const LString& aIconId);
    void Teardown();

    static QZExpertComputer* sInstance;

    LDisplayGroup* fpRoot;
    int fKind;
    QZExpertInterview* fpInterview;
    LSprite* fpProfile;
    LSprite* fpEvidence;
    Light fLights[kLightCount];
    float fLastLightStep;
    LString fResultType;
    LString fNameText;
    LString fCollectedText;
    LString fAgeText;
    LString fOccupationText;
    unsigned char fTyping;
    LTextArea* fpFields[kFieldCount];
    LTextArea* fpTypingField;
    LString fTypingText;
    int fTypedCount;
    float fNextCharTime;
    LSprite* fpIcon;
    LSprite* fpLines;
};
