// The DirectInput stand-in: creation, the keyboard's scan codes, the mouse's
// buffered events and counts, and the foreground rules, all driven by
// synthetic SDL events of a real window.
#include "d3d9/errors.h"
#include "dinput8/dinput.h"
#include "testing.h"
#include "win32/message.h"
#include "win32/metrics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

// The DirectInputTest cases create devices for a real window, feed it synthetic events through
// compat::testing and compare what GetDeviceState and GetDeviceData report. A device needs its
// data format and cooperative level before Acquire, and a mouse also its buffer size before
// buffered reads. Reads work only while the device is acquired, which for foreground devices
// depends on the focus of their window. The window class, the injected failure and the button swap
// outlive a single test, so the class is registered once and the other two are put back.
LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return aMessage == WM_NCCREATE ? 1 : DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

// Each character is cut to its low byte, which is enough for the ASCII names and texts compared
// here. The pointer must not be null.
std::string Narrow(const WCHAR* apText)
{
    std::string text;
    for (; *apText != 0; ++apText)
        text += static_cast<char>(*apText);
    return text;
}

class DirectInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered once per process (a second registration is refused).
        static const ATOM sClass = [] {
            WNDCLASSEXA windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.lpfnWndProc = Procedure;
            windowClass.lpszClassName = "Input";
            return RegisterClassExA(&windowClass);
        }();
        // A failed assertion here skips the test body but not TearDown, which is why TearDown
        // checks fpInput for null.
        ASSERT_NE(sClass, 0);
        fWindow = CreateWindow(WS_POPUP | WS_VISIBLE);
        ASSERT_NE(fWindow, nullptr);
        void* out = nullptr;
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, &out, nullptr), DI_OK);
        fpInput = static_cast<IDirectInput8W*>(out);
    }
    void TearDown() override
    {
        // The list holds one reference for each device made by the helpers or added by a test, so
        // tests must not release those devices themselves.
        for (IDirectInputDevice8W* device : fDevices)
            device->Release();
        if (fpInput != nullptr)
            fpInput->Release();
        // Done here so that a test which stops early on a failed assertion cannot pass its
        // injected failure on to the next one.
        compat::testing::FailInput(DI_OK);
    }

    static HWND CreateWindow(DWORD aStyle)
    {
        return CreateWindowExA(0, "Input", "Input", aStyle, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    }

    // The device comes back unacquired, so that callers can test Acquire themselves. It gets no
    // buffer size, so only its immediate state can be read.
    IDirectInputDevice8W* Keyboard(HWND apWindow, DWORD aLevel = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)
    {
        IDirectInputDevice8W* device = nullptr;
        EXPECT_EQ(fpInput->CreateDevice(GUID_SysKeyboard, &device, nullptr), DI_OK);
        fDevices.push_back(device);
        EXPECT_EQ(device->SetCooperativeLevel(apWindow, aLevel), DI_OK);
        EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        return device;
    }

    // The mouse as the engine sets it up: exclusive, foreground, 64 events.
    IDirectInputDevice8W* Mouse(HWND apWindow, DWORD aBufferSize = 64)
    {
        IDirectInputDevice8W* device = nullptr;
        EXPECT_EQ(fpInput->CreateDevice(GUID_SysMouse, &device, nullptr), DI_OK);
        fDevices.push_back(device);
        EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse), DI_OK);
        EXPECT_EQ(device->SetCooperativeLevel(apWindow, DISCL_EXCLUSIVE | DISCL_NOWINKEY | DISCL_FOREGROUND), DI_OK);
        // The zeroed rest includes dwObj, which must be 0 when dwHow is DIPH_DEVICE. dwSize covers
        // the whole structure and dwHeaderSize only its header.
        DIPROPDWORD size{};
        size.diph.dwSize = sizeof(DIPROPDWORD);
        size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
        size.diph.dwHow = DIPH_DEVICE;
        size.dwData = aBufferSize;
        EXPECT_EQ(device->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
        return device;
    }

    static std::vector<BYTE> Keys(IDirectInputDevice8W* apKeyboard)
    {
        // The filler 0xEE is neither 0 nor 0x80, so a byte the device fails to write makes the
        // comparison fail.
        std::vector<BYTE> keys(256, 0xEE);
        EXPECT_EQ(apKeyboard->GetDeviceState(256, keys.data()), DI_OK);
        return keys;
    }

    static std::vector<DIDEVICEOBJECTDATA> Events(IDirectInputDevice8W* apMouse, DWORD aMax = 64,
        HRESULT aExpected = DI_OK)
    {
        std::vector<DIDEVICEOBJECTDATA> items(aMax);
        // The count goes in as the room available and comes back as the number of events
        // delivered. With flags of 0 the read also removes them from the buffer, so a second call
        // returns only what is new.
        DWORD count = aMax;
        EXPECT_EQ(apMouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), items.data(), &count, 0), aExpected);
        items.resize(count);
        return items;
    }

    // Lets the window take its pending focus events, as a message pump would.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    HWND fWindow = nullptr;
    IDirectInput8W* fpInput = nullptr;
    std::vector<IDirectInputDevice8W*> fDevices;
};

TEST_F(DirectInputTest, CreationChecksVersionInterfaceAndDevice)
{
    // It starts out non-null so that the null check below proves that the refused call cleared it.
    void* out = &out;
    // Versions below DIRECTINPUT_VERSION count as old, those above it as beta.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8W, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0900, IID_IDirectInput8W, &out, nullptr), DIERR_BETADIRECTINPUTVERSION);
    // A valid GUID of the wrong kind: a device where an interface is expected. The CreateDevice
    // call below does the reverse.
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, &out, nullptr), E_NOINTERFACE);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, nullptr, nullptr),
        DIERR_INVALIDPARAM);

    IDirectInputDevice8W* device = nullptr;
    EXPECT_EQ(fpInput->CreateDevice(IID_IDirectInput8W, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);

    EXPECT_EQ(Narrow(DXGetErrorString9(DIERR_NOTACQUIRED)), "DIERR_NOTACQUIRED");
    EXPECT_EQ(Narrow(DXGetErrorString9(E_ACCESSDENIED)), "E_ACCESSDENIED");
    // "n/a" is the answer for unknown codes, so this asks only that a description exists and
    // leaves its wording free.
    EXPECT_NE(Narrow(DXGetErrorDescription9(DIERR_INPUTLOST)), "n/a");
}

// The calls walk one keyboard through its states, so their order matters: each refusal must leave
// the device as it was for the next check.
TEST_F(DirectInputTest, DevicesCheckTheirSetUp)
{
    IDirectInputDevice8W* keyboard = nullptr;
    ASSERT_EQ(fpInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    fDevices.push_back(keyboard);
    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM) << "no data format, no window";
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), E_HANDLE);
    EXPECT_EQ(keyboard->SetCooperativeLevel(fWindow, DISCL_NONEXCLUSIVE | DISCL_EXCLUSIVE | DISCL_FOREGROUND),
        DIERR_INVALIDPARAM);
    // Exclusivity alone is not enough; foreground or background must be named too.
    EXPECT_EQ(keyboard->SetCooperativeLevel(fWindow, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(fWindow, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    // A format that does not fit the device is refused and not stored, as the failing Acquire
    // after it shows.
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM) << "still no data format";
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(keyboard->Poll(), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    // DI_NOEFFECT is a success code: the device was acquired already and stays so.
    EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(keyboard->Poll(), DI_NOEFFECT);
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DIERR_ACQUIRED);
    // The size must match the 256 bytes of the data format exactly.
    EXPECT_EQ(keyboard->GetDeviceState(255, keys), DIERR_INVALIDPARAM);
    DIDEVICEOBJECTDATA item;
    DWORD count = 1;
    // The keyboard was never given a buffer size, so it has immediate data only.
    EXPECT_EQ(keyboard->GetDeviceData(sizeof(item), &item, &count, 0), DIERR_NOTBUFFERED);
    EXPECT_EQ(keyboard->Unacquire(), DI_OK);
    EXPECT_EQ(keyboard->Unacquire(), DI_NOEFFECT);

    IDirectInputDevice8W* mouse = Mouse(fWindow);
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = 8;
    // The header is valid here, so the refusal can come only from the unknown property.
    EXPECT_EQ(mouse->SetProperty(GUID_SysMouse, &size.diph), DIERR_UNSUPPORTED);
    size.diph.dwSize = sizeof(DIPROPHEADER);
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // The correct size is restored so that being acquired is the only reason left to refuse.
    size.diph.dwSize = sizeof(DIPROPDWORD);
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DIERR_ACQUIRED);
    EXPECT_EQ(mouse->GetDeviceData(sizeof(item) - 1, &item, &count, 0), DIERR_INVALIDPARAM);
}

TEST_F(DirectInputTest, KeysArriveAsDirectInputScanCodes)
{
    struct Case
    {
        const char* fName;
        int fCode;
    };
    // Names are SDL key names. Keys of the extended block carry their twin's code plus 0x80: Left
    // Ctrl is 0x1D and Right Ctrl 0x9D, Keypad 7 is 0x47 and Home 0xC7.
    const Case kCases[] = {
        {"Escape", 0x01}, {"1", 0x02}, {"0", 0x0B}, {"Backspace", 0x0E}, {"Tab", 0x0F}, {"Q", 0x10},
        {"P", 0x19}, {"Return", 0x1C}, {"Left Ctrl", 0x1D}, {"A", 0x1E}, {"L", 0x26}, {"`", 0x29},
        {"Left Shift", 0x2A}, {"\\", 0x2B}, {"Z", 0x2C}, {"M", 0x32}, {"/", 0x35}, {"Right Shift", 0x36},
        {"Keypad *", 0x37}, {"Left Alt", 0x38}, {"Space", 0x39}, {"CapsLock", 0x3A}, {"F1", 0x3B},
        {"F10", 0x44}, {"Keypad 7", 0x47}, {"Keypad -", 0x4A}, {"Keypad +", 0x4E}, {"Keypad 0", 0x52},
        {"Keypad .", 0x53}, {"F11", 0x57}, {"F12", 0x58}, {"Keypad Enter", 0x9C}, {"Right Ctrl", 0x9D},
        {"Keypad /", 0xB5}, {"PrintScreen", 0xB7}, {"Right Alt", 0xB8}, {"Pause", 0xC5}, {"Home", 0xC7},
        {"Up", 0xC8}, {"PageUp", 0xC9}, {"Left", 0xCB}, {"Right", 0xCD}, {"End", 0xCF}, {"Down", 0xD0},
        {"PageDown", 0xD1}, {"Insert", 0xD2}, {"Delete", 0xD3}, {"Left GUI", 0xDB}, {"Right GUI", 0xDC},
        {"Menu", 0xDD},
    };
    IDirectInputDevice8W* keyboard = Keyboard(fWindow);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    for (const Case& key : kCases)
    {
        ASSERT_TRUE(compat::testing::KeyDown(fWindow, key.fName)) << key.fName;
        std::vector<BYTE> down = Keys(keyboard);
        // All 256 codes are checked, so a key that also sets a second code fails. A held key has
        // the value 0x80.
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(down[code], code == key.fCode ? 0x80 : 0) << key.fName << " code " << code;
        // Each key is released before the next is pressed, otherwise the table would show two keys
        // down.
        ASSERT_TRUE(compat::testing::KeyUp(fWindow, key.fName));
        std::vector<BYTE> up = Keys(keyboard);
        ASSERT_EQ(up, std::vector<BYTE>(256, 0)) << key.fName;
    }
    EXPECT_FALSE(compat::testing::KeyDown(fWindow, "No Such Key"));
}

TEST_F(DirectInputTest, ForegroundDevicesFollowTheWindowFocus)
{
    IDirectInputDevice8W* keyboard = Keyboard(fWindow);
    IDirectInputDevice8W* background = Keyboard(fWindow, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    IDirectInputDevice8W* mouse = Mouse(fWindow);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(background->Acquire(), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    compat::testing::KeyDown(fWindow, "A");
    EXPECT_EQ(Keys(keyboard)[0x1E], 0x80);

    // Losing the focus unacquires the foreground devices and drops the keys
    // whose release now goes elsewhere.
    compat::testing::TakeFocus(fWindow);
    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), E_ACCESSDENIED);
    // The refused read must also set the count to 0, or Events would return 64 blank items.
    EXPECT_EQ(Events(mouse, 64, DIERR_NOTACQUIRED).size(), 0u);
    EXPECT_EQ(mouse->Acquire(), E_ACCESSDENIED);
    // No KeyUp was sent for A; the loss of focus alone clears it, even for a device that stays
    // acquired.
    EXPECT_EQ(Keys(background)[0x1E], 0) << "the background device stays acquired";

    // Events that arrive meanwhile are lost.
    compat::testing::MoveMouse(fWindow, 4, 4);
    compat::testing::GiveFocus(fWindow);
    // DI_OK rather than DI_NOEFFECT shows that regaining the focus does not acquire the device
    // again; the caller has to.
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(Keys(keyboard), std::vector<BYTE>(256, 0));
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_TRUE(Events(mouse).empty());

    // Minimising takes the focus as well.
    compat::testing::Minimize(fWindow);
    EXPECT_EQ(keyboard->Poll(), DIERR_NOTACQUIRED);
    EXPECT_EQ(keyboard->Acquire(), E_ACCESSDENIED);
    Pump();
}

TEST_F(DirectInputTest, AHiddenWindowHasNoFocusUntilShown)
{
    // Without WS_VISIBLE the window starts hidden. Setting the cooperative level on it still
    // succeeds; only Acquire is refused.
    HWND hidden = CreateWindow(WS_POPUP);
    ASSERT_NE(hidden, nullptr);
    IDirectInputDevice8W* keyboard = Keyboard(hidden);
    EXPECT_EQ(keyboard->Acquire(), E_ACCESSDENIED);
    ShowWindow(hidden, SW_SHOWNORMAL);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
}

TEST_F(DirectInputTest, TheMouseBuffersMotionButtonsAndWheelInOrder)
{
    IDirectInputDevice8W* mouse = Mouse(fWindow);
    compat::testing::MoveMouse(fWindow, 9, 9); // before the acquire: lost
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // An axis that does not move makes no event, so this gives one event and the (2, -3) movement
    // below gives two, X before Y.
    compat::testing::MoveMouse(fWindow, 5, 0);
    compat::testing::PressButton(fWindow, MouseButton::Left);
    compat::testing::MoveMouse(fWindow, 2, -3);
    compat::testing::TurnWheel(fWindow, 1);
    compat::testing::TurnWheel(fWindow, -2);
    compat::testing::ReleaseButton(fWindow, MouseButton::Left);
    compat::testing::PressButton(fWindow, MouseButton::Right);
    compat::testing::PressButton(fWindow, MouseButton::Middle);
    compat::testing::PressButton(fWindow, MouseButton::Extra);

    struct Expected
    {
        DWORD fOffset;
        LONG fData;
    };
    // One wheel notch counts 120, so two notches back arrive as a single event of -240. Button
    // events hold 0x80 for a press and 0 for a release.
    const Expected kExpected[] = {
        {DIMOFS_X, 5}, {DIMOFS_BUTTON0, 0x80}, {DIMOFS_X, 2}, {DIMOFS_Y, -3}, {DIMOFS_Z, 120}, {DIMOFS_Z, -240},
        {DIMOFS_BUTTON0, 0}, {DIMOFS_BUTTON1, 0x80}, {DIMOFS_BUTTON2, 0x80}, {DIMOFS_BUTTON3, 0x80},
    };
    std::vector<DIDEVICEOBJECTDATA> items = Events(mouse);
    ASSERT_EQ(items.size(), std::size(kExpected));
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ(items[i].dwOfs, kExpected[i].fOffset) << i;
        EXPECT_EQ(static_cast<LONG>(items[i].dwData), kExpected[i].fData) << i;
    }
    EXPECT_EQ(items[2].dwSequence, items[3].dwSequence) << "the axes of one movement";
    EXPECT_LT(items[3].dwSequence, items[4].dwSequence);
    EXPECT_TRUE(Events(mouse).empty());

    // The immediate state counts motion since its last read and shows the
    // buttons held.
    DIMOUSESTATE state;
    // Draining the buffer did not use up the immediate state: X is 5 + 2 = 7 and Z is 120 - 240 =
    // -120. The movement made before the acquire is in neither.
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 7);
    EXPECT_EQ(state.lY, -3);
    EXPECT_EQ(state.lZ, -120);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    // The axes are relative and start again from 0 after each read.
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lZ, 0);
}

TEST_F(DirectInputTest, AFullBufferAddsFurtherMotionToItsNewestAndLosesOnlyWhatCannotBeAdded)
{
    IDirectInputDevice8W* mouse = Mouse(fWindow, 64);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    for (int i = 1; i <= 40; ++i)
        compat::testing::MoveMouse(fWindow, i, 1); // two events each
    // 32 movements fill the buffer; the last 8 are added to the 32nd.
    std::vector<DIDEVICEOBJECTDATA> first = Events(mouse, 10, DI_OK);
    // Taking 10 of the 64 events leaves 54 for the next read. Both reads return DI_OK because
    // merged motion counts as kept.
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(static_cast<LONG>(first[0].dwData), 1);
    std::vector<DIDEVICEOBJECTDATA> rest = Events(mouse, 64, DI_OK);
    ASSERT_EQ(rest.size(), 54u);
    EXPECT_EQ(rest.back().dwOfs, DIMOFS_Y);
    // The newest pair belongs to movement 32: its Y of 1 grows by the 8 later ones to 9, and its X
    // becomes the sum of 32 to 40, which is 324.
    EXPECT_EQ(static_cast<LONG>(rest.back().dwData), 9);
    EXPECT_EQ(static_cast<LONG>(rest[rest.size() - 2].dwData), 32 + 33 + 34 + 35 + 36 + 37 + 38 + 39 + 40);

    // Motion never crosses a button: after a press that filled the buffer,
    // the press's release and the motion beyond it are lost, and the read
    // says so.
    for (int i = 0; i < 31; ++i)
        compat::testing::MoveMouse(fWindow, 1, 1);
    // The 31 movements take 62 slots, this one moves only in X and takes the 63rd, and the press
    // below takes the 64th.
    compat::testing::MoveMouse(fWindow, 1, 0);
    compat::testing::PressButton(fWindow, MouseButton::Left);
    compat::testing::MoveMouse(fWindow, 5, 5);
    compat::testing::ReleaseButton(fWindow, MouseButton::Left);
    // DI_BUFFEROVERFLOW is a success code, so the 64 stored events are still delivered.
    std::vector<DIDEVICEOBJECTDATA> full = Events(mouse, 64, DI_BUFFEROVERFLOW);
    ASSERT_EQ(full.size(), 64u);
    EXPECT_EQ(full.back().dwOfs, DIMOFS_BUTTON0);
    // The X event before the press is still 1; had the later movement been merged across the
    // button, it would be 6.
    EXPECT_EQ(static_cast<LONG>(full[full.size() - 2].dwData), 1);
}

// Equal movements that come within one frame, as from a quick hand on a
// fast mouse, each count.
TEST_F(DirectInputTest, ABurstOfEqualMovementsAddsUp)
{
    IDirectInputDevice8W* mouse = Mouse(fWindow, 64);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    for (int i = 0; i < 10; ++i)
        compat::testing::MoveMouse(fWindow, 10, 0);
    for (int i = 0; i < 10; ++i)
        compat::testing::MoveMouse(fWindow, -7, 5);
    LONG x = 0, y = 0;
    // Summing the events instead of counting them leaves open how the device splits or joins the
    // movements. X is 10 * 10 - 10 * 7 = 30 and Y is 10 * 5 = 50.
    for (const DIDEVICEOBJECTDATA& item : Events(mouse))
    {
        // dwData is unsigned, so the cast is needed to get leftward movements back as negative
        // numbers.
        x += item.dwOfs == DIMOFS_X ? static_cast<LONG>(item.dwData) : 0;
        y += item.dwOfs == DIMOFS_Y ? static_cast<LONG>(item.dwData) : 0;
    }
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 50);
    DIMOUSESTATE state;
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 30);
    EXPECT_EQ(state.lY, 50);
}

TEST_F(DirectInputTest, AnInjectedFailureAnswersAcquiresAndReads)
{
    IDirectInputDevice8W* keyboard = Keyboard(fWindow);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    compat::testing::FailInput(DIERR_UNPLUGGED);
    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_UNPLUGGED);
    // The injected code takes precedence over the DI_NOEFFECT that an acquired device would
    // otherwise return.
    EXPECT_EQ(keyboard->Acquire(), DIERR_UNPLUGGED);
    compat::testing::FailInput(DI_OK);
    // The read works without a new Acquire, so the failure did not unacquire the device.
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
}

TEST(SystemMetricsTest, TheButtonSwapIsOffUnlessSet)
{
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    compat::testing::SwapMouseButtons(true);
    EXPECT_NE(GetSystemMetrics(SM_SWAPBUTTON), 0);
    // Asked while the swap is on, to show that the setting does not leak into other metrics.
    EXPECT_EQ(GetSystemMetrics(0), 0);
    // This test has no fixture to put the setting back, so it does so itself.
    compat::testing::SwapMouseButtons(false);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
}

} // namespace VEXA_FILE_NAMESPACE
