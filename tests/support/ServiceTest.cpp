#include "ServiceTest.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LTimerWinCreator.h"
#include "object/LRegistry.h"

void ServiceTest::SetUp()
{
    LogTest::SetUp();
    LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
    LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
}

void ServiceTest::TearDown()
{
    ShutDown();
}

void ServiceTest::ShutDown()
{
    delete LCleaner::Get();
}
