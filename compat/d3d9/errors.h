// Result codes of the Direct3D 9 stand-in and their names and descriptions;
// the names and descriptions cover the DirectInput codes (dinput8/dinput.h) too.
#pragma once

#include "win32/types.h"

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = static_cast<HRESULT>(0x8876017Cu);

// The symbolic name of a code ("D3DERR_INVALIDCALL"), or "Unknown".
const WCHAR* DXGetErrorString9(HRESULT aResult);
// A sentence describing a code, or "n/a" for an unknown one.
const WCHAR* DXGetErrorDescription9(HRESULT aResult);
