// The whole input road: synthetic host input through the DirectInput
// stand-in, the readers and an application that forwards to LMouse and
// LKeyboard as the game's does (clamping the pointer to the screen, turning
// the wheel total into a delta), out to the listeners.
#include "Input/LInputDX9.h"
#include "Input/LKeyboard.h"
#include "Input/LKeyboardListener.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LApp.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LITimer.h"
#include "stdlib/LTimerWinCreator.h"
#include "IdlePlatform.h"

#include "TestLog.h"
#include "testing.h"
#include "win32/message.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using compat::testing::MouseButton;

// Stands in for the game between the readers and the two singletons. The readers call it with raw
// device values, it changes or forwards them, and the listeners hear of them through LMouse and
// LKeyboard.
struct ForwardingApp : LApp
{
    void OnButtonDown(const char16_t* apDevice, int aButton) override
    {
        // Noted before the device is checked, so fEdgeTimes gains one entry for each edge, and
        // entry 0 belongs to the first edge of a test.
        NoteTime();
        if (std::u16string(apDevice) == u"mouse")
            LMouse::Get()->ButtonDown(aButton);
    }
    void OnButtonUp(const char16_t* apDevice, int aButton) override
    {
        NoteTime();
        if (std::u16string(apDevice) == u"mouse")
            LMouse::Get()->ButtonUp(aButton);
    }
    // The time each button edge was made, as the platform tells it; -1
    // when it tells none.
    void NoteTime()
    {
        // GetInputTime answers with a bool and gives the time through its argument, so the value
        // counts only when the answer is true.
        float made = 0.0f;
        fEdgeTimes.push_back(GetInputTime(made) ? made : -1.0f);
    }
    void OnAxisMove(const char16_t* apDevice, LVector2& aValue) override
    {
        std::u16string device(apDevice);
        if (device == u"mouse") {
            // aValue is the reader's own reference. The clamped value goes back through it, and
            // later movement is counted from there.
            aValue.x = std::clamp(aValue.x, 0.0f, 799.0f);
            aValue.y = std::clamp(aValue.y, 0.0f, 599.0f);
            LMouse::Get()->MoveTo(aValue);
        } else if (device == u"wheel") {
            // The wheel axis brings a running total in y, while LMouse wants the step. Totals of
            // 120 and then 240 give a delta of 120 each time.
            float delta = aValue.y - fLastWheel;
            fLastWheel = aValue.y;
            LMouse::Get()->Wheel(delta);
        }
    }
    void OnKeyDown(int aKey) override { LKeyboard::Get()->KeyDown(aKey); }
    void OnKeyUp(int aKey) override { LKeyboard::Get()->KeyUp(aKey); }
    float fLastWheel = 0.0f;
    std::vector<float> fEdgeTimes;
};

// Writes what it receives into a shared trace, then runs its action.
struct Listener : LMouseListener, LKeyboardListener
{
    // Keeps only the pointer to the trace, so several listeners can write into one string and
    // their order relative to each other shows.
    Listener(std::string* apTrace, const char* apName) : fpTrace(apTrace), fName(apName) {}
    void OnDoubleClick(int aButton) override { Note("2" + std::to_string(aButton)); }
    void OnButtonDown(int aButton) override { Note("d" + std::to_string(aButton)); }
    void OnMouseMove(const LVector2& aPosition) override
    {
        // The casts cut off fractions, which keeps the expected text free of decimals.
        Note("m(" + std::to_string(int(aPosition.x)) + "," + std::to_string(int(aPosition.y)) + ")");
    }
    void OnButtonUp(int aButton) override { Note("u" + std::to_string(aButton)); }
    void OnWheel(float aDelta) override { Note("w" + std::to_string(int(aDelta))); }
    void OnKeyDown(int aKey) override { Note("k+" + std::to_string(aKey)); }
    void OnKeyUp(int aKey) override { Note("k-" + std::to_string(aKey)); }
    void Note(const std::string& aCall)
    {
        *fpTrace += fName + aCall + " ";
        // Runs inside the callback, after the note is written. An action that calls Consume()
        // therefore still leaves this listener's own entry in the trace.
        if (fAction)
            fAction();
    }
    std::string* fpTrace;
    std::string fName;
    std::function<void()> fAction;
};

LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    // A zero answer to WM_NCCREATE would make the window's creation fail, so the message is
    // answered here with 1.
    return aMessage == WM_NCCREATE ? 1 : DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

class InputRoadTest : public LogTest
{
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // From here the clock moves only when a test sets it, which makes time differences exact.
        // Values are in milliseconds.
        compat::testing::SetManualTime(0);
        LRegistry::Get()->AddCreator(LNEW LTimerWinCreator());
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = "Road";
        // A failed assertion in SetUp skips the test body but still runs TearDown, which is why
        // the pointers start as null.
        ASSERT_NE(RegisterClassExA(&windowClass), 0);
        fWindow = CreateWindowExA(0, "Road", "Road", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
            nullptr, nullptr);
        ASSERT_NE(fWindow, nullptr);
        fPlatform.SetApp(&fApp);
        fpInput = new LInputDX9(&fPlatform);
        ASSERT_TRUE(fpInput->Create(nullptr, fWindow, true, true));
        ASSERT_TRUE(Pass()); // acquires the devices
        fpMouse = LMouse::Get();
        fpKeyboard = LKeyboard::Get();
    }
    void TearDown() override
    {
        // The readers go first, while the window and platform they were made with still exist.
        delete fpInput;
        delete LCleaner::Get();
        compat::testing::UseSystemTime();
        // The window and its class end as with the process.
        compat::testing::EndWindows();
    }
    // One pass of a main loop: empties the message queue, so that the window has handled the
    // synthetic input, then polls the readers. Returns what Poll() returns.
    bool Pass()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        return fpInput->Poll();
    }
    // Empties the trace as it hands it over, so each expectation covers only what came since the
    // last call.
    std::string Take()
    {
        std::string trace = fTrace;
        fTrace.clear();
        return trace;
    }
    // Both edges are made before the next Pass() and at the same manual time.
    void Click(MouseButton aButton)
    {
        compat::testing::PressButton(fWindow, aButton);
        compat::testing::ReleaseButton(fWindow, aButton);
    }

    HWND fWindow = nullptr;
    IdlePlatform fPlatform;
    ForwardingApp fApp;
    LInputDX9* fpInput = nullptr;
    LMouse* fpMouse = nullptr;
    LKeyboard* fpKeyboard = nullptr;
    std::string fTrace;
};

TEST_F(InputRoadTest, MouseEventsReachTheListenersInPriorityOrderUntilConsumed)
{
    Listener low(&fTrace, "L"), high(&fTrace, "H");
    // The larger number is added first, yet "L" with 5 is told before "H" with 10. The order comes
    // from the priority, lowest first, and not from the order of adding.
    fpMouse->AddListener(&high, 10.0f);
    fpMouse->AddListener(&low, 5.0f);
    compat::testing::MoveMouse(fWindow, 900, 20);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Lm(799,20) Hm(799,20) ");

    // Consuming in the first listener keeps both the press and the release from the second, so no
    // "H" entry follows.
    low.fAction = [this] { fpMouse->Consume(); };
    Click(MouseButton::Left);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Ld1 Lu1 ");
    low.fAction = nullptr;

    // Counted from the clamped 799, this gives 790. Counted from the unclamped 900 it would give
    // 891 and be clamped to 799 again.
    compat::testing::MoveMouse(fWindow, -9, 0);
    compat::testing::TurnWheel(fWindow, 1);
    ASSERT_TRUE(Pass());
    // The wheel was turned after the move but is told before it.
    EXPECT_EQ(Take(), "Lw120 Hw120 Lm(790,20) Hm(790,20) ");
    EXPECT_EQ(fpMouse->GetPosition().x, 790.0f);
}

// A burst of movements within one pass, longer than the device's buffer
// (a fast mouse over a slow frame), moves the pointer by all of them, and a
// press in the middle of one lands where the pointer stood then.
TEST_F(InputRoadTest, ABurstOfMovesWithinOnePassAddsUp)
{
    Listener listener(&fTrace, "L");
    fpMouse->AddListener(&listener, 5.0f);
    // Drives the pointer into the corner at (0,0), so the sums below start from a known place.
    compat::testing::MoveMouse(fWindow, -2000, -2000);
    ASSERT_TRUE(Pass());
    Take();
    for (int i = 0; i < 50; ++i)
        compat::testing::MoveMouse(fWindow, 5, 3);
    ASSERT_TRUE(Pass());
    // 50 steps of (5,3) add up to (250,150) and arrive as a single move.
    EXPECT_EQ(Take(), "Lm(250,150) ");
    for (int i = 0; i < 10; ++i)
        compat::testing::MoveMouse(fWindow, 10, 0);
    compat::testing::PressButton(fWindow, MouseButton::Left);
    for (int i = 0; i < 40; ++i)
        compat::testing::MoveMouse(fWindow, 0, 10);
    ASSERT_TRUE(Pass());
    // The press splits the movement in two: 10 steps of 10 bring x from 250 to 350 before it, and
    // 40 steps of 10 bring y from 150 to 550 after it.
    EXPECT_EQ(Take(), "Lm(350,150) Ld1 Lm(350,550) ");
    compat::testing::ReleaseButton(fWindow, MouseButton::Left);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Lu1 ");
}

TEST_F(InputRoadTest, SwappedButtonsAndLocksOnTheWayThrough)
{
    Listener regular(&fTrace, "R"), holder(&fTrace, "K");
    fpMouse->AddListener(&regular, 0.0f);
    // While the lock stands, the holder receives the events although it was never added as a
    // listener.
    fpMouse->Lock(&holder);
    holder.fAction = [this] { fpMouse->Consume(); };
    Click(MouseButton::Right);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Kd2 Ku2 ");
    fpMouse->Unlock(&holder);
    Click(MouseButton::Right);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Rd2 Ru2 ") << "the holder's consume stayed with its own events";

    // The reader takes the swap setting when it is made.
    delete fpInput;
    compat::testing::SwapMouseButtons(true);
    fpInput = new LInputDX9(&fPlatform);
    ASSERT_TRUE(fpInput->Create(nullptr, fWindow, true, true));
    ASSERT_TRUE(Pass());
    // Set back before any click, yet the clicks below still arrive swapped, right as 1 and left as
    // 2, since the reader keeps the setting it was made with.
    compat::testing::SwapMouseButtons(false);
    Click(MouseButton::Right);
    Click(MouseButton::Left);
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Rd1 Ru1 Rd2 Ru2 ");
}

// A button edge comes with the timer's time it was made at: one taken from
// the window before a long frame and read after it keeps its own time.
// Outside the call the application is told no time.
TEST_F(InputRoadTest, AButtonEdgeReadAfterALongFrameComesWithTheTimeItWasMade)
{
    LITimer* timer = LITimer::Get();
    ASSERT_NE(timer, nullptr);
    compat::testing::SetManualTime(1000);
    // Read while the clock stands still, so it equals the time of the press that follows.
    const float pressed = timer->GetTime();
    compat::testing::PressButton(fWindow, MouseButton::Left);
    MSG message;
    // Dispatches without polling: the window takes the press at 1000, but the reader gets it only
    // in the Pass() after the clock has moved to 1400.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    compat::testing::SetManualTime(1400); // the long frame
    compat::testing::ReleaseButton(fWindow, MouseButton::Left);
    ASSERT_TRUE(Pass());
    ASSERT_EQ(fApp.fEdgeTimes.size(), 2u);
    EXPECT_FLOAT_EQ(fApp.fEdgeTimes[0], pressed);
    EXPECT_FLOAT_EQ(fApp.fEdgeTimes[1], timer->GetTime());
    // 1400 - 1000 milliseconds is 0.4 s. With the time of reading, both edges would carry the same
    // time.
    EXPECT_NEAR(fApp.fEdgeTimes[1] - fApp.fEdgeTimes[0], 0.4f, 1e-4f);
    float made = 0.0f;
    EXPECT_FALSE(fApp.GetInputTime(made));
}

TEST_F(InputRoadTest, TwoQuickClicksInPlaceMakeADoubleClick)
{
    Listener listener(&fTrace, "");
    fpMouse->AddListener(&listener, 0.0f);
    fpMouse->SetDoubleClickEnabled(true);
    compat::testing::MoveMouse(fWindow, 100, 100);
    compat::testing::SetManualTime(10000);
    Click(MouseButton::Left);
    ASSERT_TRUE(Pass());
    compat::testing::SetManualTime(10200);
    // A small shift between the clicks, from (100,100) to (103,98), still counts as in place.
    compat::testing::MoveMouse(fWindow, 3, -2);
    Click(MouseButton::Left);
    ASSERT_TRUE(Pass());
    compat::testing::SetManualTime(10500); // 0.3 s after the last press
    Click(MouseButton::Left);
    ASSERT_TRUE(Pass());
    // "21" is the double click of button 1. It stands in place of the second "d1", and the third
    // press is a plain press again.
    EXPECT_EQ(Take(), "m(100,100) d1 u1 m(103,98) 21 u1 d1 u1 ");
}

TEST_F(InputRoadTest, KeysOfOnePollReachTheFocusThenTheListenersInTheOrderMade)
{
    Listener first(&fTrace, "1"), second(&fTrace, "2"), focus(&fTrace, "F");
    fpKeyboard->AddListener(&second, 2.0f);
    fpKeyboard->AddListener(&first, 1.0f);
    // The focus is also an ordinary listener with the last priority. It is still told first, and
    // only once per key.
    fpKeyboard->AddListener(&focus, 3.0f);
    fpKeyboard->GetFocus(&focus);
    compat::testing::KeyDown(fWindow, "S"); // 31
    compat::testing::KeyDown(fWindow, "A"); // 30
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Fk+31 1k+31 2k+31 Fk+30 1k+30 2k+30 ");

    // The focus has had the key before this listener consumes it, so only "2" goes without.
    first.fAction = [this] { fpKeyboard->Consume(); };
    compat::testing::KeyUp(fWindow, "A");
    compat::testing::KeyUp(fWindow, "S");
    ASSERT_TRUE(Pass());
    EXPECT_EQ(Take(), "Fk-30 1k-30 Fk-31 1k-31 ");
    // Consuming stops the delivery, not the bookkeeping: the key counts as up.
    EXPECT_FALSE(fpKeyboard->IsKeyDown(30));
}

} // namespace VEXA_FILE_NAMESPACE
