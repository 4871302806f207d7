// QZInterviewTopic: one question of an interview, read from its entry of the
// interview's "topics" list: its condition, done, viewed and delayed events,
// the bargaining flag and the list of its interview modes. Playing a mode
// plays that mode's sequence; when it is over the mode's outcome is applied
// (events, state changes, meter points, an inventory item, a scheduled
// event), or a good answer to a bargaining topic opens the PDA's inventory.
#pragma once

#include "container/LString.h"
#include "interview/QZInterviewSequenceListener.h"
#include "object/LBase.h"
#include "script/LScript.h"

class LPropertyList;
class LVectorString;
class QZInterview;
class QZInterviewSequence;

class QZInterviewTopic : public LBase, public QZInterviewSequenceListener
{
public:
    QZInterviewTopic();
    ~QZInterviewTopic() override;
    QZInterviewTopic(const QZInterviewTopic&) = delete;
    QZInterviewTopic& operator=(const QZInterviewTopic&) = delete;

    // "[QZInterviewTopic <address>]"
    LString ToString() const override;
    // Reads the record (which stays the interview's); problems are reported
    // and reading goes on. Always 1.
    int Create(const LString& aId, const LPropertyList* apRecord);

    // Plays mode 0..4 (conf, decp, flat, stra, empa) for the interview; the
    // route says where the outcome goes (1 the expert interview, else the
    // witness interview). Missing mode data is reported and plays nothing.
    // Always 1.
    int PlayMode(int aMode, QZInterview* apInterview, int aRoute);
    // The mode's sequence is over: the outcome is applied.
    void OnSequenceDone() override;
    // The mode's sequence, if one plays, stops where it stands (its voice,
    // gestures and lip sync with it): the answer is cut off and its outcome
    // never comes.
    void StopSequence();
    // Raises the done events and applies the state changes of the last
    // played mode, then forgets both lists.
    void ApplyChanges();

    const LString& GetId() const { return fId; }
    const LPropertyList* GetModes() const { return fpModes; }
    LScript& GetDependencies() { return fDependencies; }
    const LString& GetDoneEvent() const { return fDoneEvent; }
    const LString& GetViewedEvent() const { return fViewedEvent; }
    const LString& GetDelayedEvent() const { return fDelayedEvent; }
    float GetDelay() const { return fDelay; }
    bool IsBargain() const { return fBargain; }
    bool IsGood() const { return fGood; }
    QZInterviewSequence* GetSequence() const { return fpSequence; }

private:
    LString fId;
    QZInterview* fpInterview;
    int fRoute;
    const LPropertyList* fpModes;
    LScript fDependencies;
    LString fDoneEvent;
    LString fViewedEvent;
    LString fDelayedEvent;
    float fDelay;
    bool fGood;
    bool fBargain;
    QZInterviewSequence* fpSequence;
    LVectorString* fpStateChanges;
    LVectorString* fpDoneEvents;
    LString fItemId;
};
