/*
 * Builds dump texts by appending each part to one string.
 */
#include "object/LBase.h"

#include "container/LString.h"

LString LBase::ToString() const
{
    return FormatDump("LBase", this);
}

LString LBase::FormatDump(const char* apClassName, const void* apAddress, const LString& aFields)
{
    LString text("[");
    text += apClassName;
    text += " <";
    text += apAddress;
    text += aFields;
    text += ">]";
    return text;
}

LString LBase::FormatDump(const char* apClassName, const void* apAddress)
{
    // The empty field text puts the closing ">]" directly after the address.
    return FormatDump(apClassName, apAddress, LString());
}
