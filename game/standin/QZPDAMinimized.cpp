// Stand-in, replaced by the PDA issue: made and registered as the real one; the bar never shows.
#include "pda/QZPDAMinimized.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZPDAMinimized* QZPDAMinimized::Get()
{
    static QZPDAMinimized* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZPDAMinimized();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

void QZPDAMinimized::Show() {}

void QZPDAMinimized::Hide() {}
