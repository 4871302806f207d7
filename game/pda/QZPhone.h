// QZPhone: the queue of phone messages waiting for the player. It reads
// "//textures/pda/phone_messages.txt" once and, at every notified state and
// event, queues the regular messages whose "trigger" holds and whose
// "playedevent" has not occurred, in the order of the "regular" list. A
// result event of the crime lab, research or surveillance (an id ending in
// "cl_r", "re_r" or "su_r") queues the generic message of its kind ("CL",
// "RE", "SU") once, unless a regular message marked with that "expert" kind
// is due. A growing queue blinks the phone icon of the visible minimized
// PDA. The phone is registered with no cleaner and lives until the program
// ends; Get makes it on first use and hooks it to the event and state
// managers. A missing table or list only leaves the phone with nothing to
// queue.
#pragma once

#include "container/LString.h"
#include "container/LVectorString.h"
#include "event/LEventListener.h"
#include "object/LBase.h"
#include "state/LStateListener.h"

class LEventManager;
class LPropertyList;
class LStateManager;

class QZPhone : public LBase, public LEventListener, public LStateListener
{
public:
    static QZPhone* Get();
    // The phone if made and not yet deleted, else null; makes nothing.
    static QZPhone* GetExisting() { return sInstance; }

    // Leaves the managers it listens to and deletes the table.
    ~QZPhone() override;
    QZPhone(const QZPhone&) = delete;
    QZPhone& operator=(const QZPhone&) = delete;

    // "[QZPhone <address>]"
    LString ToString() const override;

    int GetMessageCount() const { return fQueue.GetCount(); }
    // The ids waiting, oldest first.
    const LVectorString& GetQueue() const { return fQueue; }
    // Takes the oldest id out and answers its entry (kept by the table): a
    // regular message, or a random entry of the expert kind's list. Null
    // for an empty queue, and for an id whose entry is missing (the id is
    // taken out all the same).
    LPropertyList* PopMessage();
    // Queues every regular message that has become due.
    void CheckTriggers();
    // Whether a regular message of that expert kind is due and not queued.
    bool CheckExpertMessages(const LString& aKind);
    // Empties the queue (a new game).
    void Clear();

    void OnEvent(LEvent* apEvent) override;
    void OnStateUpdated(LIState* apState) override;

private:
    QZPhone();
    // Whether the regular entry's trigger holds and its played event has not
    // occurred; false without a trigger.
    static bool IsDue(LPropertyList* apEntry);
    bool IsQueued(const LString& aId) const;
    // Blinks the phone icon when the queue is longer than aBefore.
    void BlinkIfGrown(int aBefore);

    LPropertyList* fpTable;
    LPropertyList* fpRegular;
    LPropertyList* fpExpert;
    LVectorString fQueue;
    bool fCrimeLabQueued;
    bool fResearchQueued;
    bool fSurveillanceQueued;
    // The managers the phone was hooked to, left by the destructor.
    LEventManager* fpEvents;
    LStateManager* fpStates;

    static QZPhone* sInstance;
};
