#include "ServiceTest.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LFileSystemWinCreator.h"
#include "stdlib/LTimerWinCreator.h"
#include "object/LIObjectCreator.h"
#include "object/LRegistry.h"
#include "testing.h"

void RegisterIfAbsent(LIObjectCreator* apCreator)
{
    LRegistry* registry = LRegistry::Get();
    if (apCreator == nullptr)
        return;
    if (registry == nullptr || registry->GetIndex(apCreator->GetId()) >= 0 || !registry->AddCreator(apCreator))
        delete apCreator;
}

void ServiceTest::SetUp()
{
    LogTest::SetUp();
    LRegistry::Get()->AddCreator(LNEW LFileSystemWinCreator());
    LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
}

void ServiceTest::TearDown()
{
    ShutDown();
    // The platform's window and window class end with the process; the next
    // test of the same process makes its own.
    compat::testing::EndWindows();
}

void ServiceTest::ShutDown()
{
    delete LCleaner::Get();
}
