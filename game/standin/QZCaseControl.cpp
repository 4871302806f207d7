// Stand-in, replaced by the case-selection issue: made and registered as the real one, with no behaviour.
#include "menu/QZCaseControl.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCaseControl* QZCaseControl::Get()
{
    static QZCaseControl* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCaseControl();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
