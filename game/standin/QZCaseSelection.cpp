// Stand-in, replaced by the case-selection issue: made and registered as the real one, with no behaviour.
#include "menu/QZCaseSelection.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZCaseSelection* QZCaseSelection::Get()
{
    static QZCaseSelection* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZCaseSelection();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}
