// A platform that makes nothing and runs no loop: for tests that need only
// what the input readers ask of the platform (its application and its
// active flag).
#pragma once

#include "stdlib/LIPlatform.h"

class IdlePlatform : public LIPlatform
{
public:
    // The tests keep their applications themselves: take it back before the
    // platform would delete it.
    ~IdlePlatform() override { SetApp(nullptr); }
    bool Init(LPlatformParams&) override { return true; }
    void Quit() override {}
    void Update() override {}
    void Reserved(void*) override {}
    int Run() override { return 0; }
};
