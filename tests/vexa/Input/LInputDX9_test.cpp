// The input readers over the DirectInput stand-in, driven by synthetic input
// of a real window made through compat; the window procedure turns focus
// changes into the platform's activation as the platform's own does.
#include "Input/LInputDX9.h"

#include "Input/LKeyboardDX9.h"
#include "Input/LMouseDX9.h"
#include "LVector2.h"
#include "stdlib/LApp.h"
#include "IdlePlatform.h"

#include "TestLog.h"
#include "testing.h"
#include "dinput8/dinput.h"
#include "win32/message.h"

#include <algorithm>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::MatchesRegex;
using compat::testing::MouseButton;

// Every call as text: "k+30" key down, "k-30" key up, "b+1"/"b-1" buttons,
// "m(5,3)" pointer position, "w120" wheel total.
struct RecordingApp : LApp
{
    void OnKeyDown(int aKey) override { fCalls += "k+" + std::to_string(aKey) + " "; }
    void OnKeyUp(int aKey) override { fCalls += "k-" + std::to_string(aKey) + " "; }
    void OnButtonDown(const char16_t* apDevice, int aButton) override
    {
        fCalls += Device(apDevice) + "+" + std::to_string(aButton) + " ";
    }
    void OnButtonUp(const char16_t* apDevice, int aButton) override
    {
        fCalls += Device(apDevice) + "-" + std::to_string(aButton) + " ";
    }
    void OnAxisMove(const char16_t* apDevice, LVector2& aValue) override
    {
        // Everything that is not the mouse is written as a wheel, and only its y is used.
        if (Device(apDevice) == "b") {
            // Keeps the pointer on an 800 x 600 screen, as the game does.
            aValue.x = std::clamp(aValue.x, 0.0f, 799.0f);
            aValue.y = std::clamp(aValue.y, 0.0f, 599.0f);
            fCalls += "m(" + std::to_string(int(aValue.x)) + "," + std::to_string(int(aValue.y)) + ") ";
        } else {
            fCalls += "w" + std::to_string(int(aValue.y)) + " ";
        }
    }
    static std::string Device(const char16_t* apDevice)
    {
        // Made into a string so that == compares the text and not the addresses. An unknown device
        // shows up as "?" in button calls.
        std::u16string device(apDevice);
        return device == u"mouse" ? "b" : device == u"wheel" ? "wheel" : "?";
    }
    std::string Take()
    {
        // Clears the record while handing it over, so each expectation sees only the calls since
        // the last one.
        std::string calls = fCalls;
        fCalls.clear();
        return calls;
    }
    std::string fCalls;
};

// The window procedure is a plain function and reaches the fixture's platform through this
// pointer. It is null whenever no test is set up.
LIPlatform* gpPlatform = nullptr;

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    if (aMessage == WM_NCCREATE)
        return 1;
    // The null check matters when windows are ended in TearDown, after the pointer has been
    // cleared.
    if (aMessage == WM_ACTIVATE && gpPlatform != nullptr) {
        // The low word of wParam holds the activation state. The high word tells whether the
        // window is minimised and must not enter the comparison.
        if (LOWORD(aWParam) == WA_INACTIVE)
            gpPlatform->Deactivate();
        else
            gpPlatform->Activate();
    }
    return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

class LInputDX9Test : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "Test";
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        // Set before the window is made, so an activation during its creation already finds the
        // platform.
        gpPlatform = &fPlatform;
        fWindow = CreateWindowExA(0, "Test", "Test", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_NE(fWindow, nullptr);
        fPlatform.SetApp(&fApp);
    }
    void TearDown() override
    {
        delete fpInput;
        // Cleared before EndWindows(), so that a focus change while the window goes away no longer
        // reaches the platform.
        gpPlatform = nullptr;
        // The forced failure and the swap setting live outside the fixture and would carry over
        // into the next test.
        compat::testing::FailInput(DI_OK);
        compat::testing::SwapMouseButtons(false);
        // The window and its class end as with the process.
        compat::testing::EndWindows();
    }

    // The readers as the platform makes them; one pass acquires the devices.
    void CreateInput()
    {
        fpInput = new LInputDX9(&fPlatform);
        ASSERT_TRUE(fpInput->Create(nullptr, fWindow, true, true));
        ASSERT_TRUE(Pass());
        // Acquiring must not report anything by itself. Each test then starts from an empty
        // record.
        ASSERT_EQ(fApp.Take(), "");
    }

    // One main-loop pass as far as input goes: the messages, then the poll.
    bool Pass()
    {
        MSG message;
        // A null window handle takes the messages of all windows of this thread, and PM_REMOVE
        // takes them off the queue, without which the loop would not end.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        return fpInput->Poll();
    }

    IdlePlatform fPlatform;
    RecordingApp fApp;
    HWND fWindow = nullptr;
    LInputDX9* fpInput = nullptr;
};

TEST_F(LInputDX9Test, KeysOfOnePollComeInTheOrderMadeBeforeTheMouse)
{
    CreateInput();
    // Made first but told last: the keyboard is read before the mouse, and the order made holds
    // only within one device.
    compat::testing::MoveMouse(fWindow, 10, 20);
    compat::testing::KeyDown(fWindow, "D");          // 32
    compat::testing::KeyDown(fWindow, "Left Shift"); // 42
    compat::testing::KeyDown(fWindow, "A");          // 30
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "k+32 k+42 k+30 m(10,20) ");
    EXPECT_TRUE(fpInput->GetKeyboard()->IsKeyDown(30));

    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "") << "held keys are reported once";
    compat::testing::KeyUp(fWindow, "Left Shift");
    compat::testing::KeyUp(fWindow, "A");
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "k-42 k-30 ");

    // A key pressed and let go between two polls, as a quick tap during a
    // long frame is, is told both ways; pressed again, it is down.
    compat::testing::KeyDown(fWindow, "Space"); // 57
    compat::testing::KeyUp(fWindow, "Space");
    compat::testing::KeyDown(fWindow, "Space");
    ASSERT_TRUE(Pass());
    // The end state equals a single press, so comparing key states between polls would miss the
    // tap. All three edges are expected.
    EXPECT_EQ(fApp.Take(), "k+57 k-57 k+57 ");
    compat::testing::KeyUp(fWindow, "Space");
    compat::testing::KeyDown(fWindow, "Space");
    compat::testing::KeyUp(fWindow, "Space");
    ASSERT_TRUE(Pass());
    // The key was down when this pass began, hence the release comes first.
    EXPECT_EQ(fApp.Take(), "k-57 k+57 k-57 ");

    // Acquiring again forgets the remembered keys: a held key is news again.
    fpInput->Acquire();
    ASSERT_TRUE(Pass());
    // Only "D" is still held from the start of the test. The other keys have been let go and are
    // not told again.
    EXPECT_EQ(fApp.Take(), "k+32 ");
}

// More key events in one pass than the device keeps (64): the taps beyond
// them are lost, as the device loses them, but a key still held is told.
TEST_F(LInputDX9Test, AFullKeyBufferLosesLaterTapsButNoKeyHeld)
{
    CreateInput();
    // 40 taps are 80 events, of which the first 64 fit, so 32 whole taps are told.
    for (int tap = 0; tap < 40; ++tap) {
        compat::testing::KeyDown(fWindow, "A"); // 30
        compat::testing::KeyUp(fWindow, "A");
    }
    // Pressed when the buffer is already full. Its press can only be learned from the state of the
    // keys, not from the buffered events.
    compat::testing::KeyDown(fWindow, "B"); // 48
    ASSERT_TRUE(Pass());
    std::string taps;
    for (int tap = 0; tap < 32; ++tap)
        taps += "k+30 k-30 ";
    EXPECT_EQ(fApp.Take(), taps + "k+48 ");
    // The lost taps do not turn up late, and the held key is not told a second time.
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "");
    EXPECT_TRUE(fpInput->GetKeyboard()->IsKeyDown(48));
}

TEST_F(LInputDX9Test, MovementIsDeliveredAroundButtonEdgesAndTheWheelBeforeThePosition)
{
    CreateInput();
    compat::testing::MoveMouse(fWindow, 5, 0);
    compat::testing::PressButton(fWindow, MouseButton::Left);
    compat::testing::MoveMouse(fWindow, 0, 3);
    ASSERT_TRUE(Pass());
    // The movement made before the press is told before it, so the application knows where the
    // pointer stood at the press. The rest follows as a second move.
    EXPECT_EQ(fApp.Take(), "m(5,0) b+1 m(5,3) ");

    compat::testing::MoveMouse(fWindow, 1, 1);
    compat::testing::TurnWheel(fWindow, 1);
    compat::testing::MoveMouse(fWindow, 1, 1);
    ASSERT_TRUE(Pass());
    // The wheel does not split the movement as a button does: (5,3) and two steps of (1,1) make
    // one move to (7,5), told after the wheel.
    EXPECT_EQ(fApp.Take(), "w120 m(7,5) ") << "one notch is 120";
    compat::testing::TurnWheel(fWindow, 1);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "w240 ") << "the running total";

    // A press and release inside one buffer, and a wheel turn before an edge.
    compat::testing::ReleaseButton(fWindow, MouseButton::Left);
    // Takes the running total from 240 back to 120. It is told ahead of the middle button's press,
    // which was made after it.
    compat::testing::TurnWheel(fWindow, -1);
    compat::testing::PressButton(fWindow, MouseButton::Middle);
    compat::testing::ReleaseButton(fWindow, MouseButton::Middle);
    compat::testing::PressButton(fWindow, MouseButton::Extra); // not read
    ASSERT_TRUE(Pass());
    // No "m" entry, as the pointer has not moved since the last pass.
    EXPECT_EQ(fApp.Take(), "b-1 w120 b+3 b-3 ");
}

TEST_F(LInputDX9Test, TheApplicationsClampingHoldsForLaterMovement)
{
    CreateInput();
    compat::testing::MoveMouse(fWindow, 1000, -50);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "m(799,0) ");
    // Counted from the clamped (799,0) this gives (789,10). If the reader kept its own unclamped
    // (1000,-50), the result would be clamped to (799,0) again.
    compat::testing::MoveMouse(fWindow, -10, 10);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "m(789,10) ");
}

TEST_F(LInputDX9Test, ButtonsOneAndTwoFollowTheSwapSetting)
{
    struct Case
    {
        bool fSwapped;
        MouseButton fButton;
        const char* fCalls;
    };
    // Swapping exchanges 1 and 2 only. The middle button stays 3 in both settings.
    const Case kCases[] = {
        {false, MouseButton::Left, "b+1 b-1 "},
        {false, MouseButton::Right, "b+2 b-2 "},
        {false, MouseButton::Middle, "b+3 b-3 "},
        {true, MouseButton::Left, "b+2 b-2 "},
        {true, MouseButton::Right, "b+1 b-1 "},
        {true, MouseButton::Middle, "b+3 b-3 "},
    };
    for (const Case& button : kCases) {
        // Must come before CreateInput(), and a new reader is needed for each case, as an existing
        // one would not notice the change.
        compat::testing::SwapMouseButtons(button.fSwapped); // read when the reader is made
        CreateInput();
        compat::testing::PressButton(fWindow, button.fButton);
        compat::testing::ReleaseButton(fWindow, button.fButton);
        ASSERT_TRUE(Pass());
        EXPECT_EQ(fApp.Take(), button.fCalls) << "swapped " << button.fSwapped;
        delete fpInput;
        // Keeps TearDown, or a case that ends early, from deleting the same reader twice.
        fpInput = nullptr;
    }
}

TEST_F(LInputDX9Test, InTheBackgroundAFailingReadIsReportedOncePerInactivePeriod)
{
    CreateInput();
    const std::string kNotAcquired = "GetDeviceState failure: DIERR_NOTACQUIRED: The device is not acquired.";
    // The second round shows that coming back to the front makes the report due again.
    for (int period = 0; period < 2; ++period) {
        // Goes the whole way through the window: the focus change becomes WM_ACTIVATE, and the
        // window procedure deactivates the platform during the next Pass().
        compat::testing::TakeFocus(fWindow);
        for (int pass = 0; pass < 3; ++pass)
            EXPECT_FALSE(Pass());
        EXPECT_FALSE(fPlatform.IsActive());
        auto lines = LogLines();
        // Three failing passes leave one line, and it comes from the mouse. The keyboard reader
        // logs nothing here.
        ASSERT_EQ(lines.size(), 1u) << "period " << period;
        EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp", kNotAcquired)));
        testlog::Clear();

        // Back in front the devices are acquired again and input flows.
        compat::testing::GiveFocus(fWindow);
        EXPECT_TRUE(Pass());
        compat::testing::KeyDown(fWindow, "Space");
        compat::testing::MoveMouse(fWindow, 1, 0);
        EXPECT_TRUE(Pass());
        // Only the five characters of the key entry are compared. The position after them differs
        // by round, since each round moves the pointer one further.
        EXPECT_EQ(fApp.Take().substr(0, 5), "k+57 ");
        compat::testing::KeyUp(fWindow, "Space");
        EXPECT_TRUE(Pass());
        // Drops the release, so that the next round's record starts with its own key press.
        fApp.Take();
        EXPECT_TRUE(LogLines().empty());
    }
}

TEST_F(LInputDX9Test, ALostDeviceIsReportedEveryPassInFrontAndOnceBehind)
{
    CreateInput();
    // Stays in force for later device calls until another code is set.
    compat::testing::FailInput(DIERR_UNPLUGGED);
    const std::string kUnplugged = "DIERR_UNPLUGGED: The device has been unplugged.";
    EXPECT_FALSE(Pass());
    EXPECT_FALSE(Pass());
    auto lines = LogLines();
    // Two passes with one line from each reader: even entries are the keyboard's, odd ones the
    // mouse's.
    ASSERT_EQ(lines.size(), 4u);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_THAT(lines[2 * pass], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LKeyboardDX9.cpp",
                                         "Acquire failure: " + kUnplugged)));
        EXPECT_THAT(lines[2 * pass + 1], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp",
                                             "Acquire failed: " + kUnplugged)));
    }
    testlog::Clear();

    // Two inactive periods, parted by a pass in front whose acquire another
    // application refuses (silently): each period reports once.
    for (int period = 0; period < 2; ++period) {
        compat::testing::FailInput(DIERR_UNPLUGGED);
        // Called directly and not through the window, so the platform counts as inactive without a
        // focus change.
        fPlatform.Deactivate();
        for (int pass = 0; pass < 3; ++pass)
            EXPECT_FALSE(Pass());
        lines = LogLines();
        // One line from each reader for three passes. In the background the mouse reports its
        // failed state read instead of the failed acquire.
        ASSERT_EQ(lines.size(), 2u) << "period " << period;
        EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LKeyboardDX9.cpp",
                                  "Acquire failure: " + kUnplugged)));
        EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp",
                                  "GetDeviceState failure: " + kUnplugged)));
        testlog::Clear();

        // The pass still fails with this code but logs nothing, so the next period's lines can be
        // counted from zero.
        compat::testing::FailInput(E_ACCESSDENIED);
        fPlatform.Activate();
        EXPECT_FALSE(Pass());
        EXPECT_TRUE(LogLines().empty());
    }
}

TEST_F(LInputDX9Test, AnUnacquiredMouseIsAcquiredAgainByTheNextRead)
{
    CreateInput();
    fpInput->GetMouse()->Unacquire();
    compat::testing::MoveMouse(fWindow, 3, 3); // lost while unacquired
    // Succeeds and acquires the mouse, but has no movement to tell, since what was made before it
    // is gone.
    EXPECT_TRUE(Pass());
    compat::testing::MoveMouse(fWindow, 4, 4);
    EXPECT_TRUE(Pass());
    // The position is (4,4) and not (7,7): the step of (3,3) is neither told nor added later.
    EXPECT_EQ(fApp.Take(), "m(4,4) ");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LInputDX9Test, WithoutAnApplicationEveryPassSaysSo)
{
    CreateInput();
    fPlatform.SetApp(nullptr);
    // Pressed while nobody can be told of it. It must come through once the application is back.
    compat::testing::KeyDown(fWindow, "A");
    EXPECT_FALSE(Pass());
    EXPECT_FALSE(Pass());
    auto lines = LogLines();
    // Both readers speak up in both passes. Unlike the failures in the background, this one is not
    // limited to a single report.
    ASSERT_EQ(lines.size(), 4u);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_THAT(lines[2 * pass], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LKeyboardDX9.cpp",
                                         "Keyboard output error. Could not get LApp.")));
        EXPECT_THAT(lines[2 * pass + 1], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp",
                                             "Mouse output error. Could not get LApp.")));
    }
    fPlatform.SetApp(&fApp);
    EXPECT_TRUE(Pass());
    EXPECT_EQ(fApp.Take(), "k+30 ") << "the key was not remembered without an application";
}

TEST_F(LInputDX9Test, ReadersWithoutAWindowReportAndGoOn)
{
    fpInput = new LInputDX9(&fPlatform);
    // Create() still succeeds when the readers fail to set themselves up. The trouble shows only
    // in the log and in later polls.
    ASSERT_TRUE(fpInput->Create(nullptr, nullptr, true, true));
    const char* kInvalidHandle = "E_HANDLE: The window handle is invalid.";
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LKeyboardDX9.cpp",
                              std::string("SetCooperativeLevel failure: ") + kInvalidHandle)));
    // The mouse's text has no space after the colon while the keyboard's has one, so the two
    // patterns are not interchangeable.
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Input/LMouseDX9.cpp",
                              std::string("SetCooperativeLevel failure:") + kInvalidHandle)));
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp",
                              "LMouseDX9 constructor failure.")));
    testlog::Clear();

    // The keyboard has no device and reads nothing; the mouse kept its
    // device, which cannot be acquired without a window.
    EXPECT_FALSE(Pass());
    lines = LogLines();
    // The single line is the mouse's. The keyboard adds none, although the pass as a whole fails.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Input/LMouseDX9.cpp",
                              "Acquire failed: E_INVALIDARG: An invalid parameter was passed.")));
}

TEST_F(LInputDX9Test, AnUnbufferedMouseReadsTheImmediateState)
{
    fpInput = new LInputDX9(&fPlatform);
    ASSERT_TRUE(fpInput->Create(nullptr, fWindow, false, false));
    // Made directly on the stack and read by hand, not through Poll(). It is gone at the end of
    // the body, before TearDown deletes fpInput, which it was given.
    LMouseDX9 mouse(fpInput, fWindow, false, true, false);
    auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", "vexa/Input/LMouseDX9.cpp", "")));
    EXPECT_TRUE(mouse.Read());
    // Both steps are summed before the application sees them: (6,-2) and (1,1) make (7,-1),
    // clamped to (7,0). Clamped step by step, it would end at (7,1).
    compat::testing::MoveMouse(fWindow, 6, -2);
    compat::testing::MoveMouse(fWindow, 1, 1);
    compat::testing::TurnWheel(fWindow, 2);
    // Right is pressed before left but told after it. The immediate state holds no order, so the
    // edges come by button number, after position and wheel.
    compat::testing::PressButton(fWindow, MouseButton::Right);
    compat::testing::PressButton(fWindow, MouseButton::Left);
    EXPECT_TRUE(mouse.Read());
    EXPECT_EQ(fApp.Take(), "m(7,0) w240 b+1 b+2 ") << "the position is clamped by the application";
    compat::testing::ReleaseButton(fWindow, MouseButton::Right);
    compat::testing::MoveMouse(fWindow, 1, 1);
    EXPECT_TRUE(mouse.Read());
    // The move counts on from the clamped (7,0). It is told before the release although made after
    // it, and the left button, still held, is not repeated.
    EXPECT_EQ(fApp.Take(), "m(8,1) b-2 ");
}

} // namespace VEXA_FILE_NAMESPACE
