/*
 * Stores a creator's id and records an empty one as status -1.
 */
#include "object/LIObjectCreator.h"

#include "stdlib/LLog.h"

LIObjectCreator::LIObjectCreator(const LString& aId) : fStatus(0), fId(aId)
{
    if (fId.GetLength() == 0) {
        LASSERT_FAILURE(u"Invalid id.");
        fStatus = -1;
    }
}

LIObjectCreator::~LIObjectCreator() {}
