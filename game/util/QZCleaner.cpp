/*
 * Collects objects in a vector and deletes them in its own destructor. AddInstance inserts at the
 * front and the destructor walks from index 0, which gives the newest-first order: registering A,
 * B, C stores C, B, A.
 */
#include "util/QZCleaner.h"

#include "container/LString.h"
#include "container/LVector.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

QZCleaner* QZCleaner::sInstance = nullptr;

QZCleaner* QZCleaner::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCleaner();
        if (sInstance == nullptr)
            LERROR(u"QZCleaner creation failure.");
    }
    return sInstance;
}

QZCleaner::QZCleaner() : fpInstances(LNEW LVector(10, 2)) {}

QZCleaner::~QZCleaner()
{
    // Delete from a snapshot: objects registered while this runs (by a
    // destructor that calls an accessor) are left alone.
    void** snapshot = nullptr;
    int count = 0;
    if (fpInstances != nullptr) {
        count = fpInstances->GetCount();
        // When the copy fails, the count drops to 0 so the loop never reads through the snapshot
        // pointer.
        if (!fpInstances->ToArray(&snapshot))
            count = 0;
    }
    for (int i = 0; i < count; ++i)
        delete static_cast<LBase*>(snapshot[i]);
    delete[] snapshot;
    delete fpInstances;
    fpInstances = nullptr;
    // Cleared last: a destructor run by the loop that calls Get still reaches this cleaner instead
    // of creating a second one.
    if (sInstance == this)
        sInstance = nullptr;
}

bool QZCleaner::AddInstance(LBase* apInstance)
{
    if (apInstance == nullptr) {
        LERROR(u"AddInstance failure. apInstance == NULL.");
        return false;
    }
    if (fpInstances != nullptr && fpInstances->Contains(apInstance)) {
        LERROR(u"AddInstance failure. Duplicate instance found.");
        return false;
    }
    if (fpInstances == nullptr || !fpInstances->AddAt(0, apInstance)) {
        LERROR(u"AddInstance failure.");
        return false;
    }
    return true;
}

LString QZCleaner::ToString() const
{
    return FormatDump("QZCleaner", this);
}
