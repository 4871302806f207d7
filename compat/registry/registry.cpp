/*
 * Answers registry calls for one built-in key and its single value, the processor speed in MHz.
 * Opening compares the path and hands out the address of a static object; querying and closing
 * accept just that address. The speed is not cached but parsed from a text file whenever a query
 * copies the value out. The two testing functions change the file's path and the key's presence,
 * both plain globals read without a lock.
 */
#include "registry/registry.h"

#include "registry/testing.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <strings.h>

namespace {

const char* const kProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

// The one key this registry holds; its address is the key's handle.
struct ProcessorKey
{
} sProcessorKey;

std::string sCpuInfoPath = "/proc/cpuinfo";
bool sProcessorKeyPresent = true;

// The number after the colon is cut to an integer: "cpu MHz : 2893.437" gives 2893. A file that
// cannot be opened yields no lines and so 0.
DWORD ProcessorMHz()
{
    std::ifstream file(sCpuInfoPath);
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 7, "cpu MHz") != 0)
            continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            return 0;
        double value = std::strtod(line.c_str() + colon + 1, nullptr);
        // The range is tested before the cast because converting a double that DWORD cannot hold
        // is undefined; a NaN fails the comparison and gives 0 as well.
        return value > 0 && value < 4294967295.0 ? DWORD(value) : 0;
    }
    return 0;
}

} // namespace

LONG RegOpenKeyExA(HKEY aKey, LPCSTR apSubKey, DWORD, REGSAM, HKEY* opResult)
{
    if (opResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (aKey != HKEY_LOCAL_MACHINE || apSubKey == nullptr || strcasecmp(apSubKey, kProcessorKey) != 0
        || !sProcessorKeyPresent)
        return ERROR_FILE_NOT_FOUND;
    *opResult = reinterpret_cast<HKEY>(&sProcessorKey);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY aKey, LPCSTR apValueName, DWORD*, DWORD* opType, BYTE* apData, DWORD* apSize)
{
    if (aKey != reinterpret_cast<HKEY>(&sProcessorKey))
        return ERROR_INVALID_HANDLE;
    if (apValueName == nullptr || strcasecmp(apValueName, "~MHz") != 0)
        return ERROR_FILE_NOT_FOUND;
    if (opType != nullptr)
        *opType = REG_DWORD;
    // Without a data buffer this is a size query: it succeeds without reading the processor file.
    if (apData == nullptr) {
        if (apSize != nullptr)
            *apSize = sizeof(DWORD);
        return ERROR_SUCCESS;
    }
    if (apSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    if (*apSize < sizeof(DWORD)) {
        *apSize = sizeof(DWORD);
        return ERROR_MORE_DATA;
    }
    DWORD value = ProcessorMHz();
    // Copied bytewise because a BYTE buffer need not be aligned for a DWORD.
    std::memcpy(apData, &value, sizeof(value));
    *apSize = sizeof(DWORD);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY aKey)
{
    return aKey == reinterpret_cast<HKEY>(&sProcessorKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace compat {
namespace testing {

void SetCpuInfoPath(const char* apPath)
{
    sCpuInfoPath = apPath != nullptr ? apPath : "/proc/cpuinfo";
}

void SetProcessorKeyPresent(bool aPresent)
{
    sProcessorKeyPresent = aPresent;
}

} // namespace testing
} // namespace compat
