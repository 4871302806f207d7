// LSoundManagerFMOD: the sound service over the sound library's mixer, which
// it starts (44100 Hz, 32 channels) for its whole life. Made by the creator
// "soundmanager".
#pragma once

#include "Sound/LISoundManager.h"

class LSoundManagerFMOD : public LISoundManager
{
public:
    LSoundManagerFMOD();
    // Closes the mixer: every channel stops.
    ~LSoundManagerFMOD() override;

    // "[LSoundManagerFMOD <address>]"
    LString ToString() const override;
    // Does nothing; safe to repeat.
    bool Initialize(void* apArgument) override;

    // Null after "CreateSample failure: " and the path.
    LISoundPlayer* CreateSample(const LString& aId, const LString& aPath) override;
    // Null after "CreateStream failure: " and the path.
    LISoundPlayer* CreateStream(const LString& aId, const LString& aPath) override;
};
