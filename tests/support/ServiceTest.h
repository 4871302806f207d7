// Fixture for tests that use the timer and file-system services: the two
// creators are registered as the program entry registers them, and the
// cleaner is deleted after the test, as at shut-down, so every service made
// during the test is destroyed.
#pragma once

#include "TestLog.h"

class ServiceTest : public LogTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Deletes the cleaner and with it every service it holds.
    static void ShutDown();
};
