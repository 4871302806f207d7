/*
 * Holds the GUIDs and data formats by which devices are chosen and checked, and the two steps that
 * lead to a device. DirectInput8Create hands out a DirectInput object, whose CreateDevice makes a
 * new Keyboard or Mouse on each call. Both null the caller's pointer before their other checks, so
 * a failure leaves null there.
 */
#include "dinput8/dinput.h"

#include "dinput8/keyboard.h"
#include "dinput8/mouse.h"
#include "win32/sdl_window.h"

#include <new>

// The header's extern declarations let other files see these; a const at namespace scope is
// otherwise local to its file.
const GUID IID_IDirectInput8W = {0xBF798031, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID DIPROP_BUFFERSIZE = {1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// A Device keeps a reference to its format, so both must outlive every device.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE)};

namespace {

class DirectInput : public IDirectInput8W
{
public:
    HRESULT CreateDevice(REFGUID aDevice, IDirectInputDevice8W** appDevice, IUnknown*) override
    {
        if (appDevice == nullptr)
            return DIERR_INVALIDPARAM;
        *appDevice = nullptr;
        if (aDevice == GUID_SysKeyboard)
            *appDevice = new (std::nothrow) compat::dinput8::Keyboard();
        else if (aDevice == GUID_SysMouse)
            *appDevice = new (std::nothrow) compat::dinput8::Mouse();
        else
            return DIERR_DEVICENOTREG;
        return *appDevice != nullptr ? DI_OK : E_OUTOFMEMORY;
    }
};

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD aVersion, REFIID aInterface, void** appOut, IUnknown*)
{
    if (appOut == nullptr)
        return DIERR_INVALIDPARAM;
    *appOut = nullptr;
    if (aVersion < DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (aVersion > DIRECTINPUT_VERSION)
        return DIERR_BETADIRECTINPUTVERSION;
    if (aInterface != IID_IDirectInput8W)
        return E_NOINTERFACE;
    if (!compat::win32::EnsureVideo())
        return DIERR_NOTINITIALIZED;
    // Held as the interface first, so that the void* carries the address the caller casts back to
    // IDirectInput8W*.
    IDirectInput8W* directInput = new (std::nothrow) DirectInput();
    if (directInput == nullptr)
        return E_OUTOFMEMORY;
    *appOut = directInput;
    return DI_OK;
}
