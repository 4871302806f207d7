// Basic platform types, handles and result codes shared by every part of the
// platform stand-in. Handles are pointers to opaque structs so that different
// handle kinds do not convert into each other.
#pragma once

#include "win32/basetypes.h"

#include <cstdint>

typedef int INT;
#ifndef COMPAT_LONG_DEFINED
#define COMPAT_LONG_DEFINED
typedef int32_t LONG;
typedef uint32_t ULONG;
#endif
typedef uintptr_t ULONG_PTR;
#ifndef COMPAT_HRESULT_DEFINED
#define COMPAT_HRESULT_DEFINED
typedef int32_t HRESULT;
#endif
typedef WORD ATOM;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef void* HGDIOBJ;

struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HICON__;
typedef HICON__* HICON;
typedef HICON HCURSOR;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HMENU__;
typedef HMENU__* HMENU;

#ifndef COMPAT_RECT_DEFINED
#define COMPAT_RECT_DEFINED
struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
#endif

#ifndef COMPAT_POINT_DEFINED
#define COMPAT_POINT_DEFINED
struct POINT
{
    LONG x;
    LONG y;
};
#endif

inline WORD LOWORD(uintptr_t aValue) { return static_cast<WORD>(aValue & 0xFFFF); }
inline WORD HIWORD(uintptr_t aValue) { return static_cast<WORD>((aValue >> 16) & 0xFFFF); }

// Result codes: negative means failure.
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

inline bool SUCCEEDED(HRESULT aResult) { return aResult >= 0; }
inline bool FAILED(HRESULT aResult) { return aResult < 0; }
