/*
 * Ties the creator name "statemanager" to LStateManager::Get, so creation by name and direct
 * access reach the same object.
 */
#include "state/LStateManagerCreator.h"

#include "state/LStateManager.h"

LStateManagerCreator::LStateManagerCreator() : LIObjectCreator(LString(u"statemanager")) {}
LStateManagerCreator::~LStateManagerCreator() = default;

LString LStateManagerCreator::ToString() const
{
    return FormatDump("LStateManagerCreator", this);
}

LIObject* LStateManagerCreator::Create()
{
    return LStateManager::Get();
}
