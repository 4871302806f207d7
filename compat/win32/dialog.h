// The system's error texts, and the message box they are shown in.
#pragma once

#include "win32/messagebox.h"
#include "win32/types.h"

#include <cstdarg>

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// With FORMAT_MESSAGE_FROM_SYSTEM: the system's text for the error code
// (any language), ended by a line break, into apBuffer of aSize units. The
// number of units written without the terminating zero; 0 when the flag is
// missing or the buffer is too small.
DWORD FormatMessageW(DWORD aFlags, const void* apSource, DWORD aMessageId, DWORD aLanguageId, LPWSTR apBuffer,
    DWORD aSize, va_list* apArguments);
