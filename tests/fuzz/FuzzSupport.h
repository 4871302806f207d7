// Shared set-up of the fuzz targets: each target runs in a temporary folder
// of its own whose log file is /dev/null, with the engine's creators
// registered as the program entry registers them, and checks every input
// for blocks it leaves behind in the memory manager (LeakSanitizer cannot
// see those: the manager's block list still reaches them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process, from LLVMFuzzerInitialize with its arguments. The
// target then works in its temporary folder, so the input and corpus paths
// and the path-valued options given relative to the caller's folder are made
// absolute first: libFuzzer opens them after this.
void SetUp(int* apCount, char*** apArguments);

// The input as 8-bit text. Its c_str() is what the engine's text readers
// make of a file's bytes: the text ends at the first zero byte.
std::string Text(const std::uint8_t* apData, std::size_t aSize);

// Writes the input to a file of that name in the target's folder, for
// readers that open files by path; false when it cannot be written.
bool WriteFile(const char* apName, const std::uint8_t* apData, std::size_t aSize);

// Registers a 64 x 64 texture of no pixels under the id "fuzztex" with the
// texture manager, so sprites that name it build without a graphics device
// (other names go to the image readers, which find no file). The manager's
// DestroyAll takes it away again.
void RegisterStandInTexture();

// Runs aStep(apData, aSize) and compares the memory manager's live blocks
// before and after. A step may fill a cache once, so a growth counts as a
// leak only when running the same input again grows the count again; then
// the process aborts, and libFuzzer keeps the input.
void CheckNoLeak(void (*aStep)(const std::uint8_t*, std::size_t), const std::uint8_t* apData, std::size_t aSize);

} // namespace fuzz

// Each target defines its step and this one line; a target with a set-up of
// its own, run once before the first input (so that no input's time limit
// pays for it), uses the second form.
#define VEXA_FUZZ_TARGET(step) VEXA_FUZZ_TARGET_SET_UP(step, [] {})
#define VEXA_FUZZ_TARGET_SET_UP(step, setUp)                                            \
    extern "C" int LLVMFuzzerInitialize(int* apCount, char*** apArguments)             \
    {                                                                                   \
        fuzz::SetUp(apCount, apArguments);                                              \
        (setUp)();                                                                      \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* apData, std::size_t aSize) \
    {                                                                                   \
        fuzz::CheckNoLeak(step, apData, aSize);                                         \
        return 0;                                                                       \
    }
