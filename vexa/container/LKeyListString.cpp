/*
 * Gives the string-keyed list the static hooks its befriended core template can reach: allocation
 * of elements and arrays, and error logging.
 */
#include "container/LKeyListString.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LKeyListStringElement* LKeyListString::NewElement(const LString& aKey, void* apValue)
{
    return LNEW LKeyListStringElement(aKey, apValue);
}

void** LKeyListString::NewValueArray(int aCount)
{
    return LNEW void*[aCount];
}

LString* LKeyListString::NewKeyArray(int aCount)
{
    // Each slot starts as a default-constructed LString.
    return LNEW LString[aCount];
}

void LKeyListString::ReportInvalidArgument()
{
    LERROR(u"Invalid argument.");
}

LString LKeyListString::ToString() const
{
    return FormatDump("LKeyListString", this);
}
