/*
 * Sets up DirectInput and passes polling and focus changes on to the keyboard and mouse readers.
 * Create stores the interface before it makes a reader, and each reader receives this object.
 * Either reader may be absent, so the calls that forward to them check for null first.
 */
#include "Input/LInputDX9.h"

#include "Input/LDirectXErrorText.h"
#include "Input/LKeyboardDX9.h"
#include "Input/LMouseDX9.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include "dinput8/dinput.h"

LInputDX9::LInputDX9(LIPlatform* apPlatform)
    : fpDirectInput(nullptr), fpKeyboard(nullptr), fpMouse(nullptr), fpPlatform(apPlatform)
{
}

LInputDX9::~LInputDX9()
{
    // The readers go before the interface, which they can reach through GetDirectInput until then.
    delete fpKeyboard;
    fpKeyboard = nullptr;
    delete fpMouse;
    fpMouse = nullptr;
    ReleaseDirectInput();
}

void LInputDX9::ReleaseDirectInput()
{
    if (fpDirectInput != nullptr)
        fpDirectInput->Release();
    // Clearing the pointer keeps the destructor from releasing the interface a second time after a
    // failed Create.
    fpDirectInput = nullptr;
}

bool LInputDX9::Create(HINSTANCE apInstance, HWND apWindow, bool aKeyboard, bool aMouse)
{
    void* directInput = nullptr;
    HRESULT result = DirectInput8Create(apInstance, DIRECTINPUT_VERSION, IID_IDirectInput8W, &directInput, nullptr);
    if (FAILED(result)) {
        LERROR(LString(u"DirectInput8Create failure: ") + LDirectXErrorText(result));
        return false;
    }
    fpDirectInput = static_cast<IDirectInput8W*>(directInput);
    if (aKeyboard) {
        fpKeyboard = LNEW LKeyboardDX9(this, apWindow);
        if (fpKeyboard == nullptr) {
            LERROR(u"Keyboard creation failure.");
            ReleaseDirectInput();
            return false;
        }
    }
    if (aMouse) {
        fpMouse = LNEW LMouseDX9(this, apWindow, true, true, true);
        if (fpMouse == nullptr) {
            LERROR(u"Mouse creation failure.");
            ReleaseDirectInput();
            return false;
        }
    }
    return true;
}

bool LInputDX9::Poll()
{
    // Both results are taken before they are combined, so a failed keyboard poll does not skip the
    // mouse read.
    bool keyboard = fpKeyboard == nullptr || fpKeyboard->Poll();
    bool mouse = fpMouse == nullptr || fpMouse->Read();
    return keyboard && mouse;
}

void LInputDX9::Acquire()
{
    if (fpKeyboard != nullptr)
        fpKeyboard->ClearState();
    if (fpMouse != nullptr)
        fpMouse->Acquire();
}

void LInputDX9::Unacquire()
{
    if (fpKeyboard != nullptr)
        fpKeyboard->ClearState();
    if (fpMouse != nullptr)
        fpMouse->Unacquire();
}

HRESULT LInputDX9::SetBufferSize(IDirectInputDevice8W* apDevice, DWORD aEvents)
{
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    // With DIPH_DEVICE the property applies to the whole device, and the object field has to be 0.
    size.diph.dwObj = 0;
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = aEvents;
    return apDevice->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
}
