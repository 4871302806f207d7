/*
 * Holds one event or state with its due time and clock, and passes it to the matching manager when
 * fired. fpItem owns the item: Set and Read replace it, and firing empties it. fType selects the
 * class that fpItem is cast to or created as, so the two must agree.
 */
#include "time/LDelayedTrigger.h"

#include "container/LString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

LDelayedTrigger::LDelayedTrigger() : fType(TYPE_EVENT), fTime(0.0f), fClock(0), fpItem(nullptr) {}

LDelayedTrigger::~LDelayedTrigger()
{
    delete fpItem;
}

bool LDelayedTrigger::Set(int aType, float aTime, int aClock, LISerializable* apItem)
{
    if (apItem == nullptr) {
        LERROR(u"Missing trigger item");
        return false;
    }
    // Setting the item already held must not delete it, or fpItem would point at freed memory.
    if (fpItem != apItem)
        delete fpItem;
    fType = aType;
    fTime = aTime;
    fClock = aClock;
    fpItem = apItem;
    return true;
}

bool LDelayedTrigger::Fire()
{
    switch (fType) {
    case TYPE_EVENT: return FireEvent();
    case TYPE_STATE: return FireState();
    default: return false;
    }
}

bool LDelayedTrigger::FireEvent()
{
    LEvent* event = dynamic_cast<LEvent*>(fpItem);
    LEventManager* manager = LEventManager::Get();
    // With an item of another class or no manager, the item stays here and the destructor deletes
    // it.
    if (event == nullptr || manager == nullptr)
        return false;
    // Dropped before the manager sees it: listeners called from AddEvent
    // must not find the trigger still owning an event the manager holds.
    fpItem = nullptr;
    bool added = manager->AddEvent(event, 0, true);
    if (!added)
        delete event;
    return added;
}

bool LDelayedTrigger::FireState()
{
    LIState* state = dynamic_cast<LIState*>(fpItem);
    LStateManager* manager = LStateManager::Get();
    if (state == nullptr || manager == nullptr)
        return false;
    // Let go before AddState, so whatever that call sets off finds no item here. A refused state
    // belongs to this method again and is deleted below.
    fpItem = nullptr;
    bool added = manager->AddState(state, true, false);
    if (!added)
        delete state;
    return added;
}

bool LDelayedTrigger::Write(LIStream& aStream)
{
    bool written = aStream.WriteInt(fType);
    // The call stands left of && so that each field is written even after an earlier one failed.
    written = aStream.WriteFloat(fTime) && written;
    written = aStream.WriteInt(fClock) && written;
    if (fpItem == nullptr)
        return false;
    return fpItem->Write(aStream) && written;
}

bool LDelayedTrigger::Read(LIStream& aStream)
{
    int type = -1;
    // The type is checked before any member changes, because it decides which class can read the
    // rest of the record.
    if (!aStream.ReadInt(type) || (type != TYPE_EVENT && type != TYPE_STATE))
        return false;
    fType = type;
    bool read = aStream.ReadFloat(fTime);
    read = aStream.ReadInt(fClock) && read;
    // The old item gives way to an empty one of the class the type names, which then fills itself
    // from the stream. If that fails, the trigger still owns it.
    delete fpItem;
    if (fType == TYPE_EVENT)
        fpItem = LNEW LEvent(LString());
    else
        fpItem = LNEW LIState();
    if (fpItem == nullptr)
        return false;
    return fpItem->Read(aStream) && read;
}

LString LDelayedTrigger::ToString() const
{
    return FormatDump("LDelayedTrigger", this);
}
