// Stand-in, replaced by the PDA issue: made and registered as the real one, with no behaviour.
#include "pda/QZPDA.h"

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

bool QZPDA::IsOpen()
{
    return false;
}

bool QZPDA::SetListener(QZPDAListener* apListener)
{
    return apListener != nullptr;
}

void QZPDA::RemoveListener(QZPDAListener*) {}

void QZPDA::Minimize(bool) {}
