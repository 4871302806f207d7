/*
 * Gives its base class the name "soundmanager", the one LISoundManager::Get asks for, and builds
 * the mixer-backed manager on request.
 */
#include "Sound/LSoundManagerFMODCreator.h"

#include "Sound/LSoundManagerFMOD.h"
#include "memory/LMemoryManager.h"

LSoundManagerFMODCreator::LSoundManagerFMODCreator() : LIObjectCreator(LString(u"soundmanager")) {}

LSoundManagerFMODCreator::~LSoundManagerFMODCreator() = default;

LString LSoundManagerFMODCreator::ToString() const
{
    return FormatDump("LSoundManagerFMODCreator", this);
}

LIObject* LSoundManagerFMODCreator::Create()
{
    LSoundManagerFMOD* manager = LNEW LSoundManagerFMOD();
    // Initialize answers true in every case here, so its result is dropped.
    if (manager != nullptr)
        manager->Initialize(nullptr);
    return manager;
}
