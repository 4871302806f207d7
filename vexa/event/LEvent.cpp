/*
 * Stamps an event with the clock's time, or 0 without a clock, and streams both fields in one
 * fixed order.
 */
#include "event/LEvent.h"

#include "stdlib/LIStream.h"
#include "time/LGameClock.h"

LEvent::LEvent(const LString& aId) : fId(aId.ToLower()), fTime(0.0f)
{
    LGameClock* clock = LGameClock::Get();
    if (clock != nullptr)
        fTime = clock->GetTime();
}

LEvent::~LEvent() = default;

bool LEvent::Read(LIStream& aStream)
{
    bool read = aStream.ReadString(fId);
    // The call stands left of && so the time is read even when the id failed.
    return aStream.ReadFloat(fTime) && read;
}

bool LEvent::Write(LIStream& aStream)
{
    bool written = aStream.WriteString(fId);
    return aStream.WriteFloat(fTime) && written;
}

LString LEvent::ToString() const
{
    LString text(u"[LEvent <");
    text += static_cast<const void*>(this);
    text += u"> id:";
    text += fId;
    text += u", time:";
    text += fTime;
    return text;
}
