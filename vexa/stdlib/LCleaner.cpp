/*
 * Collects objects through AddInstance and deletes them in its destructor, from the front of the
 * list to the back. An object taken out with RemoveInstance is the caller's again.
 */
#include "stdlib/LCleaner.h"

#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

LCleaner* LCleaner::sInstance = nullptr;

LCleaner* LCleaner::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW LCleaner();
        if (sInstance == nullptr)
            LERROR(u"LCleaner creation failure.");
    }
    return sInstance;
}

LCleaner::LCleaner() : fpInstances(LNEW LVector(10, 2)) {}

LCleaner::~LCleaner()
{
    // Delete from a copy: objects added while this runs (by an accessor
    // called from a destructor) are left alone.
    void** copy = nullptr;
    int count = 0;
    if (fpInstances != nullptr) {
        count = fpInstances->GetCount();
        // When the copy cannot be made nothing is deleted, and copy is still null or an array that
        // delete[] accepts.
        if (!fpInstances->ToArray(&copy))
            count = 0;
    }
    for (int i = 0; i < count; ++i)
        delete static_cast<LBase*>(copy[i]);
    delete[] copy;
    delete fpInstances;
    fpInstances = nullptr;
    // Cleared last, so a destructor in the loop that calls Get receives this cleaner and does not
    // create another.
    if (sInstance == this)
        sInstance = nullptr;
}

bool LCleaner::AddInstance(LBase* apInstance)
{
    if (apInstance == nullptr) {
        LERROR(u"AddInstance failure. apInstance == NULL.");
        return false;
    }
    if (fpInstances != nullptr && fpInstances->Contains(apInstance)) {
        LERROR(u"AddInstance failure. Duplicate instance found.");
        return false;
    }
    // Inserting at the front gives the deletion order: A, B, C added in turn are held as C, B, A,
    // and C goes first.
    if (fpInstances == nullptr || !fpInstances->AddAt(0, apInstance)) {
        LERROR(u"AddInstance failure.");
        return false;
    }
    return true;
}

bool LCleaner::RemoveInstance(LBase* apInstance)
{
    if (fpInstances == nullptr || !fpInstances->Remove(apInstance)) {
        LERROR(u"RemoveInstance failure.");
        return false;
    }
    return true;
}

LString LCleaner::ToString() const
{
    return FormatDump("LCleaner", this);
}
