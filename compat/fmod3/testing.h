// Test support for the mixer (reached through compat/testing.h).
#pragma once

#include <vector>

namespace compat {
namespace testing {

// While on, the audio device's thread mixes nothing: the mixer advances only
// when the manual clock of the multimedia timer is advanced
// (AdvanceManualTime), by exactly that much sound, on the advancing thread;
// end callbacks run there too. Stays set across FSOUND_Init and FSOUND_Close.
void RunMixerOnManualClock(bool aOn);
// While on, FSOUND_Init opens no device, so no thread but the caller's runs
// the mixer's code (the fuzz targets, whose coverage must come from their own
// thread alone); the mixer runs on the manual clock. Stays set.
void OpenNoSoundDevice(bool aOn);
// Starts (emptying it) or stops recording what the mixer outputs.
void CaptureMixerOutput(bool aOn);
// The recorded output since the last call, stereo frames interleaved (left,
// right) at the mixer's rate, and empties the record.
std::vector<float> TakeMixerOutput();
// The rate the mixer runs at; 0 while it is closed.
int MixerRate();
// True when the mixer opened a device (real or the dummy one).
bool MixerHasDevice();

} // namespace testing
} // namespace compat
