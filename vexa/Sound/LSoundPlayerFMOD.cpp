/*
 * Plays one sound through a channel of the sound library, from a stream or from a sample; Play,
 * Stop and the queries try the stream first. For a stream, Play hooks the end callback and
 * registers the player with the frame manager; the callback raises fEnded, and OnFrame turns that
 * into the listener's notice. Pause, Stop and Close unregister the player before they stop or
 * close the stream. fPausedTime carries the position in milliseconds from Pause to the next Play,
 * and an fChannel of -1 means there is no channel to act on.
 */
#include "Sound/LSoundPlayerFMOD.h"

#include "Sound/LSoundListener.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LIFileSystem.h"

#include "fmod3/fmod.h"

namespace {

// The 8-bit native form of a symbolic path, released by the caller with
// delete[]; null when the path does not translate.
char* NativePath(const LString& aPath)
{
    LIFileSystem* fileSystem = LIFileSystem::Get();
    if (fileSystem == nullptr)
        return nullptr;
    LString native;
    if (!fileSystem->ToNativePath(aPath, native))
        return nullptr;
    char* narrow = nullptr;
    if (!native.ToAnsi(&narrow))
        return nullptr;
    return narrow;
}

} // namespace

// 255 is the library's full volume; SetVolume scales its 0..1 range to the same steps.
LSoundPlayerFMOD::LSoundPlayerFMOD(const LString& aName)
    : fName(aName), fpStream(nullptr), fpSample(nullptr), fChannel(-1), fVolume(255), fPausedTime(0),
      fEnded(false), fpListener(nullptr)
{
}

LSoundPlayerFMOD::~LSoundPlayerFMOD()
{
    // Whatever the player holds, and whether or not it is registered: a
    // player that is not gets the frame manager's error line.
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    if (fpStream != nullptr) {
        FSOUND_Stream_Close(fpStream);
        fpStream = nullptr;
    }
    if (fpSample != nullptr) {
        FSOUND_Sample_Free(fpSample);
        fpSample = nullptr;
    }
    fpListener = nullptr;
}

LString LSoundPlayerFMOD::ToString() const
{
    return FormatDump("LSoundPlayerFMOD", this);
}

bool LSoundPlayerFMOD::Initialize(void*)
{
    return true;
}

bool LSoundPlayerFMOD::OpenStream(const LString& aPath)
{
    if (fpStream != nullptr)
        Close();
    char* native = NativePath(aPath);
    // fpStream is null by now, so a path that does not translate ends in the same false answer as
    // a file that does not open.
    if (native != nullptr) {
        // Opened in a looping mode although the count set below is 0, which plays it once: SetLoop
        // can then turn looping on by changing only the count.
        fpStream = FSOUND_Stream_Open(native, FSOUND_LOOP_NORMAL, 0, 0);
        delete[] native;
    }
    if (fpStream != nullptr)
        FSOUND_Stream_SetLoopCount(fpStream, 0);
    // A pause position left by the previous stream must not become the start of the new one.
    fPausedTime = 0;
    return fpStream != nullptr;
}

bool LSoundPlayerFMOD::LoadSample(const LString& aPath)
{
    if (fpSample != nullptr)
        Close();
    char* native = NativePath(aPath);
    if (native != nullptr) {
        fpSample = FSOUND_Sample_Load(FSOUND_FREE, native, FSOUND_LOOP_OFF, 0, 0);
        delete[] native;
    }
    fChannel = -1;
    return fpSample != nullptr;
}

// Releases both kinds of sound. Only the stream branch unregisters from the frame manager, because
// Play registers the player only for streams.
void LSoundPlayerFMOD::Close()
{
    if (fpStream != nullptr) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        FSOUND_Stream_Close(fpStream);
        fChannel = -1;
        fpStream = nullptr;
    }
    if (fpSample != nullptr) {
        FSOUND_Sample_Free(fpSample);
        fChannel = -1;
        fpSample = nullptr;
    }
}

void LSoundPlayerFMOD::Pause()
{
    if (fpStream == nullptr)
        return;
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    // The time has to be read before the stop, as Play seeks to it. Pausing gives up the channel,
    // and resuming takes a new one.
    fPausedTime = FSOUND_Stream_GetTime(fpStream);
    FSOUND_Stream_Stop(fpStream);
    fChannel = -1;
}

void LSoundPlayerFMOD::Play()
{
    if (fpStream != nullptr) {
        // One seek serves both cases: fPausedTime is 0 after OpenStream or Stop, so play starts at
        // the beginning, while a stream paused at 2500 ms goes on from there.
        FSOUND_Stream_SetTime(fpStream, fPausedTime);
        fChannel = FSOUND_Stream_Play(FSOUND_FREE, fpStream);
        // Each start may land on a different channel, which knows nothing of this player's volume,
        // so it is applied again every time.
        FSOUND_SetVolume(fChannel, fVolume);
        FSOUND_Stream_SetEndCallback(fpStream, &LSoundPlayerFMOD::OnStreamEnd, this);
        // The flag stays set after a stream has ended; left so, the next frame pass would report
        // an end for the new run.
        fEnded = false;
        LFrameManager::Get()->AddListener(this, 0.0f);
    } else if (fpSample != nullptr) {
        // The player tracks a single channel, so playing a sample again cuts off the earlier run
        // instead of layering over it.
        if (fChannel != -1)
            Stop();
        fChannel = FSOUND_PlaySound(FSOUND_FREE, fpSample);
        FSOUND_SetVolume(fChannel, fVolume);
    }
}

void LSoundPlayerFMOD::Stop()
{
    if (fpStream != nullptr) {
        if (LFrameManager* frames = LFrameManager::GetExisting())
            frames->RemoveListener(this);
        fPausedTime = 0;
        FSOUND_Stream_Stop(fpStream);
        fChannel = -1;
    } else if (fpSample != nullptr && fChannel != -1) {
        FSOUND_StopSound(fChannel);
        fChannel = -1;
    }
}

LString LSoundPlayerFMOD::GetName()
{
    return fName;
}

float LSoundPlayerFMOD::GetLength()
{
    if (fpStream != nullptr)
        return static_cast<float>(FSOUND_Stream_GetLengthMs(fpStream)) / 1000.0f;
    if (fpSample != nullptr) {
        int frequency = 0;
        FSOUND_Sample_GetDefaults(fpSample, &frequency, nullptr, nullptr, nullptr);
        if (frequency <= 0)
            return 0.0f;
        // Length in samples over samples per second: 88200 at 44100 Hz gives 2.0 seconds. The
        // check above keeps a zero frequency out of the division.
        return static_cast<float>(FSOUND_Sample_GetLength(fpSample)) / static_cast<float>(frequency);
    }
    return 0.0f;
}

float LSoundPlayerFMOD::GetLevel()
{
    if (fpStream == nullptr && fpSample == nullptr)
        return 0.0f;
    // A player without a channel reads as silent.
    float left = 0.0f;
    float right = 0.0f;
    FSOUND_GetCurrentLevels(fChannel, &left, &right);
    // The louder side counts: 0.25 left and 0.4 right read as 0.4.
    return left > right ? left : right;
}

float LSoundPlayerFMOD::GetPosition()
{
    if (fpStream != nullptr)
        return static_cast<float>(FSOUND_Stream_GetTime(fpStream)) / 1000.0f;
    // Without a channel, before the first Play or after Stop, a sample's position is 0.
    if (fpSample != nullptr && fChannel != -1) {
        int frequency = 0;
        FSOUND_Sample_GetDefaults(fpSample, &frequency, nullptr, nullptr, nullptr);
        if (frequency <= 0)
            return 0.0f;
        return static_cast<float>(FSOUND_GetCurrentPosition(fChannel)) / static_cast<float>(frequency);
    }
    return 0.0f;
}

// A stream is finished when its time has reached its length, a sample when its channel no longer
// plays. A sample that was never started, or was stopped through Stop, has no channel and answers
// false.
bool LSoundPlayerFMOD::IsFinished()
{
    if (fpStream != nullptr)
        return FSOUND_Stream_GetTime(fpStream) == FSOUND_Stream_GetLengthMs(fpStream);
    if (fpSample != nullptr && fChannel != -1)
        return !FSOUND_IsPlaying(fChannel);
    return false;
}

void LSoundPlayerFMOD::RemoveListener(LSoundListener* apListener)
{
    if (fpListener == apListener)
        fpListener = nullptr;
}

void LSoundPlayerFMOD::SetListener(LSoundListener* apListener)
{
    fpListener = apListener;
}

void LSoundPlayerFMOD::SetLoop(bool aLoop)
{
    // A count of -1 repeats without end, 0 plays once. OpenStream sets it back to 0, so looping
    // has to be chosen after the stream is opened.
    if (fpStream != nullptr)
        FSOUND_Stream_SetLoopCount(fpStream, aLoop ? -1 : 0);
}

void LSoundPlayerFMOD::SetPosition(float aSeconds)
{
    // Seconds become whole milliseconds, the rest cut off: 1.5 gives 1500.
    if (fpStream != nullptr)
        FSOUND_Stream_SetTime(fpStream, static_cast<int>(aSeconds * 1000.0f));
}

void LSoundPlayerFMOD::SetVolume(float aVolume)
{
    // Held to 0..1 before it becomes a whole step; a value that is no number
    // (a data file's factor past the float range times a master volume of 0)
    // is silence.
    if (!(aVolume > 0.0f))
        aVolume = 0.0f;
    if (aVolume > 1.0f)
        aVolume = 1.0f;
    // The fraction is dropped: 0.5 gives 127.5 and so 127, 1.0 gives 255. The value is kept even
    // without a channel, for the next Play to apply.
    fVolume = static_cast<int>(aVolume * 255.0f);
    if (fChannel != -1)
        FSOUND_SetVolume(fChannel, fVolume);
}

void LSoundPlayerFMOD::OnFrame()
{
    if (!fEnded)
        return;
    // Unregistering comes before the notice, so the end is told once, and a listener that calls
    // Play again from its notice keeps the new registration.
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->RemoveListener(this);
    if (fpListener == nullptr)
        return;
    // The listener may delete this player: what the notice needs is copied
    // first, and nothing of the player is touched after the call.
    LSoundListener* listener = fpListener;
    const LString id(fName);
    listener->OnSoundDone(id);
    // Uses only the frame manager, as this player may be gone by now. The pass is ended because it
    // was in the middle of calling this very player.
    if (LFrameManager* frames = LFrameManager::GetExisting())
        frames->AbortNotify();
}

// Runs on the mixer's thread, so the listener is not called from here. The cast must name the type
// Play passed as this: with two base classes, a pointer to one of them could carry a different
// address.
signed char LSoundPlayerFMOD::OnStreamEnd(FSOUND_STREAM*, void*, int, void* apPlayer)
{
    static_cast<LSoundPlayerFMOD*>(apPlayer)->fEnded = true;
    return 0;
}
