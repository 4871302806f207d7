/*
 * Implements the part that the keyboard and the mouse share: acquisition, focus, cooperative level
 * and the event buffer. Acquire and the reading calls first pump the window events, which reach
 * each device through Sink, and only then look at fAcquired, because an event may have changed it.
 * What differs between devices is left to OnEvent, OnAcquired, OnUnacquired, OnFocusLost and
 * ReadState. A data format and a window must be set before Acquire succeeds.
 */
#include "dinput8/device.h"

#include "dinput8/x11_time.h"

#include "win32/sdl_window.h"
#include "win32/trace.h"

#include <algorithm>

namespace compat::dinput8 {

// Gives out a reference so that a caller can assign the failure. It is shared by all devices and
// lasts until it is set back to DI_OK.
HRESULT& InjectedFailure()
{
    static HRESULT sFailure = DI_OK;
    return sFailure;
}

Device::Device(const DIDATAFORMAT& aFormat) : fFormat(aFormat)
{
    // The sink holds a bare pointer to this object, so the destructor has to remove it with the
    // same pair of arguments.
    win32::AddEventSink(&Device::Sink, this);
}

Device::~Device()
{
    win32::RemoveEventSink(&Device::Sink, this);
}

bool Device::TakeEvents()
{
    if (!win32::EnsureVideo())
        return false;
    WatchX11Events();
    win32::PumpEvents();
    return true;
}

void Device::Sink(const SDL_Event& aEvent, void* apContext)
{
    Device* device = static_cast<Device*>(apContext);
    if (aEvent.type == SDL_WINDOWEVENT)
    {
        if (device->fpWindow == nullptr || !device->IsOurs(aEvent.window.windowID))
            return;
        // The window's focus was updated before the sinks run, so this is
        // the state after the event.
        if (!win32::HasFocus(device->fpWindow))
        {
            // The loss is passed on even when the device is not acquired or runs in the
            // background; only an acquired foreground device is also unacquired.
            device->OnFocusLost();
            if (device->fAcquired && (device->fLevel & DISCL_FOREGROUND) != 0)
                device->Unacquire();
        }
        return;
    }
    // Passed on whether or not the device is acquired or has focus; no filtering happens here.
    device->OnEvent(aEvent);
}

bool Device::TakesInput() const
{
    if (fpWindow == nullptr)
        return false;
    return (fLevel & DISCL_BACKGROUND) != 0 || win32::HasFocus(fpWindow);
}

bool Device::IsOurs(Uint32 aWindowId) const
{
    // An event that names no window counts as belonging to this one.
    if (aWindowId == 0)
        return true;
    SDL_Window* window = win32::SdlWindow(fpWindow);
    return window != nullptr && SDL_GetWindowID(window) == aWindowId;
}

DWORD Device::NextSequence()
{
    // One counter serves all devices, so events from the keyboard and the mouse can be put in
    // order by it. The first number is 1.
    static DWORD sSequence = 0;
    return ++sSequence;
}

HRESULT Device::Acquire()
{
    Trace("Acquire");
    if (!TakeEvents())
        return DIERR_NOTINITIALIZED;
    if (InjectedFailure() != DI_OK)
        return InjectedFailure();
    if (fAcquired)
        return DI_NOEFFECT;
    if (!fFormatSet || fpWindow == nullptr)
        return DIERR_INVALIDPARAM;
    if (!TakesInput())
        return E_ACCESSDENIED;
    // Set before OnAcquired runs, so the hook already finds the device acquired; Unacquire
    // likewise clears it before its hook.
    fAcquired = true;
    OnAcquired();
    return DI_OK;
}

HRESULT Device::Unacquire()
{
    Trace("Unacquire");
    if (!fAcquired)
        return DI_NOEFFECT;
    fAcquired = false;
    OnUnacquired();
    return DI_OK;
}

void Device::Trace(const char* apCall) const
{
    win32::TraceCall(std::string(apCall) + (&fFormat == &c_dfDIMouse ? " mouse" : " keyboard"));
}

HRESULT Device::CheckRead()
{
    if (!TakeEvents())
        return DIERR_NOTINITIALIZED;
    if (InjectedFailure() != DI_OK)
        return InjectedFailure();
    // Read after the pump, so a focus loss that just arrived already makes this read fail with
    // DIERR_NOTACQUIRED.
    return fAcquired ? DI_OK : DIERR_NOTACQUIRED;
}

HRESULT Device::Poll()
{
    HRESULT result = CheckRead();
    return FAILED(result) ? result : DI_NOEFFECT;
}

HRESULT Device::GetDeviceState(DWORD aSize, void* apData)
{
    Trace("GetDeviceState");
    if (apData == nullptr || aSize != fFormat.dwDataSize)
        return DIERR_INVALIDPARAM;
    HRESULT result = CheckRead();
    if (FAILED(result))
        return result;
    return ReadState(apData);
}

HRESULT Device::GetDeviceData(DWORD aItemSize, DIDEVICEOBJECTDATA* apItems, DWORD* apCount, DWORD aFlags)
{
    Trace("GetDeviceData");
    if (aItemSize != sizeof(DIDEVICEOBJECTDATA) || apItems == nullptr || apCount == nullptr || aFlags != 0)
        return DIERR_INVALIDPARAM;
    HRESULT result = CheckRead();
    if (FAILED(result))
    {
        *apCount = 0;
        return result;
    }
    return ReadBuffer(apItems, apCount);
}

HRESULT Device::ReadBuffer(DIDEVICEOBJECTDATA* apItems, DWORD* apCount)
{
    if (fBufferSize == 0)
    {
        *apCount = 0;
        return DIERR_NOTBUFFERED;
    }
    // On entry the count is the room in apItems, on return the number written. With room for 16
    // and 20 waiting, the oldest 16 are handed out and 4 stay for the next call.
    DWORD count = std::min<DWORD>(*apCount, static_cast<DWORD>(fBuffer.size()));
    for (DWORD i = 0; i < count; ++i)
    {
        apItems[i] = fBuffer.front();
        fBuffer.pop_front();
    }
    *apCount = count;
    // An overflow is reported by one read and then forgotten; the items of that read are still
    // valid, as DI_BUFFEROVERFLOW is a success code.
    HRESULT result = fOverflow ? DI_BUFFEROVERFLOW : DI_OK;
    fOverflow = false;
    return result;
}

void Device::ClearBuffer()
{
    fBuffer.clear();
    fOverflow = false;
}

HRESULT Device::SetDataFormat(const DIDATAFORMAT* apFormat)
{
    if (fAcquired)
        return DIERR_ACQUIRED;
    // Compares addresses, not contents: an equal copy of the format is refused.
    if (apFormat != &fFormat)
        return DIERR_INVALIDPARAM;
    fFormatSet = true;
    return DI_OK;
}

HRESULT Device::SetCooperativeLevel(HWND apWindow, DWORD aFlags)
{
    if (fAcquired)
        return DIERR_ACQUIRED;
    if (win32::SdlWindow(apWindow) == nullptr)
        return E_HANDLE;
    bool exclusive = (aFlags & DISCL_EXCLUSIVE) != 0;
    bool foreground = (aFlags & DISCL_FOREGROUND) != 0;
    // Exactly one flag of each pair must be given. With both, true equals true, and with neither,
    // false equals false, so either way the call is refused.
    if (exclusive == ((aFlags & DISCL_NONEXCLUSIVE) != 0) || foreground == ((aFlags & DISCL_BACKGROUND) != 0))
        return DIERR_INVALIDPARAM;
    if ((aFlags & ~(DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY)) != 0)
        return DIERR_INVALIDPARAM;
    fpWindow = apWindow;
    fLevel = aFlags;
    return DI_OK;
}

HRESULT Device::SetProperty(REFGUID aProperty, const DIPROPHEADER* apHeader)
{
    if (apHeader == nullptr)
        return DIERR_INVALIDPARAM;
    if (aProperty != DIPROP_BUFFERSIZE)
        return DIERR_UNSUPPORTED;
    if (apHeader->dwSize != sizeof(DIPROPDWORD) || apHeader->dwHeaderSize != sizeof(DIPROPHEADER)
        || apHeader->dwHow != DIPH_DEVICE || apHeader->dwObj != 0)
        return DIERR_INVALIDPARAM;
    if (fAcquired)
        return DIERR_ACQUIRED;
    // The cast relies on the dwSize check above, which established that a whole DIPROPDWORD
    // follows the pointer.
    return SetBufferSize(reinterpret_cast<const DIPROPDWORD*>(apHeader)->dwData);
}

HRESULT Device::SetBufferSize(DWORD aSize)
{
    fBufferSize = aSize;
    // Shrinking drops the newest events: with 10 waiting and a size of 4, the oldest 4 stay. Size
    // 0 empties the buffer and makes ReadBuffer answer DIERR_NOTBUFFERED.
    while (fBuffer.size() > fBufferSize)
        fBuffer.pop_back();
    return DI_OK;
}

} // namespace compat::dinput8
