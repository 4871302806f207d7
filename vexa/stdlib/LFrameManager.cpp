/*
 * Keeps the per-frame listeners in two parallel vectors, one of listeners and one of priorities,
 * where the same index belongs to the same entry. Adding inserts into both at the same place and
 * keeps them sorted by ascending priority, so list order is calling order. Passes run through
 * fPasses, which removal must inform as well.
 */
#include "stdlib/LFrameManager.h"

#include "container/LString.h"
#include "container/LVector.h"
#include "container/LVectorFloat.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFrameListener.h"
#include "stdlib/LLog.h"

LFrameManager* LFrameManager::sInstance = nullptr;

LFrameManager* LFrameManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LFrameManager();
    if (sInstance == nullptr) {
        LERROR(u"LFrameManager creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LFrameManager::LFrameManager()
    : fpListeners(LNEW LVector()), fpPriorities(LNEW LVectorFloat())
{
}

LFrameManager::~LFrameManager()
{
    Log(u"~LFrameManager()");
    delete fpListeners;
    fpListeners = nullptr;
    delete fpPriorities;
    fpPriorities = nullptr;
    if (sInstance == this)
        sInstance = nullptr;
}

bool LFrameManager::AddListener(LFrameListener* apListener, float aPriority)
{
    if (apListener == nullptr) {
        LERROR(u"Add listener failure. apListener == NULL.");
        return false;
    }
    if (fpListeners->IndexOf(apListener) != -1) {
        LERROR(u"Add listener failure. Duplicate found.");
        return false;
    }
    int count = fpListeners->GetCount();
    for (int i = 0; i < count; ++i) {
        // The strict comparison puts a newcomer behind its equals: with priorities 1, 2, 2, 5,
        // adding another 2 passes indexes 0 to 2 and inserts at 3, before the 5.
        if (aPriority < (*fpPriorities)[i]) {
            fpListeners->AddAt(i, apListener);
            fpPriorities->AddAt(i, aPriority);
            return true;
        }
    }
    fpListeners->Add(apListener);
    fpPriorities->Add(aPriority);
    return true;
}

bool LFrameManager::RemoveListener(LFrameListener* apListener)
{
    int index = fpListeners->IndexOf(apListener);
    // Null also ends here, since AddListener refuses it.
    if (index == -1) {
        LERROR(u"Remove listener error.");
        return false;
    }
    if (!fpListeners->RemoveAt(index, nullptr)) {
        LERROR(u"RemoveListener error.");
        return false;
    }
    if (!fpPriorities->RemoveAt(index, nullptr)) {
        LERROR(u"RemoveListener error.");
        return false;
    }
    // A running pass works on its own snapshot, which the two removals above do not touch. Without
    // this call a listener deleted right after its removal could still be called.
    fPasses.Forget(apListener);
    return true;
}

bool LFrameManager::NotifyListeners()
{
    fPasses.Run<LFrameListener>(*fpListeners, [](LFrameListener* apListener) { apListener->OnFrame(); });
    return true;
}

bool LFrameManager::AbortNotify()
{
    fPasses.Abort();
    return true;
}

LString LFrameManager::ToString() const
{
    return FormatDump("LFrameManager", this);
}
