// Stand-in, replaced by the investigation-screens issue: made and registered as the real one, with no behaviour.
#include "profiler/QZProfilingComputer.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZProfilingComputer* QZProfilingComputer::Get()
{
    static QZProfilingComputer* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZProfilingComputer();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
