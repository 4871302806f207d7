// Stand-in, replaced by the PDA issue: made and registered as the real one, with no behaviour.
#include "pda/QZPDA.h"
#include "pda/QZInventoryPanel.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"

QZPDA* QZPDA::Get()
{
    static QZPDA* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZPDA();
        if (sInstance != nullptr && LCleaner::Get() != nullptr)
            LCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

void QZPDA::Hide() {}

QZInventoryPanel* QZPDA::GetInventoryPanel()
{
    static QZInventoryPanel sPanel;
    return &sPanel;
}
