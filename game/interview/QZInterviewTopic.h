// QZInterviewTopic: one question of an interview, read from its entry of the
// interview's "topics" list: its condition, done, viewed and delayed events,
// the bargaining flag and the list of its interview modes.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"
#include "script/LScript.h"

class LPropertyList;
class QZInterview;

class QZInterviewTopic : public LBase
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

    const LString& GetId() const { return fId; }
    const LPropertyList* GetModes() const { return fpModes; }
    LScript& GetDependencies() { return fDependencies; }
    const LString& GetDoneEvent() const { return fDoneEvent; }
    const LString& GetViewedEvent() const { return fViewedEvent; }
    const LString& GetDelayedEvent() const { return fDelayedEvent; }
    float GetDelay() const { return fDelay; }
    bool IsBargain() const { return fBargain; }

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
};
