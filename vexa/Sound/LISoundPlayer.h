// LISoundPlayer: one sound under an id, either a stream (decoded while it
// plays; for long files) or a sample (loaded whole; for short ones). Made by
// the sound manager, owned and deleted by the caller. Times are seconds,
// volume 0..1. Only a stream that plays to its end tells its listener, once,
// on the frame after its end; samples never do, and a looping stream never
// ends.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LSoundListener;

class LISoundPlayer : public LIObject
{
public:
    LISoundPlayer() = default;
    ~LISoundPlayer() override = default;

    LISoundPlayer(const LISoundPlayer&) = delete;
    LISoundPlayer& operator=(const LISoundPlayer&) = delete;

    bool Initialize(void* apArgument) override = 0;

    // Symbolic paths. Opening or loading replaces whatever the player held.
    virtual bool OpenStream(const LString& aPath) = 0;
    virtual bool LoadSample(const LString& aPath) = 0;
    virtual void Close() = 0;
    // Streams only; a later Play resumes where it paused.
    virtual void Pause() = 0;
    virtual void Play() = 0;
    // A stopped stream plays again from its start.
    virtual void Stop() = 0;
    virtual LString GetName() = 0;
    virtual float GetLength() = 0;
    virtual float GetLevel() = 0;
    virtual float GetPosition() = 0;
    virtual bool IsFinished() = 0;
    // Forgets the listener only when it is the one held.
    virtual void RemoveListener(LSoundListener* apListener) = 0;
    // Replaces the listener; not owned.
    virtual void SetListener(LSoundListener* apListener) = 0;
    // Streams only.
    virtual void SetLoop(bool aLoop) = 0;
    virtual void SetPosition(float aSeconds) = 0;
    // Clamped to 0..1; applies at once to a sound that plays.
    virtual void SetVolume(float aVolume) = 0;
};
