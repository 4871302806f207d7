// DirectInput 8 over SDL's keyboard and mouse events: the DirectInput object,
// the system keyboard (a 256-byte state by DirectInput scan code) and the
// system mouse (buffered events or an immediate state of relative motion,
// buttons 0 to 3 and the wheel in units of 120 per notch).
//
// Foreground devices follow the window's focus: they cannot be acquired
// (E_ACCESSDENIED) while their window lacks it, losing it unacquires them,
// and an unacquired device answers reads with DIERR_NOTACQUIRED. Events reach
// a device through SDL's queue, which every device call drains first; events
// that arrive while a device is not acquired are lost, as on the platform.
#pragma once

#include "d3d9/unknown.h"
#include "win32/types.h"

#include <cstddef>

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef const GUID& REFGUID;
typedef const GUID& REFIID;

inline bool operator==(const GUID& aLeft, const GUID& aRight)
{
    for (int i = 0; i < 8; ++i)
        if (aLeft.Data4[i] != aRight.Data4[i])
            return false;
    return aLeft.Data1 == aRight.Data1 && aLeft.Data2 == aRight.Data2 && aLeft.Data3 == aRight.Data3;
}
inline bool operator!=(const GUID& aLeft, const GUID& aRight) { return !(aLeft == aRight); }

extern const GUID IID_IDirectInput8W;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;
// The one property offered: the size of a device's event buffer.
extern const GUID DIPROP_BUFFERSIZE;

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

// Result codes.
constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = 1;
constexpr HRESULT DI_BUFFEROVERFLOW = 1;
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = E_ACCESSDENIED;
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_NOTBUFFERED = static_cast<HRESULT>(0x80040207u);
constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x80040209u);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015u);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047Eu);
constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481u);

// Cooperative levels: one of exclusive or non-exclusive, one of foreground
// or background.
constexpr DWORD DISCL_EXCLUSIVE = 0x01;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
constexpr DWORD DISCL_FOREGROUND = 0x04;
constexpr DWORD DISCL_BACKGROUND = 0x08;
constexpr DWORD DISCL_NOWINKEY = 0x10;

constexpr DWORD DIPH_DEVICE = 0;

// The two standard data formats; a device accepts only its own.
struct DIDATAFORMAT
{
    DWORD dwSize;
    DWORD dwDataSize; // bytes of the state GetDeviceState fills
};
extern const DIDATAFORMAT c_dfDIKeyboard; // 256 bytes, bit 0x80 of a key's byte: down
extern const DIDATAFORMAT c_dfDIMouse;    // DIMOUSESTATE

struct DIMOUSESTATE
{
    LONG lX; // counts since the previous read
    LONG lY;
    LONG lZ; // 120 per wheel notch, positive away from the user
    BYTE rgbButtons[4];
};

// Offsets of the mouse's objects, as buffered events name them.
constexpr DWORD DIMOFS_X = offsetof(DIMOUSESTATE, lX);
constexpr DWORD DIMOFS_Y = offsetof(DIMOUSESTATE, lY);
constexpr DWORD DIMOFS_Z = offsetof(DIMOUSESTATE, lZ);
constexpr DWORD DIMOFS_BUTTON0 = offsetof(DIMOUSESTATE, rgbButtons) + 0;
constexpr DWORD DIMOFS_BUTTON1 = offsetof(DIMOUSESTATE, rgbButtons) + 1;
constexpr DWORD DIMOFS_BUTTON2 = offsetof(DIMOUSESTATE, rgbButtons) + 2;
constexpr DWORD DIMOFS_BUTTON3 = offsetof(DIMOUSESTATE, rgbButtons) + 3;

// One buffered event: the object's offset, its data (a signed count for an
// axis, 0x80 down or 0 up for a button), the millisecond time (timeGetTime)
// and a sequence number that the axes of one movement share.
struct DIDEVICEOBJECTDATA
{
    DWORD dwOfs;
    DWORD dwData;
    DWORD dwTimeStamp;
    DWORD dwSequence;
    uintptr_t uAppData;
};

struct DIPROPHEADER
{
    DWORD dwSize;       // of the whole property record
    DWORD dwHeaderSize; // of this header
    DWORD dwObj;
    DWORD dwHow;
};

struct DIPROPDWORD
{
    DIPROPHEADER diph;
    DWORD dwData;
};

class IDirectInputDevice8W : public IUnknown
{
public:
    // Takes the device for the caller: E_ACCESSDENIED for a foreground device
    // whose window lacks the focus, DIERR_INVALIDPARAM before a data format
    // was set, DI_NOEFFECT when already acquired.
    virtual HRESULT Acquire() = 0;
    // DI_NOEFFECT when not acquired.
    virtual HRESULT Unacquire() = 0;
    // DIERR_NOTACQUIRED when not acquired, else DI_NOEFFECT (no device here
    // needs polling).
    virtual HRESULT Poll() = 0;
    // Fills the data format's state: DIERR_INVALIDPARAM for another size,
    // DIERR_NOTACQUIRED when not acquired. The mouse's counts restart.
    virtual HRESULT GetDeviceState(DWORD aSize, void* apData) = 0;
    // Takes up to *apCount events, oldest first, and writes the number
    // taken to *apCount. DI_BUFFEROVERFLOW when events were lost since the
    // last call because the buffer was full; DIERR_NOTBUFFERED without a
    // buffer size; DIERR_NOTACQUIRED when not acquired.
    virtual HRESULT GetDeviceData(DWORD aItemSize, DIDEVICEOBJECTDATA* apItems, DWORD* apCount, DWORD aFlags) = 0;
    // Refused with DIERR_ACQUIRED while acquired.
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* apFormat) = 0;
    virtual HRESULT SetCooperativeLevel(HWND apWindow, DWORD aFlags) = 0;
    // DIPROP_BUFFERSIZE of the whole device (DIPH_DEVICE) on the mouse.
    virtual HRESULT SetProperty(REFGUID aProperty, const DIPROPHEADER* apHeader) = 0;

protected:
    IDirectInputDevice8W() = default;
};
typedef IDirectInputDevice8W* LPDIRECTINPUTDEVICE8W;

class IDirectInput8W : public IUnknown
{
public:
    // GUID_SysKeyboard or GUID_SysMouse; DIERR_DEVICENOTREG for another.
    virtual HRESULT CreateDevice(REFGUID aDevice, IDirectInputDevice8W** appDevice, IUnknown* apOuter) = 0;

protected:
    IDirectInput8W() = default;
};
typedef IDirectInput8W* LPDIRECTINPUT8W;

// Makes the DirectInput object for version 0x0800 and IID_IDirectInput8W.
HRESULT DirectInput8Create(HINSTANCE apInstance, DWORD aVersion, REFIID aInterface, void** appOut, IUnknown* apOuter);
