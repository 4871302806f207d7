// The registry, as far as the processor speed needs it: the key
// "HARDWARE\DESCRIPTION\System\CentralProcessor\0" under HKEY_LOCAL_MACHINE
// always opens (any other key is missing), and its value "~MHz" (REG_DWORD)
// is the integer part of the first "cpu MHz" line of /proc/cpuinfo, or 0.
#pragma once

#include "win32/lasterror.h"
#include "win32/types.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef DWORD REGSAM;

inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr DWORD REG_DWORD = 4;
#define ERROR_MORE_DATA 234

// ERROR_SUCCESS with the key in *opResult, or ERROR_FILE_NOT_FOUND.
LONG RegOpenKeyExA(HKEY aKey, LPCSTR apSubKey, DWORD aOptions, REGSAM aAccess, HKEY* opResult);
// The value's bytes into apData (*apSize bytes available; receives the size
// used). ERROR_MORE_DATA when the room is short, ERROR_FILE_NOT_FOUND for an
// unknown value, ERROR_INVALID_HANDLE for a key not opened here.
LONG RegQueryValueExA(HKEY aKey, LPCSTR apValueName, DWORD* apReserved, DWORD* opType, BYTE* apData,
    DWORD* apSize);
LONG RegCloseKey(HKEY aKey);
