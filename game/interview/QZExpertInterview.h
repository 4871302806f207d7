// QZExpertInterview: a conversation with an expert of the crime lab ("CL"),
// research ("RE"), surveillance ("SU") or any other department (the data
// file name's characters 2 and 3 decide; any other letters give kind 3).
// It has no meter, no modes and no bargaining: every topic is a piece of
// evidence handed to the expert and is played in mode 3. It opens with one of
// three greetings ("intros" when a result is ready, "pending" when results
// are only pending, "noinfos" otherwise) and shows its own notepad
// ("//textures/interview/expert_interview_layout.txt"), which for kinds 0 to
// 2 sits over the expert computer screen; picking a topic there shows its
// "info" result on the computer. The exit button plays the "exit" farewell,
// for kinds 0 to 2 once the computer has faded out and the scene is back.
// The listener hears 0 at the start and 1 once, when the interview is over.
#pragma once

#include "interview/QZInterview.h"

class QZExpertTopicArea;

class QZExpertInterview : public QZInterview
{
public:
    enum Kind
    {
        kCrimeLab = 0,
        kResearch = 1,
        kSurveillance = 2,
        kOther = 3,
    };

    QZExpertInterview();
    // Deletes the notepad (with the topic area), the scroll bar, the data
    // list and the characters table once; the witness interview's destructor
    // then finds them gone.
    ~QZExpertInterview() override;

    // "[QZExpertInterview <address>]"
    LString ToString() const override;
    // "expert"
    LString GetTypeName() const override;

    // The kind a data file name gives (see the class comment).
    static int KindOf(const LString& aDataFile);

    // Builds the interview from its data (taken over) and subtitles file;
    // false only when the subtitles cannot be loaded.
    bool Create(const LString& aDataFile, LPropertyList* apData, const LString& aSubtitlesFile);
    bool SetupTopicArea(const LPropertyList* apData);
    // Builds the notepad "expInterview_layout" at (400, 150), inactive, with
    // its exit and drag buttons, the scroll bar and the topic area at
    // (140, 40). Always 1.
    int SetupNotepad();
    // Poses the characters, tells the listener 0 and plays the greeting that
    // the topic counts call for. Always 1.
    int Start();
    // Shows the notepad (over the expert computer for kinds 0 to 2); with no
    // ready and no viewed topic it ends the interview pose instead and tells
    // the listener 1.
    void ShowInterface();
    // Plays the farewell; a second call while it runs does nothing. Without
    // an "exit" list the interview ends at once.
    void PlayExit();
    // Plays the selected topic (mode 3), first showing its result on the
    // computer for kinds 0 to 2. Always 1.
    int SelectTopic(int aMode);
    // The topic's sequence has ended.
    void OnTopicDone();
    void PlayIntros();
    void PlayPending();
    void PlayNoInfos();

    int GetKind() const { return fKind; }
    QZExpertTopicArea* GetExpertTopicArea() const;
    // The notepad (the interview's interface group) and the topic's result.
    LDisplayGroup* GetNotepad() const { return fpInterfaceGroup; }
    LPropertyList* GetInfo(const LString& aTopic) const;
    LPropertyList* GetSubtitles() const { return fpSubtitles; }
    bool IsExitInProgress() const { return fExitInProgress; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnWheel(float aDelta) override;
    void OnSequenceDone() override;
    // As a witness interview's; the notepad leaves the screen too, as at the
    // end of a talk.
    void LetGoOfScene(QZScene* apScene) override;

private:
    // Plays a greeting drawn from the list (r mod n); without a list, an
    // entry or a sequence the interface is shown at once.
    void PlayGreeting(const char16_t* apKey, const char16_t* apMissing);
    // Locks the mouse to the interview and plays the record as the current
    // sequence.
    bool PlayRecord(const LPropertyList* apRecord);
    // What follows the end of the interview: the scene's camera and pose,
    // the cut scene the interview may trigger.
    void LeaveScene();

    int fKind;
    LHashKeyList* fpInfos;
    bool fExitInProgress;
};
