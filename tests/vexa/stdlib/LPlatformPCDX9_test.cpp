// The PC platform made by its creator with the program's start parameters:
// the main loop's order of steps and its two ways out, the mouse released
// after a focus change, start-up and shut-down. The stand-in traces the
// platform calls it serves into the same list the application writes to, so
// every expectation below is an order of real calls.
#include "stdlib/LPlatformPCDX9.h"

#include "GraphicsFixture.h"
#include "Input/LInputDX9.h"
#include "LVector2.h"
#include "Render/LGraphicsDX9.h"
#include "ServiceTest.h"
#include "TestText.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "stdlib/LApp.h"
#include "stdlib/LPlatformPCDX9Creator.h"
#include "stdlib/LPlatformWindow.h"

#include "testing.h"
#include "win32/message.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using Trace = std::vector<std::string>;

// Consecutive repeats folded into one entry: a pump peeks until the queue is
// empty, and a device is unacquired by its reader and again by itself.
Trace Folded(const Trace& aTrace)
{
    Trace folded;
    for (const std::string& entry : aTrace)
        if (folded.empty() || folded.back() != entry)
            folded.push_back(entry);
    return folded;
}

int sDestructions = 0;

// Writes every call into the shared trace; each frame runs the test's script.
struct ScriptedApp : LApp
{
    explicit ScriptedApp(Trace* apTrace) : fpTrace(apTrace) {}
    ~ScriptedApp() override
    {
        ++sDestructions;
        fpTrace->push_back("~App");
    }
    void OnButtonDown(const char16_t*, int aButton) override { Note("OnButtonDown " + std::to_string(aButton)); }
    void OnAxisMove(const char16_t* apDevice, LVector2& aValue) override
    {
        Note(std::u16string(apDevice) == u"mouse"
                ? "OnAxisMove mouse " + std::to_string(int(aValue.x)) + "," + std::to_string(int(aValue.y))
                : "OnAxisMove wheel");
    }
    void OnQuit() override
    {
        ++fQuits;
        Note("OnQuit");
    }
    void Initialize() override { Note("Initialize"); }
    void OnKeyDown(int aKey) override { Note("OnKeyDown " + std::to_string(aKey)); }
    void OnFrame() override
    {
        Note("OnFrame");
        ++fFrames;
        if (fScript)
            fScript(fFrames);
        // A loop that fails to end must not hang the test.
        if (fFrames == 50)
            LIPlatform::Get()->Quit();
    }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void Note(const std::string& aCall) { fpTrace->push_back(aCall); }

    Trace* fpTrace;
    std::function<void(int aFrame)> fScript;
    int fFrames = 0;
    int fQuits = 0;
};


LRESULT CallerProcedure(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    return aMessage == WM_NCCREATE ? 1 : DefWindowProcW(apWindow, aMessage, aWParam, aLParam);
}

ATOM RegisterCallerClass(const char* apName)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = CallerProcedure;
    windowClass.lpszClassName = apName;
    return RegisterClassExA(&windowClass);
}

class PlatformPCDX9Test : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        sDestructions = 0;
        LRegistry::Get()->AddCreator(LNEW LPlatformPCDX9Creator());
        fParams = ProgramParams();
        fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
        ASSERT_NE(fpPlatform, nullptr);
    }
    void TearDown() override
    {
        compat::testing::TraceCalls(nullptr);
        delete fpPlatform;
        ServiceTest::TearDown();
    }

    // Init with the program's parameters, and an application that writes
    // into fTrace, as the program entry hands it over.
    void Start()
    {
        ASSERT_TRUE(fpPlatform->Init(fParams));
        fpApp = new ScriptedApp(&fTrace);
        fpPlatform->SetApp(fpApp);
        compat::testing::TraceCalls(&fTrace);
        testlog::Clear();
    }
    HWND Window() const { return fParams.window; }

    LPlatformParams fParams;
    LPlatformPCDX9* fpPlatform = nullptr;
    ScriptedApp* fpApp = nullptr;
    Trace fTrace;
};

TEST_F(PlatformPCDX9Test, APassPumpsBeginsReadsInputRunsTheFrameEndsAndPresents)
{
    Start();
    fpApp->fScript = [&](int aFrame) {
        if (aFrame == 1) {
            // The first pass acquired the devices; watch the second from here.
            fTrace.clear();
            compat::testing::KeyDown(Window(), "A");
            compat::testing::MoveMouse(Window(), 5, 7);
        } else if (aFrame == 2) {
            fpPlatform->Quit();
        }
    };
    EXPECT_EQ(fpPlatform->Run(), 0);
    // Quit in the frame: that pass still ends and presents, and the loop
    // leaves at the start of the next pass without pumping again.
    EXPECT_EQ(Folded(fTrace),
        (Trace{"EndScene", "Present", "PeekMessageW", "BeginScene", "GetDeviceData keyboard",
            "GetDeviceState keyboard", "OnKeyDown 30",
            "GetDeviceData mouse", "OnAxisMove mouse 5,7", "OnFrame", "OnQuit", "EndScene", "Present"}));
    EXPECT_EQ(fpApp->fFrames, 2);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlatformPCDX9Test, ClosingTheWindowEndsTheLoopBeforeThatPassesInput)
{
    Start();
    fpApp->fScript = [&](int aFrame) {
        if (aFrame != 1)
            return;
        fTrace.clear();
        compat::testing::KeyDown(Window(), "A");
        compat::testing::RequestClose(Window());
    };
    EXPECT_EQ(fpPlatform->Run(), 0);
    // WM_DESTROY posts WM_QUIT, which the same pump meets: no scene, no
    // input, no frame follow, and the application was not told to quit.
    EXPECT_EQ(Folded(fTrace), (Trace{"EndScene", "Present", "PeekMessageW"}));
    EXPECT_EQ(fpApp->fFrames, 1);
    EXPECT_EQ(fpApp->fQuits, 0);
}

TEST_F(PlatformPCDX9Test, AFocusChangeReleasesTheMouseAndTheNextReadTakesItAgain)
{
    Start();
    fpApp->fScript = [&](int aFrame) {
        if (aFrame == 1) {
            fTrace.clear();
            compat::testing::MoveMouse(Window(), 3, 3);
            compat::testing::TakeFocus(Window());
            compat::testing::GiveFocus(Window());
        } else if (aFrame == 2) {
            compat::testing::MoveMouse(Window(), 4, 4);
        } else {
            fpPlatform->Quit();
        }
    };
    fpPlatform->Run();
    Trace trace = Folded(fTrace);
    // The pump brings the deactivation and the activation; the mouse is
    // released after the pump and before the scene begins; its read finds
    // it released, takes it again and reads on.
    auto at = [&](const std::string& aEntry) {
        return int(std::find(trace.begin(), trace.end(), aEntry) - trace.begin());
    };
    int beginScene = at("BeginScene");
    ASSERT_LT(beginScene, int(trace.size()));
    EXPECT_LT(at("OnDeactivate"), at("OnActivate"));
    EXPECT_LT(at("OnActivate"), beginScene);
    EXPECT_EQ(trace[beginScene - 2], "PeekMessageW");
    EXPECT_EQ(trace[beginScene - 1], "Unacquire mouse");
    Trace input(trace.begin() + beginScene + 1, trace.begin() + at("OnFrame"));
    EXPECT_EQ(input, (Trace{"GetDeviceData keyboard", "Acquire keyboard", "GetDeviceData keyboard",
                         "GetDeviceState keyboard", "GetDeviceData mouse", "Acquire mouse", "GetDeviceData mouse"}));
    // Motion from before the change went with the release; the next moves
    // arrive from the acquired device.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnAxisMove mouse 3,3"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "OnAxisMove mouse 4,4"), 1);
    EXPECT_TRUE(fpPlatform->IsActive());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlatformPCDX9Test, DestructionQuitsThenDeletesDeviceInputWindowAndTheApplicationOnce)
{
    Start();
    fpApp->fScript = [&](int) { fpPlatform->Quit(); };
    fpPlatform->Run();
    EXPECT_EQ(fpApp->fQuits, 1);
    fTrace.clear();
    delete fpPlatform;
    fpPlatform = nullptr;
    // Quit told the application once, the destructor tells it once more.
    EXPECT_EQ(Folded(fTrace),
        (Trace{"OnQuit", "Release device", "Unacquire keyboard", "Unacquire mouse", "UnregisterHotKey", "~App"}));
    EXPECT_EQ(sDestructions, 1);
    EXPECT_EQ(LGraphicsDX9::Get(), nullptr);
    // The cached platform is gone: the next request makes a new one.
    fpPlatform = dynamic_cast<LPlatformPCDX9*>(LIPlatform::Get());
    ASSERT_NE(fpPlatform, nullptr);
    EXPECT_EQ(fpPlatform->GetApp(), nullptr);
}

TEST_F(PlatformPCDX9Test, ApplicationCallsWaitForTheApplication)
{
    // Before SetApp: start-up, activation and frames only touch the platform
    // and the system cursor's display count.
    EXPECT_TRUE(fpPlatform->Initialize(nullptr));
    fpPlatform->Deactivate();
    EXPECT_FALSE(fpPlatform->IsActive());
    EXPECT_EQ(ShowCursor(TRUE), 0) << "hidden once";
    ShowCursor(FALSE);
    fpPlatform->Activate();
    EXPECT_TRUE(fpPlatform->IsActive());
    EXPECT_EQ(ShowCursor(TRUE), 1) << "shown again";
    ShowCursor(FALSE);
    fpPlatform->Update();
    EXPECT_TRUE(fpPlatform->PollInput()) << "no input before Init";

    Start();
    EXPECT_TRUE(fpPlatform->Initialize(nullptr));
    fpPlatform->Deactivate();
    fpPlatform->Activate();
    fpPlatform->Update();
    fpPlatform->Reserved(nullptr);
    EXPECT_EQ(fTrace, (Trace{"Initialize", "OnDeactivate", "OnActivate", "OnFrame"}));
    EXPECT_THAT(Narrow(fpPlatform->ToString()), MatchesRegex("\\[LPlatformPCDX9 <[0-9a-f]+>\\]"));
    LPlatformPCDX9Creator creator;
    EXPECT_THAT(Narrow(creator.ToString()), MatchesRegex("\\[LPlatformPCDX9Creator <[0-9a-f]+>\\]"));
}

TEST_F(PlatformPCDX9Test, ASuppliedWindowIsAdoptedAndHasNoInput)
{
    ASSERT_NE(RegisterCallerClass("Caller"), 0);
    HWND own = CreateWindowExA(0, "Caller", "Caller", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
        nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    fParams.window = own;
    Start();
    EXPECT_EQ(fpPlatform->GetWindow()->GetHandle(), own);
    EXPECT_EQ(fParams.window, own);
    EXPECT_EQ(fpPlatform->GetInput(), nullptr);
    ASSERT_NE(LGraphicsDX9::Get(), nullptr);
    EXPECT_NE(LGraphicsDX9::Get()->GetDevice(), nullptr);
    EXPECT_TRUE(fpPlatform->PollInput());
    // The class was registered all the same: a second registration fails.
    EXPECT_EQ(RegisterCallerClass("Test"), 0);

    fpApp->fScript = [&](int aFrame) {
        if (aFrame == 1) {
            fTrace.clear();
            compat::testing::TakeFocus(own);
            compat::testing::GiveFocus(own);
        } else {
            fpPlatform->Quit();
        }
    };
    fpPlatform->Run();
    // Nothing is read and nothing is released by the loop.
    for (const std::string& entry : fTrace)
        EXPECT_EQ(entry.find("mouse"), std::string::npos) << entry;
}

TEST_F(PlatformPCDX9Test, InitFailuresAreReportedAndWhatWasMadeIsDeleted)
{
    // The class name is taken: no window, no device.
    ASSERT_NE(RegisterCallerClass("Test"), 0);
    EXPECT_FALSE(fpPlatform->Init(fParams));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ",
                                "vexa/stdlib/LPlatformPCDX9.cpp", "Could not register window."))));
    EXPECT_NE(fpPlatform->GetWindow(), nullptr);
    EXPECT_EQ(fpPlatform->GetGraphics(), nullptr);
    EXPECT_EQ(fpPlatform->GetInput(), nullptr);
    EXPECT_EQ(fParams.window, nullptr);

    // A second Init is refused rather than making a second set of parts.
    testlog::Clear();
    EXPECT_FALSE(fpPlatform->Init(fParams));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ",
                                "vexa/stdlib/LPlatformPCDX9.cpp", "Init failure. Already initialized."))));

    // The half-made platform is deleted by the fixture with what it has.
}

TEST_F(PlatformPCDX9Test, RunWithoutInitIsRefused)
{
    EXPECT_EQ(fpPlatform->Run(), 0);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
                                "vexa/stdlib/LPlatformPCDX9.cpp", ""))));
}

} // namespace VEXA_FILE_NAMESPACE
