// Message boxes and the system's error texts. There is nobody to click a
// box: MessageBoxA writes caption and text to the standard error stream and
// answers IDOK at once.
#pragma once

#include "win32/types.h"

#include <cstdarg>

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

int MessageBoxA(HWND apOwner, LPCSTR apText, LPCSTR apCaption, UINT aType);

// With FORMAT_MESSAGE_FROM_SYSTEM: the system's text for the error code
// (any language), ended by a line break, into apBuffer of aSize units. The
// number of units written without the terminating zero; 0 when the flag is
// missing or the buffer is too small.
DWORD FormatMessageW(DWORD aFlags, const void* apSource, DWORD aMessageId, DWORD aLanguageId, LPWSTR apBuffer,
    DWORD aSize, va_list* apArguments);
