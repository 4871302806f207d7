/*
 * Offers the shared event manager through the LIObjectCreator interface; Create answers null when
 * the manager cannot be allocated.
 */
#include "event/LEventManagerCreator.h"

#include "event/LEventManager.h"

LEventManagerCreator::LEventManagerCreator() : LIObjectCreator(LString(u"eventmanager")) {}
LEventManagerCreator::~LEventManagerCreator() = default;

LString LEventManagerCreator::ToString() const
{
    return FormatDump("LEventManagerCreator", this);
}

LIObject* LEventManagerCreator::Create()
{
    return LEventManager::Get();
}
