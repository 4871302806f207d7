// LSoundListener: told when a sound player's stream has played to its end,
// with the player's id, from the frame listeners' pass on the main thread.
// The listener may delete the player that tells it.
#pragma once

class LString;

class LSoundListener
{
public:
    virtual void OnSoundDone(const LString& aId) = 0;

protected:
    ~LSoundListener() = default;
};
