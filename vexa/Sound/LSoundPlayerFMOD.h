// LSoundPlayerFMOD: a sound player over the sound library: a stream or a
// sample on one channel at a time. While a stream plays the player is a
// frame listener at priority 0; the library's end-of-stream callback (on the
// mixer's thread) only sets the end flag, and the next frame pass gives the
// listener its notice and ends that pass.
#pragma once

#include "Sound/LISoundPlayer.h"
#include "stdlib/LFrameListener.h"

#include <atomic>

struct FSOUND_STREAM;
struct FSOUND_SAMPLE;

class LSoundPlayerFMOD : public LISoundPlayer, public LFrameListener
{
public:
    explicit LSoundPlayerFMOD(const LString& aName);
    // Unregisters the frame listener (always: a player that is not
    // registered gets the frame manager's error line), closes the stream and
    // frees the sample.
    ~LSoundPlayerFMOD() override;

    // "[LSoundPlayerFMOD <address>]"
    LString ToString() const override;
    bool Initialize(void* apArgument) override;

    bool OpenStream(const LString& aPath) override;
    bool LoadSample(const LString& aPath) override;
    void Close() override;
    void Pause() override;
    void Play() override;
    void Stop() override;
    LString GetName() override;
    float GetLength() override;
    float GetLevel() override;
    float GetPosition() override;
    bool IsFinished() override;
    void RemoveListener(LSoundListener* apListener) override;
    void SetListener(LSoundListener* apListener) override;
    void SetLoop(bool aLoop) override;
    void SetPosition(float aSeconds) override;
    void SetVolume(float aVolume) override;

    // Gives the end notice when the stream has ended; the listener may delete
    // this player.
    void OnFrame() override;

private:
    // The end-of-stream callback: sets the end flag of the player it is given.
    static signed char OnStreamEnd(FSOUND_STREAM* apStream, void* apBuffer, int aLength, void* apPlayer);

    LString fName;
    FSOUND_STREAM* fpStream;
    FSOUND_SAMPLE* fpSample;
    int fChannel;
    int fVolume;
    int fPausedTime;
    // Set on the mixer's thread, read and cleared on the main thread.
    std::atomic<bool> fEnded;
    LSoundListener* fpListener;
};
