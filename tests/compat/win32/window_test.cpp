// Window creation, the window procedure's messages and the message queue fed
// by SDL window events.
#include "testing.h"
#include "win32/message.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// One call of Procedure. The window handle and lParam are not kept, so a record does not tell
// which window was called.
struct Received
{
    UINT fMessage;
    WPARAM fWParam;
};

// Holds what was sent directly, as during creation and DestroyWindow, as well as what was
// dispatched from the queue.
std::vector<Received> gReceived;
// Procedure's answer to WM_NCCREATE. Zero refuses the window, and creation then returns null.
LRESULT gNcCreateAnswer = 1;

// Records each message before answering it, so a refused creation leaves its WM_NCCREATE in
// gReceived too.
LRESULT Procedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    gReceived.push_back(Received{aMessage, aWParam});
    switch (aMessage)
    {
    case WM_NCCREATE:
        return gNcCreateAnswer;
    case WM_DESTROY:
        // Queues WM_QUIT with exit code 0, which makes a running Pump return false.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
    }
}

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both variables are global, so records or a refusal left by one test would otherwise
        // reach the next.
        gReceived.clear();
        gNcCreateAnswer = 1;
    }
    // A window left open would take the next test's close requests and
    // signals; its class would refuse that test's registration.
    void TearDown() override { compat::testing::EndWindows(); }
    // Returns 0 when the class is refused. Every class shares Procedure, so all windows record
    // into gReceived.
    static ATOM Register(const char* apName)
    {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        windowClass.lpszClassName = apName;
        return RegisterClassExA(&windowClass);
    }
    static HWND Create(const char* apName)
    {
        return CreateWindowExA(0, apName, apName, WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr, nullptr,
            nullptr);
    }
    // A created window whose system events (a display's own focus events)
    // have been taken, so that only the test's events follow.
    static HWND CreateSettled(const char* apName)
    {
        HWND window = Create(apName);
        // The display reports focus on its own time. Without the wait, such an event could arrive
        // after Pump and be counted among the test's messages. Clearing comes last because Pump's
        // dispatching adds records of its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Pump();
        gReceived.clear();
        return window;
    }
    // Pumps the queue as the platform does: false when WM_QUIT was taken.
    static bool Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            // PM_REMOVE has already taken WM_QUIT, so it ends one Pump only and the next can
            // return true. Messages behind it stay queued.
            if (message.message == WM_QUIT)
                return false;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return true;
    }
};

TEST_F(WindowTest, CreationSendsCreateAndActivateBeforeReturning)
{
    ASSERT_NE(Register("Creation"), 0);
    EXPECT_EQ(Register("Creation"), 0) << "the name is taken";
    HWND window = Create("Creation");
    ASSERT_NE(window, nullptr);
    // There has been no Pump yet: these three were sent straight to Procedure from within the
    // creation call.
    ASSERT_EQ(gReceived.size(), 3u);
    EXPECT_EQ(gReceived[0].fMessage, WM_NCCREATE);
    EXPECT_EQ(gReceived[1].fMessage, WM_CREATE);
    EXPECT_EQ(gReceived[2].fMessage, WM_ACTIVATE);
    // Only the low word holds the activation state; the high word is the minimised flag.
    EXPECT_EQ(LOWORD(gReceived[2].fWParam), WA_ACTIVE);

    EXPECT_TRUE(RegisterHotKey(window, 100, MOD_ALT, VK_TAB));
    keybd_event(VK_RETURN, 0, 0, 0);
    ShowWindow(window, SW_SHOWNORMAL);
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_TRUE(UnregisterHotKey(window, 100));

    EXPECT_EQ(Create("NoSuchClass"), nullptr);
    // The class is still registered, so the null window below can only come from Procedure's
    // answer.
    gNcCreateAnswer = 0;
    EXPECT_EQ(Create("Creation"), nullptr) << "WM_NCCREATE refused";
}

TEST_F(WindowTest, FocusChangesBecomeActivateMessages)
{
    Register("Focus");
    HWND window = CreateSettled("Focus");

    compat::testing::GiveFocus(window); // already active: nothing
    EXPECT_TRUE(Pump());
    EXPECT_TRUE(gReceived.empty());

    // Three changes with no Pump between them must arrive as three messages in the same order,
    // with none merged or dropped.
    compat::testing::TakeFocus(window);
    compat::testing::GiveFocus(window);
    compat::testing::Minimize(window);
    EXPECT_TRUE(Pump());
    ASSERT_EQ(gReceived.size(), 3u);
    // Comparing the whole wParam also requires a high word of zero, that is, not minimised. The
    // third message has that flag set, so its two words are checked apart.
    EXPECT_EQ(gReceived[0].fWParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(gReceived[1].fWParam, WPARAM(WA_ACTIVE));
    EXPECT_EQ(LOWORD(gReceived[2].fWParam), WA_INACTIVE);
    EXPECT_NE(HIWORD(gReceived[2].fWParam), 0) << "minimised";
    for (const Received& received : gReceived)
        EXPECT_EQ(received.fMessage, WM_ACTIVATE);
}

TEST_F(WindowTest, CloseBecomesDestroyAndThenQuit)
{
    Register("Close");
    HWND window = CreateSettled("Close");
    compat::testing::RequestClose(window);
    EXPECT_FALSE(Pump());
    // WM_DESTROY is the only message: no WM_CLOSE reaches Procedure first. Its handler posts the
    // WM_QUIT that made Pump return false.
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].fMessage, WM_DESTROY);
    EXPECT_TRUE(Pump()) << "WM_QUIT was taken";
}

// SDL turns these signals into its quit event; the window is closed as by
// its close button, and the loop ends at the next pump. A close and a signal
// together close it once.
TEST_F(WindowTest, TerminateAndInterruptSignalsCloseTheWindow)
{
    Register("Signal");
    HWND window = CreateSettled("Signal");
    struct Case
    {
        int fSignal;
        bool fAlsoClosed;
    };
    // All three rounds use the same window, so a close must leave it able to answer the next one.
    for (Case c : {Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGTERM, true}})
    {
        SCOPED_TRACE(c.fSignal);
        gReceived.clear();
        if (c.fAlsoClosed)
            compat::testing::RequestClose(window);
        // raise returns only after the signal's handler has run, so the request is already made
        // when Pump starts. With no handler installed, the default action would end the test
        // process.
        std::raise(c.fSignal);
        EXPECT_FALSE(Pump());
        ASSERT_EQ(gReceived.size(), 1u);
        EXPECT_EQ(gReceived[0].fMessage, WM_DESTROY);
        EXPECT_TRUE(Pump()) << "WM_QUIT was taken";
        // The second Pump would have dispatched a WM_DESTROY left over from the signal, so a count
        // still at 1 shows that close and signal were merged.
        EXPECT_EQ(gReceived.size(), 1u);
    }
}

TEST_F(WindowTest, QuitInTheMiddleOfTheQueueLeavesTheRestQueued)
{
    Register("Middle");
    HWND window = CreateSettled("Middle");
    // WM_QUIT keeps its place in this queue, whereas Windows holds it back until no other posted
    // message is left.
    PostQuitMessage(3);
    compat::testing::TakeFocus(window);
    MSG message;
    // The focus event enters the queue behind WM_QUIT.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_FALSE(Pump());
    // Pump stopped at WM_QUIT, so the WM_ACTIVATE behind it was not dispatched.
    EXPECT_TRUE(gReceived.empty());
    ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_ACTIVATE);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, EmptyClassNamesAreRefused)
{
    EXPECT_EQ(Register(""), 0);
    EXPECT_EQ(CreateWindowExA(0, "", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr, nullptr,
                  nullptr, nullptr),
        nullptr);
    // The refusal comes before any message is sent to Procedure.
    EXPECT_TRUE(gReceived.empty());
}

TEST_F(WindowTest, DefaultSizePaintingAndDestruction)
{
    Register("Default");
    // With CW_USEDEFAULT as position and width, the window must get the 640 x 480 area checked
    // below.
    HWND window = CreateWindowExA(0, "Default", "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PAINTSTRUCT paint;
    ASSERT_NE(BeginPaint(window, &paint), nullptr);
    EXPECT_EQ(paint.rcPaint.right - paint.rcPaint.left, 640);
    EXPECT_EQ(paint.rcPaint.bottom - paint.rcPaint.top, 480);
    EXPECT_TRUE(EndPaint(window, &paint));

    // A message still queued for the window goes with it; WM_QUIT stays.
    compat::testing::TakeFocus(window);
    MSG message;
    // PM_NOREMOVE leaves the WM_ACTIVATE in the queue, so there is something for DestroyWindow to
    // discard.
    ASSERT_TRUE(PeekMessageW(&message, window, WM_ACTIVATE, WM_ACTIVATE, PM_NOREMOVE));
    gReceived.clear();
    EXPECT_TRUE(DestroyWindow(window));
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].fMessage, WM_DESTROY);
    // GetMessageA returns 0 for WM_QUIT alone. Getting it first shows that the WM_ACTIVATE is
    // gone, and its wParam is the 0 Procedure posted.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));

    // The handle is stale now, and each call must refuse it rather than act on a destroyed window.
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_FALSE(UpdateWindow(window));
    EXPECT_EQ(BeginPaint(window, &paint), nullptr);
}

TEST_F(WindowTest, GetMessageWaitsForTheNextMessage)
{
    Register("Wait");
    HWND window = CreateSettled("Wait");
    compat::testing::TakeFocus(window);
    MSG message;
    // An ordinary message gives 1. It is only fetched here; Procedure sees it at the
    // DispatchMessageA below.
    ASSERT_EQ(GetMessageA(&message, nullptr, 0, 0), 1);
    EXPECT_EQ(message.message, WM_ACTIVATE);
    DispatchMessageA(&message);
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].fWParam, WPARAM(WA_INACTIVE));

    // The exit code travels in the wParam of WM_QUIT.
    PostQuitMessage(4);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.wParam, 4u);
}

TEST_F(WindowTest, DefaultHandlingLetsCreationGoOn)
{
    // A procedure that passes WM_NCCREATE on must get a nonzero answer back, or its window would
    // be refused. The null handle shows that these answers need no window.
    EXPECT_EQ(DefWindowProcA(nullptr, WM_NCCREATE, 0, 0), TRUE);
    EXPECT_EQ(DefWindowProcW(nullptr, WM_NCCREATE, 0, 0), TRUE);
    EXPECT_EQ(DefWindowProcA(nullptr, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(DefWindowProcA(nullptr, WM_COMMAND, 105, 0), 0);
}

TEST_F(WindowTest, CursorDisplayCount)
{
    // ShowCursor returns the count after the change. From 0 it goes to -1, 0, 1 and back to 0,
    // where it began.
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
}

} // namespace VEXA_FILE_NAMESPACE
