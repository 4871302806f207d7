// Test support for the registry (reached through compat/testing.h).
#pragma once

namespace compat {
namespace testing {

// Reads the processor description from this file instead of /proc/cpuinfo;
// null goes back to /proc/cpuinfo.
void SetCpuInfoPath(const char* apPath);
// With false the processor key cannot be opened, as on a machine without it.
void SetProcessorKeyPresent(bool aPresent);

} // namespace testing
} // namespace compat
