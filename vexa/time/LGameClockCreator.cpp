/*
 * Passes creation requests on to LGameClock::Get(), so a clock destroyed earlier is made anew by
 * the next request.
 */
#include "time/LGameClockCreator.h"

#include "time/LGameClock.h"

LGameClockCreator::LGameClockCreator() : LIObjectCreator(LString(u"gameclock")) {}
LGameClockCreator::~LGameClockCreator() = default;

LString LGameClockCreator::ToString() const
{
    return FormatDump("LGameClockCreator", this);
}

LIObject* LGameClockCreator::Create()
{
    return LGameClock::Get();
}
