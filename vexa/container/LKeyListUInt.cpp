/*
 * Gives the unsigned-keyed list its static hooks for the befriended core template: allocation and
 * error logging.
 */
#include "container/LKeyListUInt.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LKeyListUIntElement* LKeyListUInt::NewElement(unsigned int aKey, void* apValue)
{
    return LNEW LKeyListUIntElement(aKey, apValue);
}

void** LKeyListUInt::NewValueArray(int aCount)
{
    return LNEW void*[aCount];
}

unsigned int* LKeyListUInt::NewKeyArray(int aCount)
{
    // The numbers start uninitialized, so a slot must be written before it is read.
    return LNEW unsigned int[aCount];
}

void LKeyListUInt::ReportInvalidArgument()
{
    LERROR(u"Invalid argument.");
}

LString LKeyListUInt::ToString() const
{
    return FormatDump("LKeyListUInt", this);
}
