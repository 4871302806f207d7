// Fixture for tests that use the timer and file-system services: the two
// creators are registered as the program entry registers them, and the
// cleaner is deleted after the test, as at shut-down, so every service made
// during the test is destroyed.
#pragma once

#include "TestLog.h"

class LIObjectCreator;

// Hands the creator to the registry unless it already holds one under the
// same name; a creator not taken is deleted. The registry ends with each
// test, so helpers that every test calls register again in the next one.
void RegisterIfAbsent(LIObjectCreator* apCreator);

class ServiceTest : public LogTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Deletes the cleaner and with it every service it holds.
    static void ShutDown();
};
