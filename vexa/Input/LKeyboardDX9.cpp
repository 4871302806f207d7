/*
 * Turns what DirectInput knows of the system keyboard into key down and key up calls on the
 * application. Create sets the device up without acquiring it. Poll reads, acquires after a failed
 * read and tries once more, then compares what came with fKeys, the remembered keys. The buffered
 * events and the state both update fKeys, so a change told from the events is not told again from
 * the state. IsKeyDown answers from fKeys and so is as fresh as the last Poll.
 */
#include "Input/LKeyboardDX9.h"

#include "Input/LDirectXErrorText.h"
#include "Input/LInputDX9.h"
#include "stdlib/LApp.h"
#include "stdlib/LLog.h"
#include "stdlib/LIPlatform.h"

#include "dinput8/dinput.h"

#include <cstring>

namespace {

// The device's buffer and the array on Poll's stack share this size, so one read can take all that
// the buffer holds.
constexpr DWORD kBufferSize = 64;

} // namespace

LKeyboardDX9::LKeyboardDX9(LInputDX9* apOwner, HWND apWindow)
    : fpDevice(nullptr), fpOwner(apOwner), fQuietUntilActive(false), fBuffered(false)
{
    std::memset(fKeys, 0, sizeof(fKeys));
    Create(apWindow);
}

LKeyboardDX9::~LKeyboardDX9()
{
    if (fpDevice != nullptr) {
        fpDevice->Unacquire();
        fpDevice->Release();
        fpDevice = nullptr;
    }
}

bool LKeyboardDX9::Create(HWND apWindow)
{
    IDirectInput8W* directInput = fpOwner->GetDirectInput();
    HRESULT result = directInput != nullptr ? directInput->CreateDevice(GUID_SysKeyboard, &fpDevice, nullptr)
                                            : DIERR_NOTINITIALIZED;
    if (FAILED(result)) {
        fpDevice = nullptr;
        LERROR(LString(u"CreateDevice failure: ") + LDirectXErrorText(result));
        return false;
    }
    // At the foreground level the device is lost when the window goes to the back, so Poll has to
    // be ready to acquire it again on a later pass.
    result = fpDevice->SetCooperativeLevel(apWindow, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    if (FAILED(result)) {
        fpDevice->Release();
        fpDevice = nullptr;
        LERROR(LString(u"SetCooperativeLevel failure: ") + LDirectXErrorText(result));
        return false;
    }
    // The state alone misses a key pressed and let go between two reads:
    // the device keeps the events in between.
    result = LInputDX9::SetBufferSize(fpDevice, kBufferSize);
    fBuffered = SUCCEEDED(result);
    if (!fBuffered)
        LASSERT_FAILURE(LString(u"SetProperty failure:") + LDirectXErrorText(result));
    ClearState();
    return true;
}

bool LKeyboardDX9::IsPlatformInactive() const
{
    LIPlatform* platform = fpOwner->GetPlatform();
    return platform != nullptr && !platform->IsActive();
}

void LKeyboardDX9::ReportReadFailure(const char16_t* apWhat, HRESULT aResult)
{
    bool inactive = IsPlatformInactive();
    if (inactive && fQuietUntilActive)
        return;
    LERROR(LString(apWhat) + LDirectXErrorText(aResult));
    fQuietUntilActive = inactive;
}

HRESULT LKeyboardDX9::Read(DIDEVICEOBJECTDATA* apEvents, DWORD& aCount, unsigned char* apState)
{
    aCount = 0;
    fpDevice->Poll();
    // The events are taken before the state. A key pressed between the two calls shows in the
    // state first; its event comes with the next pass, where Poll skips it because fKeys already
    // agrees.
    if (fBuffered) {
        aCount = kBufferSize;
        // A full buffer lost events (DI_BUFFEROVERFLOW, a success): the
        // state read next tells what they changed.
        const HRESULT result = fpDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), apEvents, &aCount, 0);
        if (FAILED(result)) {
            aCount = 0;
            return result;
        }
    }
    return fpDevice->GetDeviceState(256, apState);
}

bool LKeyboardDX9::Poll()
{
    if (fpDevice == nullptr)
        return true;
    // A pass in front ends the inactive period, even when it reads nothing:
    // the next period's failure is reported again.
    if (!IsPlatformInactive())
        fQuietUntilActive = false;
    DIDEVICEOBJECTDATA events[kBufferSize];
    DWORD count = 0;
    unsigned char state[256];
    HRESULT result = Read(events, count, state);
    if (FAILED(result)) {
        // Create sets no data format, and DirectInput wants one before Acquire. The first pass
        // fails its read and arrives here.
        fpDevice->SetDataFormat(&c_dfDIKeyboard);
        result = fpDevice->Acquire();
        if (result == E_ACCESSDENIED)
            return false; // another application has the keyboard
        if (FAILED(result)) {
            ReportReadFailure(u"Acquire failure: ", result);
            return false;
        }
        result = Read(events, count, state);
        if (FAILED(result)) {
            ReportReadFailure(u"GetDeviceState failure: ", result);
            return false;
        }
    }
    fQuietUntilActive = false;

    LIPlatform* platform = fpOwner->GetPlatform();
    LApp* app = platform != nullptr ? platform->GetApp() : nullptr;
    if (app == nullptr) {
        LERROR(u"Keyboard output error. Could not get LApp.");
        return false;
    }
    // A quick tap of scan code 30 gives the data 0x80 and then 0: OnKeyDown(30), OnKeyUp(30), and
    // fKeys[30] ends at 0. The state agrees, so the loop below stays silent for it.
    for (DWORD i = 0; i < count; ++i) {
        const int code = static_cast<int>(events[i].dwOfs & 0xFF);
        const unsigned char down = (events[i].dwData & 0x80) != 0 ? 0x80 : 0;
        if (down == (fKeys[code] & 0x80))
            continue;
        fKeys[code] = down;
        if (down != 0)
            app->OnKeyDown(code);
        else
            app->OnKeyUp(code);
    }
    for (int code = 0; code < 256; ++code) {
        if (state[code] == fKeys[code])
            continue;
        if (state[code] & 0x80)
            app->OnKeyDown(code);
        else
            app->OnKeyUp(code);
        fKeys[code] = state[code];
    }
    return true;
}

// A key still held then reads 0x80 against 0 here, so the next Poll calls OnKeyDown for it again.
// No OnKeyUp is called for the keys forgotten.
void LKeyboardDX9::ClearState()
{
    std::memset(fKeys, 0, sizeof(fKeys));
}

bool LKeyboardDX9::IsKeyDown(int aScanCode) const
{
    return aScanCode >= 0 && aScanCode < 256 && (fKeys[aScanCode] & 0x80) != 0;
}
