// LEvent: one event of the blackboard, something that happened in a case,
// with the game time of the current clock when the event object was made.
// The id is stored lower-cased.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LEvent : public LBase, public LISerializable
{
public:
    // Takes its time from the current game clock (whose time state is made,
    // at 0 and without notification, when the clock has none yet).
    explicit LEvent(const LString& aId);
    ~LEvent() override;

    LEvent(const LEvent&) = delete;
    LEvent& operator=(const LEvent&) = delete;

    LString GetId() const { return fId; }
    float GetTime() const { return fTime; }

    // The record: the id, then the time. Read keeps the id as stored.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // "[LEvent <address>> id:<id>, time:<time with six decimals>" (no closing bracket).
    LString ToString() const override;

private:
    LString fId;
    float fTime;
};
