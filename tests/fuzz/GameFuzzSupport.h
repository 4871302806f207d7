// Shared set-up of the fuzz targets that run the game layer whole: the
// graphics device of the program's start parameters, the sound and movie
// services, the manual clock, and a copy of the sample data in the target's
// folder (so that fuzzed files and whatever the game writes never reach the
// repository's data) mounted as the program entry mounts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzgame {

// Once per process, before the first input (VEXA_FUZZ_TARGET_SET_UP).
void SetUp();

// SetUp, then aStep on an empty input: the graphics driver builds its
// drawing programs as states are first drawn, which the leak check would
// otherwise count against the first inputs.
void SetUpAndRunEmpty(void (*aStep)(const std::uint8_t*, std::size_t));

// Writes the bundle's sections over the copy: each section starts with a
// form feed and the file's path under data/ on the rest of that line,
// followed by its bytes. Only paths that aAccept takes are written; files
// written by an earlier input are first put back as the sample has them.
void WriteBundle(const std::string& aBundle, std::string (*aAccept)(const std::string& aPath));

// One section of a bundle: the file's path, then the text with each form feed
// (which would start another section) made a space.
std::string Section(const char* apPath, std::string aText);

// Frames of 50 ms on the manual clock: frame listeners, the scene manager's
// update and drawing, then the 3-D and 2-D trees, as the application does
// (the device leaves the pixels alone: compat::testing::DrawFrames).
void Frames(int aCount);

// The manual clock moved on and the frame listeners run once, nothing drawn:
// timers (a PDA's input guard) pass cheaply.
void Tick(int aMilliseconds);

// Empties the screen stack, unloads the scene and empties the event, state
// and clock managers. The game's singletons stay for the next input, as they
// stay for the program's run (the game cleaner is never deleted here; a
// target that deletes a singleton to have it made anew deletes it itself).
void Reset();

} // namespace fuzzgame
