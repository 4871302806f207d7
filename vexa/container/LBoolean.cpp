/*
 * Sets a bool from text, then carries it through copies and stream transfers, handing the stream
 * helpers' success answer straight back to the caller.
 */
#include "container/LBoolean.h"

#include "container/LString.h"
#include "stdlib/LIStream.h"

LBoolean::LBoolean(const LString& aText) : value(aText.EqualsIgnoreCase(u"true")) {}
LBoolean::~LBoolean() = default;

LBoolean& LBoolean::operator=(const LBoolean& aOther)
{
    value = aOther.value;
    return *this;
}

LString LBoolean::ToString() const
{
    return LString(u"[LBoolean <") + static_cast<const void*>(this) + u">]";
}

bool LBoolean::Read(LIStream& aStream)
{
    return ReadBool(aStream, value);
}

bool LBoolean::Write(LIStream& aStream)
{
    return WriteBool(aStream, value);
}
