/*
 * Makes a service by creator name and can list it with the cleaner; a missing manager or a failed
 * creation gives null, while a missing cleaner is passed over and the object still returned.
 */
#include "stdlib/LServiceAccessor.h"

#include "container/LString.h"
#include "object/LIObject.h"
#include "stdlib/LCleaner.h"
#include "stdlib/VEXAObjectManager.h"

LIObject* LCreateService(const char16_t* apCreatorName, bool aRegisterWithCleaner)
{
    VEXAObjectManager* manager = VEXAObjectManager::Get();
    if (manager == nullptr)
        return nullptr;
    LIObject* object = manager->CreateObject(LString(apCreatorName), nullptr);
    if (object == nullptr)
        return nullptr;
    if (aRegisterWithCleaner) {
        LCleaner* cleaner = LCleaner::Get();
        if (cleaner != nullptr)
            cleaner->AddInstance(object);
    }
    return object;
}
