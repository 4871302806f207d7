// The platform's basic types as the file services and the timer use them.
// Each type has its own guard so that other parts of compat/win32 that need
// the same names can define them once, whichever header comes first.
#pragma once

#include <cstdint>

#ifndef COMPAT_BOOL_DEFINED
#define COMPAT_BOOL_DEFINED
typedef int BOOL;
#endif
#ifndef COMPAT_TRUE_DEFINED
#define COMPAT_TRUE_DEFINED
#define TRUE 1
#define FALSE 0
#endif
#ifndef COMPAT_BYTE_DEFINED
#define COMPAT_BYTE_DEFINED
typedef std::uint8_t BYTE;
#endif
#ifndef COMPAT_WORD_DEFINED
#define COMPAT_WORD_DEFINED
typedef std::uint16_t WORD;
#endif
#ifndef COMPAT_DWORD_DEFINED
#define COMPAT_DWORD_DEFINED
typedef std::uint32_t DWORD;
#endif
#ifndef COMPAT_UINT_DEFINED
#define COMPAT_UINT_DEFINED
typedef unsigned int UINT;
#endif
#ifndef COMPAT_WCHAR_DEFINED
#define COMPAT_WCHAR_DEFINED
// The engine's wide text is UTF-16 in char16_t, as the platform's is.
typedef char16_t WCHAR;
#endif
#ifndef COMPAT_LPSTR_DEFINED
#define COMPAT_LPSTR_DEFINED
typedef char* LPSTR;
typedef const char* LPCSTR;
#endif
#ifndef COMPAT_LPWSTR_DEFINED
#define COMPAT_LPWSTR_DEFINED
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
#endif
#ifndef COMPAT_LPVOID_DEFINED
#define COMPAT_LPVOID_DEFINED
typedef void* LPVOID;
#endif
#ifndef COMPAT_HANDLE_DEFINED
#define COMPAT_HANDLE_DEFINED
typedef void* HANDLE;
#endif
#ifndef COMPAT_INVALID_HANDLE_VALUE_DEFINED
#define COMPAT_INVALID_HANDLE_VALUE_DEFINED
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))
#endif
#ifndef COMPAT_HWND_DEFINED
#define COMPAT_HWND_DEFINED
struct HWND__;
typedef HWND__* HWND;
#endif
#ifndef COMPAT_MAX_PATH_DEFINED
#define COMPAT_MAX_PATH_DEFINED
#define MAX_PATH 260
#endif
