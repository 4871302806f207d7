// The sound library's FSOUND calls that the sound back end makes: one
// software mixer (44100 Hz stereo, 32 channels as the back end asks) playing
// streams, decoded while they play, and samples, decoded whole when loaded.
// Ogg Vorbis, MPEG layer II and WAV files are read; every source is
// resampled to the mixer's rate.
//
// Channel numbers handed out by the play calls carry a reuse count, so a
// number kept after its sound ended never reaches the sound that takes the
// channel next. Streams and samples belong to the caller until closed or
// freed, also across FSOUND_Close.
#pragma once

typedef struct FSOUND_STREAM FSOUND_STREAM;
typedef struct FSOUND_SAMPLE FSOUND_SAMPLE;

// Asks the play calls for any free channel.
#define FSOUND_FREE (-1)

// Open and load modes.
#define FSOUND_LOOP_OFF 0x00000001
#define FSOUND_LOOP_NORMAL 0x00000002

// Called on the mixer's thread when a stream has played to its end (and has
// no loops left), with null data and length 0; the answer is ignored.
typedef signed char (*FSOUND_STREAMCALLBACK)(FSOUND_STREAM* apStream, void* apBuffer, int aLength,
                                             void* apUserData);

// Starts the mixer on the audio device, or on the silent dummy device, which
// consumes sound in real time, when no device opens. TRUE (1) on success.
signed char FSOUND_Init(int aMixRate, int aMaxSoftwareChannels, unsigned int aFlags);
// Stops every channel and the device.
void FSOUND_Close();

// Opens a file for decoding while it plays; null when it cannot be opened or
// decoded. File names here are 8-bit (Latin-1) text, found whatever their
// letter case as the platform's file services find them. A new stream plays once (loop count 0) from its start.
FSOUND_STREAM* FSOUND_Stream_Open(const char* apName, unsigned int aMode, int aOffset, int aLength);
signed char FSOUND_Stream_Close(FSOUND_STREAM* apStream);
// Plays the stream from its current time; the channel number, or -1.
int FSOUND_Stream_Play(int aChannel, FSOUND_STREAM* apStream);
// Stops the stream's channel; the stream keeps its time.
signed char FSOUND_Stream_Stop(FSOUND_STREAM* apStream);
// Milliseconds; the time is kept within 0..length.
signed char FSOUND_Stream_SetTime(FSOUND_STREAM* apStream, int aMilliseconds);
int FSOUND_Stream_GetTime(FSOUND_STREAM* apStream);
// Equals the time once the stream has played to its end.
int FSOUND_Stream_GetLengthMs(FSOUND_STREAM* apStream);
// Further passes after the first: 0 plays once, -1 loops endlessly (and the
// end callback is then never called).
signed char FSOUND_Stream_SetLoopCount(FSOUND_STREAM* apStream, int aCount);
signed char FSOUND_Stream_SetEndCallback(FSOUND_STREAM* apStream, FSOUND_STREAMCALLBACK apCallback,
                                         void* apUserData);

// Decodes a whole file; null when it cannot be opened or decoded. Only
// FSOUND_FREE is accepted as the sample index.
FSOUND_SAMPLE* FSOUND_Sample_Load(int aIndex, const char* apName, unsigned int aMode, int aOffset,
                                  int aLength);
void FSOUND_Sample_Free(FSOUND_SAMPLE* apSample);
// Length in samples (frames) at the sample's own rate.
unsigned int FSOUND_Sample_GetLength(FSOUND_SAMPLE* apSample);
// The default frequency is the file's sample rate; volume 255, pan 128
// (middle), priority 128. Each output pointer may be null.
signed char FSOUND_Sample_GetDefaults(FSOUND_SAMPLE* apSample, int* apFrequency, int* apVolume, int* apPan,
                                      int* apPriority);
// Plays the sample once from its start; the channel number, or -1.
int FSOUND_PlaySound(int aChannel, FSOUND_SAMPLE* apSample);

signed char FSOUND_StopSound(int aChannel);
signed char FSOUND_IsPlaying(int aChannel);
// 0 (silent) .. 255 (full); values outside are clamped.
signed char FSOUND_SetVolume(int aChannel, int aVolume);
// The position in samples of the source the channel plays.
unsigned int FSOUND_GetCurrentPosition(int aChannel);
// Peak levels 0..1 of the channel's output in the last mixed block.
signed char FSOUND_GetCurrentLevels(int aChannel, float* apLeft, float* apRight);
