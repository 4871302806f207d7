/*
 * Registers the file system and timer creators for each test and ends the services by deleting the
 * LCleaner, which a test may do early.
 */
#include "ServiceTest.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LTimerWinCreator.h"
#include "stdlib/VEXAObjectManager.h"

void ServiceTest::SetUp()
{
    LogTest::SetUp();
    VEXAObjectManager::Register(LNEW LFileSystemWinCreator());
    VEXAObjectManager::Register(LNEW LTimerWinCreator());
}

void ServiceTest::TearDown()
{
    ShutDown();
}

void ServiceTest::ShutDown()
{
    delete LCleaner::Get();
}
