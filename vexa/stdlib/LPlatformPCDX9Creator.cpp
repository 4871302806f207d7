/*
 * Answers for the creator name "platform" with a bare LPlatformPCDX9, whose window and devices
 * come only with a later Init.
 */
#include "stdlib/LPlatformPCDX9Creator.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LPlatformPCDX9.h"

LPlatformPCDX9Creator::LPlatformPCDX9Creator() : LIObjectCreator(LString(u"platform")) {}

LPlatformPCDX9Creator::~LPlatformPCDX9Creator() = default;

LString LPlatformPCDX9Creator::ToString() const
{
    return FormatDump("LPlatformPCDX9Creator", this);
}

LIObject* LPlatformPCDX9Creator::Create()
{
    return LNEW LPlatformPCDX9();
}
