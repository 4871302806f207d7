/*
 * Turns DirectInput mouse data into axis and button calls on the application. Read goes to
 * ReadBuffered, which replays the stored events, or to ReadImmediate, which compares one state
 * with the remembered one; both let Recover acquire the device after a failed read and then read
 * once more. Movement is summed in static accumulators, a separate position for each way of
 * reading, and the application may correct the position it is handed. fButtons is indexed by
 * device button; ButtonNumber applies the swap only when the application is called.
 */
#include "Input/LMouseDX9.h"

#include "Input/LDirectXErrorText.h"
#include "Input/LInputDX9.h"
#include "stdlib/LApp.h"
#include "stdlib/LLog.h"
#include "stdlib/LIPlatform.h"
#include "stdlib/LITimer.h"

#include "dinput8/dinput.h"
#include "win32/metrics.h"
#include "winmm/timeapi.h"

LVector2 LMouseDX9::sBufferedPosition;
float LMouseDX9::sBufferedWheel = 0.0f;
bool LMouseDX9::sSeeded = false;
LVector2 LMouseDX9::sImmediatePosition;

namespace {

constexpr DWORD kBufferSize = 64;
const char16_t* const kMouse = u"mouse";
const char16_t* const kWheel = u"wheel";

// The timer's time at which an event stamped with the multimedia timer's
// count was made; false without a timer. A stamp ahead of the count (a clock
// set by hand in a test) is taken as now.
bool MadeAt(DWORD aStamp, float& oTime)
{
    LITimer* timer = LITimer::GetExisting();
    if (timer == nullptr)
        return false;
    // The unsigned difference stays right when the millisecond count wraps round. With a count of
    // 5000, a stamp of 4980 and the timer at 12.0 seconds, the age is 20 and the event was made at
    // 11.98.
    const LONG age = static_cast<LONG>(timeGetTime() - aStamp);
    oTime = timer->GetTime() - static_cast<float>(age > 0 ? age : 0) / 1000.0f;
    return true;
}

LApp* Application(LInputDX9* apOwner)
{
    LIPlatform* platform = apOwner->GetPlatform();
    return platform != nullptr ? platform->GetApp() : nullptr;
}

} // namespace

LMouseDX9::LMouseDX9(LInputDX9* apOwner, HWND apWindow, bool aExclusive, bool aForeground, bool aBuffered)
    : fWheel(0.0f), fpOwner(apOwner), fButtons{0, 0, 0}, fSwapped(false), fExclusive(aExclusive),
      fForeground(aForeground), fBuffered(aBuffered), fpDevice(nullptr), fQuietUntilActive(false)
{
    if (!aBuffered)
        LASSERT_FAILURE(u"");
    if (!Create(apWindow))
        LERROR(u"LMouseDX9 constructor failure.");
    fSwapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

LMouseDX9::~LMouseDX9()
{
    if (fpDevice != nullptr) {
        fpDevice->Unacquire();
        fpDevice->Release();
        fpDevice = nullptr;
    }
}

bool LMouseDX9::Create(HWND apWindow)
{
    IDirectInput8W* directInput = fpOwner->GetDirectInput();
    if (directInput == nullptr) {
        LERROR(u"GetDirectInput failure.");
        return false;
    }
    HRESULT result = directInput->CreateDevice(GUID_SysMouse, &fpDevice, nullptr);
    if (FAILED(result)) {
        fpDevice = nullptr;
        LERROR(LString(u"CreateDevice failure: ") + LDirectXErrorText(result));
        return false;
    }
    // Set once here, so Recover needs only Acquire. The format also fixes the DIMOFS offsets and
    // the DIMOUSESTATE layout that the reads rely on.
    result = fpDevice->SetDataFormat(&c_dfDIMouse);
    if (FAILED(result)) {
        LERROR(LString(u"SetDataFormat failure: ") + LDirectXErrorText(result));
        fpDevice->Release();
        fpDevice = nullptr;
        return false;
    }
    DWORD level = fExclusive ? DISCL_EXCLUSIVE | DISCL_NOWINKEY : DISCL_NONEXCLUSIVE;
    level |= fForeground ? DISCL_FOREGROUND : DISCL_BACKGROUND;
    result = fpDevice->SetCooperativeLevel(apWindow, level);
    if (FAILED(result)) {
        LASSERT_FAILURE(LString(u"SetCooperativeLevel failure:") + LDirectXErrorText(result));
        return false;
    }
    if (fBuffered) {
        result = LInputDX9::SetBufferSize(fpDevice, kBufferSize);
        if (FAILED(result)) {
            LASSERT_FAILURE(LString(u"SetProperty failure:") + LDirectXErrorText(result));
            return false;
        }
    }
    fPosition = LVector2(0.0f, 0.0f);
    fButtons[0] = fButtons[1] = fButtons[2] = 0;
    return true;
}

bool LMouseDX9::Read()
{
    // A pass in front ends the inactive period, even when it reads nothing:
    // the next period's failure is reported again.
    if (!IsPlatformInactive())
        fQuietUntilActive = false;
    return fBuffered ? ReadBuffered() : ReadImmediate();
}

bool LMouseDX9::Acquire()
{
    return fpDevice != nullptr && SUCCEEDED(fpDevice->Acquire());
}

void LMouseDX9::Unacquire()
{
    if (fpDevice != nullptr)
        fpDevice->Unacquire();
}

bool LMouseDX9::IsPlatformInactive() const
{
    LIPlatform* platform = fpOwner->GetPlatform();
    return platform != nullptr && !platform->IsActive();
}

void LMouseDX9::ReportReadFailure(const char16_t* apWhat, HRESULT aResult)
{
    bool inactive = IsPlatformInactive();
    // The first failure of an inactive period is logged and sets the flag; later ones return here.
    // While the platform is active the flag ends up false, so each failure that gets here is
    // logged.
    if (inactive && fQuietUntilActive)
        return;
    LERROR(LString(apWhat) + LDirectXErrorText(aResult));
    fQuietUntilActive = inactive;
}

bool LMouseDX9::Recover(HRESULT aResult)
{
    if (IsPlatformInactive()) {
        // In the background the device cannot be had: say so once and wait.
        ReportReadFailure(u"GetDeviceState failure: ", aResult);
        return false;
    }
    HRESULT result = fpDevice->Acquire();
    // Refused access is taken as a passing state: no message, and the next pass tries again.
    if (result == E_ACCESSDENIED)
        return false;
    if (FAILED(result)) {
        ReportReadFailure(u"Acquire failed: ", result);
        return false;
    }
    return true;
}

// Swapped, the device buttons 0, 1 and 2 become 2, 1 and 3; otherwise they become 1, 2 and 3.
int LMouseDX9::ButtonNumber(int aDeviceButton) const
{
    if (fSwapped && aDeviceButton < 2)
        return aDeviceButton == 0 ? 2 : 1;
    return aDeviceButton + 1;
}

void LMouseDX9::ResetAccumulators()
{
    sBufferedPosition = LVector2();
    sBufferedWheel = 0.0f;
    sSeeded = false;
    sImmediatePosition = LVector2();
}

void LMouseDX9::DeliverPosition(LApp* apApp)
{
    fPosition = sBufferedPosition;
    // The accumulator itself is handed over, so a correction stays. If x reaches 810 and the
    // application writes back 799, a following movement of -5 gives 794.
    apApp->OnAxisMove(kMouse, sBufferedPosition);
}

void LMouseDX9::DeliverWheel(LApp* apApp)
{
    fWheel = sBufferedWheel;
    // The application gets a copy of the total, so unlike the position it cannot be changed from
    // there.
    LVector2 wheel(0.0f, sBufferedWheel);
    apApp->OnAxisMove(kWheel, wheel);
}

bool LMouseDX9::ReadBuffered()
{
    if (fpDevice == nullptr)
        return true;
    DIDEVICEOBJECTDATA items[kBufferSize];
    DWORD count = kBufferSize;
    HRESULT result = fpDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), items, &count, 0);
    if (FAILED(result)) {
        if (!Recover(result))
            return false;
        // The failed call may have changed the count, which must again state the room in items.
        count = kBufferSize;
        result = fpDevice->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), items, &count, 0);
        if (FAILED(result)) {
            ReportReadFailure(u"GetDeviceState failure: ", result);
            return false;
        }
    }
    fQuietUntilActive = false;

    LApp* app = Application(fpOwner);
    if (app == nullptr) {
        LERROR(u"Mouse output error. Could not get LApp.");
        return false;
    }
    // The sums outlive a reader: the first buffered read starts them from the reader's own values,
    // and a reader made later goes on from where they stand.
    if (!sSeeded) {
        sBufferedPosition = fPosition;
        sBufferedWheel = fWheel;
        sSeeded = true;
    }

    bool moved = false;
    bool wheeled = false;
    for (DWORD i = 0; i < count; ++i) {
        const DIDEVICEOBJECTDATA& item = items[i];
        int edge = -1;
        switch (item.dwOfs) {
        case DIMOFS_X:
            // An axis item carries a signed change in an unsigned field: a movement of -3 arrives
            // as 4294967293, and the cast to LONG restores the sign before the conversion to
            // float.
            sBufferedPosition.x += static_cast<float>(static_cast<LONG>(item.dwData));
            moved = true;
            break;
        case DIMOFS_Y:
            sBufferedPosition.y += static_cast<float>(static_cast<LONG>(item.dwData));
            moved = true;
            break;
        case DIMOFS_Z:
            sBufferedWheel += static_cast<float>(static_cast<LONG>(item.dwData));
            wheeled = true;
            break;
        case DIMOFS_BUTTON0:
        case DIMOFS_BUTTON1:
        case DIMOFS_BUTTON2: {
            int button = static_cast<int>(item.dwOfs - DIMOFS_BUTTON0);
            bool down = (item.dwData & 0x80) != 0;
            // An item that repeats the known state makes no edge. An edge thus means a change,
            // which lets the code below flip fButtons without looking at the item again.
            if (down != (fButtons[button] != 0))
                edge = button;
            break;
        }
        default:
            break;
        }
        if (edge >= 0) {
            // Movement before an edge is delivered before it.
            if (moved) {
                DeliverPosition(app);
                moved = false;
            } else if (wheeled) {
                DeliverWheel(app);
                wheeled = false;
            }
            int number = ButtonNumber(edge);
            // The application is told when the edge was made: a buffer
            // read after a long frame holds edges made during it.
            float madeAt = 0.0f;
            const bool timed = MadeAt(item.dwTimeStamp, madeAt);
            // The time holds for this one button call and is cleared after it, so later calls do
            // not inherit it.
            if (timed)
                app->SetInputTime(madeAt);
            if (fButtons[edge] != 0) {
                fButtons[edge] = 0;
                app->OnButtonUp(kMouse, number);
            } else {
                fButtons[edge] = 1;
                app->OnButtonDown(kMouse, number);
            }
            if (timed)
                app->ClearInputTime();
        }
        // Leaves at most one of the two flags set between items, so the else-if before an edge and
        // the one after the loop lose nothing. A movement, a wheel turn and a press, in that
        // order, are delivered as wheel, position, button.
        if (moved && wheeled) {
            DeliverWheel(app);
            wheeled = false;
        }
    }
    if (moved)
        DeliverPosition(app);
    else if (wheeled)
        DeliverWheel(app);
    return true;
}

bool LMouseDX9::ReadImmediate()
{
    if (fpDevice == nullptr)
        return true;
    DIMOUSESTATE state{};
    fpDevice->Poll();
    HRESULT result = fpDevice->GetDeviceState(sizeof(state), &state);
    if (FAILED(result)) {
        if (!Recover(result))
            return false;
        fpDevice->Poll();
        result = fpDevice->GetDeviceState(sizeof(state), &state);
        if (FAILED(result)) {
            ReportReadFailure(u"GetDeviceState failure: ", result);
            return false;
        }
    }
    fQuietUntilActive = false;

    LApp* app = Application(fpOwner);
    if (app == nullptr) {
        LERROR(u"Mouse output error. Could not get LApp.");
        return false;
    }
    // The state holds the movement since the last read, not a place, so it is added to a sum of
    // its own; with no movement there is no call.
    if (state.lX != 0 || state.lY != 0) {
        sImmediatePosition.x += static_cast<float>(state.lX);
        sImmediatePosition.y += static_cast<float>(state.lY);
        app->OnAxisMove(kMouse, sImmediatePosition);
    }
    if (state.lZ != 0) {
        fWheel += static_cast<float>(state.lZ);
        LVector2 wheel(0.0f, fWheel);
        app->OnAxisMove(kWheel, wheel);
    }
    // One state says nothing about order, so buttons come after movement and wheel, and a button
    // pressed and let go between two reads is not seen.
    for (int button = 0; button < 3; ++button) {
        bool down = (state.rgbButtons[button] & 0x80) != 0;
        if (down && fButtons[button] == 0) {
            fButtons[button] = 1;
            app->OnButtonDown(kMouse, ButtonNumber(button));
        } else if (!down && fButtons[button] != 0) {
            fButtons[button] = 0;
            app->OnButtonUp(kMouse, ButtonNumber(button));
        }
    }
    return true;
}
