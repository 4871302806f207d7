// LDelayedTrigger: an event or a state scheduled on a game clock, added to
// its manager when that clock reaches the due time. The trigger owns its
// item until it fires.
#pragma once

#include "object/LBase.h"
#include "stdlib/LISerializable.h"

class LDelayedTrigger : public LBase, public LISerializable
{
public:
    static constexpr int TYPE_EVENT = 0;
    static constexpr int TYPE_STATE = 1;

    LDelayedTrigger();
    // Destroys the item when the trigger still holds one.
    ~LDelayedTrigger() override;

    LDelayedTrigger(const LDelayedTrigger&) = delete;
    LDelayedTrigger& operator=(const LDelayedTrigger&) = delete;

    // Takes ownership of apItem: an LEvent for TYPE_EVENT, an LIState for
    // TYPE_STATE. Refuses a null item, which stays with the caller.
    bool Set(int aType, float aTime, int aClock, LISerializable* apItem);

    int GetType() const { return fType; }
    float GetTime() const { return fTime; }
    int GetClock() const { return fClock; }
    // The item to be added, null once the trigger fired.
    LISerializable* GetItem() const { return fpItem; }

    // Hands the item to the event or state manager with notification; a
    // refused item (its id is already there) is destroyed. Either way the
    // trigger holds no item afterwards. The answer is the manager's.
    bool Fire();
    bool FireEvent();
    bool FireState();

    // The record: type, due time, clock, then the item's own record. Read
    // refuses a type other than event or state, whose item cannot be read.
    bool Read(LIStream& aStream) override;
    bool Write(LIStream& aStream) override;

    // "[LDelayedTrigger <address>]"
    LString ToString() const override;

private:
    int fType;
    float fTime;
    int fClock;
    LISerializable* fpItem;
};
