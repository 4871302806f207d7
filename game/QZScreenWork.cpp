#include "QZScreenWork.h"

#include "QZScreenManager.h"

QZScreenWork::~QZScreenWork()
{
    // At shut-down the manager may be gone already: then nothing calls the work.
    if (QZScreenManager* screens = QZScreenManager::GetExisting())
        screens->Withdraw(this);
}

void QZScreenWork::AfterBlack(int) {}
