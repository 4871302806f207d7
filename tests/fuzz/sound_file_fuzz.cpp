// Sound files: the bytes as a file, loaded whole as a sample and opened as a
// stream, both played by the mixer on the manual clock; the stream from its
// start and again from its middle, so that it decodes on and seeks.
#include "FuzzSupport.h"

#include "fmod3/fmod.h"
#include "testing.h"

namespace {

const char* const kPath = "input.sound";

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static const bool sMixer = [] {
        compat::testing::SetManualTime(0);
        compat::testing::RunMixerOnManualClock(true);
        return FSOUND_Init(44100, 32, 0) != 0;
    }();
    (void)sMixer;
    if (!fuzz::WriteFile(kPath, apData, aSize))
        return;

    if (FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_FREE, kPath, FSOUND_LOOP_OFF, 0, 0)) {
        FSOUND_Sample_GetLength(sample);
        const int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
        compat::testing::AdvanceManualTime(50);
        FSOUND_StopSound(channel);
        FSOUND_Sample_Free(sample);
    }

    if (FSOUND_STREAM* stream = FSOUND_Stream_Open(kPath, FSOUND_LOOP_NORMAL, 0, 0)) {
        const int length = FSOUND_Stream_GetLengthMs(stream);
        FSOUND_Stream_SetLoopCount(stream, 1);
        const int channel = FSOUND_Stream_Play(FSOUND_FREE, stream);
        compat::testing::AdvanceManualTime(150);
        FSOUND_Stream_SetTime(stream, length / 2);
        FSOUND_GetCurrentPosition(channel);
        compat::testing::AdvanceManualTime(150);
        FSOUND_Stream_GetTime(stream);
        FSOUND_Stream_Stop(stream);
        FSOUND_Stream_Close(stream);
    }
}

} // namespace

VEXA_FUZZ_TARGET(Step)
