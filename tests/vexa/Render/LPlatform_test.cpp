// The platform interface, the window and its procedure, and the graphics
// device: start-up with the program's parameters, format choice, the focus
// flag and the scene bracket.
#include "GraphicsFixture.h"

#include "Input/LInputDX9.h"
#include "Render/LGraphicsDX9.h"
#include "stdlib/LPlatformWindow.h"
#include "testing.h"
#include "win32/message.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::Contains;
using ::testing::MatchesRegex;

int CountLines(const std::vector<std::string>& aLines, const std::string& aLine)
{
    return int(std::count(aLines.begin(), aLines.end(), aLine));
}

using PlatformTest = GraphicsTest;

TEST_F(PlatformTest, ProgramParametersMakeWindowDeviceAndBackBuffer)
{
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(CountLines(lines, "BackBufferFormat = D3DFMT_X8R8G8B8"), 1);
    EXPECT_EQ(CountLines(lines, "AutoDepthStencilFormat = D3DFMT_D24S8"), 1);
    EXPECT_NE(fParams.window, nullptr);
    EXPECT_EQ(fpPlatform->GetWindow()->GetHandle(), fParams.window);
    // A window of its own comes with the keyboard and mouse readers.
    ASSERT_NE(fpPlatform->GetInput(), nullptr);
    EXPECT_NE(fpPlatform->GetInput()->GetKeyboard(), nullptr);
    EXPECT_NE(fpPlatform->GetInput()->GetMouse(), nullptr);
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    ASSERT_EQ(graphics, fpPlatform->GetGraphics());
    ASSERT_NE(graphics->GetDevice(), nullptr);
    ASSERT_NE(graphics->GetBackBuffer(), nullptr);
    EXPECT_EQ(graphics->GetWidth(), 800);
    EXPECT_EQ(graphics->GetHeight(), 600);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(graphics->GetBackBuffer()->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Width, 800u);
    // The window's first activation reached the platform while it was made.
    EXPECT_TRUE(fpPlatform->IsActive());
    EXPECT_EQ(LIPlatform::Get(), fpPlatform);
}

TEST_F(PlatformTest, BackBufferFormatFollowsDepthAndExactSize)
{
    struct Case
    {
        int bits, width, height;
        D3DFORMAT format;
        const char* line; // null: the assertion line instead
    };
    const Case cases[] = {
        {32, 800, 600, D3DFMT_X8R8G8B8, "BackBufferFormat = D3DFMT_X8R8G8B8"},
        {24, 640, 480, D3DFMT_X8R8G8B8, "BackBufferFormat = D3DFMT_X8R8G8B8"},
        {16, 1024, 768, D3DFMT_R5G6B5, "BackBufferFormat = D3DFMT_R5G6B5"},
        {8, 800, 600, D3DFMT_UNKNOWN, nullptr},
        {32, 801, 600, D3DFMT_UNKNOWN, nullptr},
    };
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    for (const Case& c : cases) {
        testlog::Clear();
        LPlatformParams params = ProgramParams();
        params.bitsPerPixel = c.bits;
        params.width = c.width;
        params.height = c.height;
        D3DPRESENT_PARAMETERS chosen = graphics->ChoosePresentParameters(params);
        EXPECT_EQ(chosen.BackBufferFormat, c.format) << c.bits << " " << c.width;
        EXPECT_EQ(chosen.BackBufferWidth, UINT(c.width));
        EXPECT_EQ(chosen.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
        EXPECT_EQ(chosen.Windowed, FALSE);
        std::vector<std::string> lines = LogLines();
        if (c.line != nullptr) {
            EXPECT_EQ(lines.front(), c.line);
            EXPECT_EQ(lines.back(), "AutoDepthStencilFormat = D3DFMT_D24S8");
            EXPECT_EQ(chosen.EnableAutoDepthStencil, TRUE);
        } else {
            EXPECT_THAT(lines.front(), MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
                "vexa/Render/LGraphicsDX9.cpp", "Failed to enumerate valid display mode")));
            // No display format: no depth-stencil format matches it either.
            EXPECT_EQ(lines.back(), "AutoDepthStencilFormat = None");
            EXPECT_EQ(chosen.EnableAutoDepthStencil, FALSE);
        }
    }

    // Caller-supplied present parameters are copied whole, without a word.
    testlog::Clear();
    D3DPRESENT_PARAMETERS own{};
    own.BackBufferWidth = 123;
    own.BackBufferFormat = D3DFMT_R5G6B5;
    LPlatformParams params = ProgramParams();
    params.presentParameters = &own;
    D3DPRESENT_PARAMETERS chosen = graphics->ChoosePresentParameters(params);
    EXPECT_EQ(chosen.BackBufferWidth, 123u);
    EXPECT_EQ(chosen.BackBufferFormat, D3DFMT_R5G6B5);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(PlatformTest, BeginSceneFailureIsLoggedOncePerRun)
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    testlog::Clear();
    graphics->BeginScene();
    // A scene already begun: every further BeginScene fails.
    for (int i = 0; i < 5; ++i)
        graphics->BeginScene();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"BeginScene failed"});
    EXPECT_EQ(graphics->EndScene(), D3D_OK);
    EXPECT_TRUE(graphics->Present());
    // A success ends the run: the next failure is logged again.
    graphics->BeginScene();
    graphics->BeginScene();
    graphics->BeginScene();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"BeginScene failed", "BeginScene failed"}));
}

TEST_F(PlatformTest, GraphicsInstanceLivesWithTheObject)
{
    LGraphicsDX9* graphics = LGraphicsDX9::Get();
    ASSERT_NE(graphics, nullptr);
    delete fpPlatform;
    fpPlatform = nullptr;
    EXPECT_EQ(LGraphicsDX9::Get(), nullptr);
    // Without the platform's device, Present reports and fails.
    LGraphicsDX9 bare;
    EXPECT_EQ(LGraphicsDX9::Get(), &bare);
    testlog::Clear();
    EXPECT_FALSE(bare.Present());
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ",
        "vexa/Render/LGraphicsDX9.cpp", ""))));
}

TEST_F(PlatformTest, WindowProcedureAnswers)
{
    HWND window = fParams.window;
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LRESULT result;
    };
    // The system keys are swallowed; Tab answers 0 without default processing.
    const Case cases[] = {
        {WM_CREATE, 0, 0},
        {WM_GETMINMAXINFO, 0, 0},
        {WM_NCCREATE, 0, 1},
        {WM_HOTKEY, 100, 1},
        {WM_KEYDOWN, VK_LWIN, 1},
        {WM_KEYDOWN, VK_RWIN, 1},
        {WM_KEYDOWN, VK_LMENU, 1},
        {WM_KEYDOWN, VK_RMENU, 1},
        {WM_KEYDOWN, VK_TAB, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LPlatformWindow::WindowProc(window, c.message, c.wParam, 0), c.result) << c.message;
}

TEST_F(PlatformTest, FocusEventsAndActivation)
{
    HWND window = fParams.window;
    LPlatformWindow::TakeFocusEvent();
    EXPECT_FALSE(LPlatformWindow::TakeFocusEvent());

    // Deactivation while minimised (high word set) still deactivates.
    LPlatformWindow::WindowProc(window, WM_ACTIVATE, WPARAM(1u << 16 | WA_INACTIVE), 0);
    EXPECT_FALSE(fpPlatform->IsActive());
    EXPECT_TRUE(LPlatformWindow::TakeFocusEvent());
    EXPECT_FALSE(LPlatformWindow::TakeFocusEvent());

    // Menu and size-or-move loops raise the flag without the platform.
    for (UINT message : {WM_ENTERMENULOOP, WM_ENTERSIZEMOVE}) {
        LPlatformWindow::WindowProc(window, message, 0, 0);
        EXPECT_FALSE(fpPlatform->IsActive());
        EXPECT_TRUE(LPlatformWindow::TakeFocusEvent()) << message;
    }

    LPlatformWindow::WindowProc(window, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(fpPlatform->IsActive());
    EXPECT_TRUE(LPlatformWindow::TakeFocusEvent());
}

TEST_F(PlatformTest, ClosingTheWindowEndsThePump)
{
    LPlatformWindow* window = fpPlatform->GetWindow();
    EXPECT_TRUE(window->PumpMessages());
    compat::testing::RequestClose(window->GetHandle());
    EXPECT_FALSE(window->PumpMessages());
}

TEST_F(PlatformTest, QuitInTheMiddleLeavesTheRestQueued)
{
    LPlatformWindow* window = fpPlatform->GetWindow();
    EXPECT_TRUE(window->PumpMessages());
    PostQuitMessage(0);
    compat::testing::TakeFocus(window->GetHandle());
    EXPECT_FALSE(window->PumpMessages());
    EXPECT_TRUE(fpPlatform->IsActive());
    // The deactivation behind WM_QUIT comes with the next pump.
    EXPECT_TRUE(window->PumpMessages());
    EXPECT_FALSE(fpPlatform->IsActive());
}

TEST_F(PlatformTest, CreateFailureAndAdoptedWindow)
{
    // A class name never registered: creation fails with the system's code.
    LPlatformWindow stranger(nullptr, LString(u"NoSuchClass"), 800, 600);
    testlog::Clear();
    EXPECT_FALSE(stranger.Create(nullptr, 1));
    EXPECT_EQ(stranger.GetHandle(), nullptr);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_THAT(LogLines().front(), MatchesRegex("CreateWindow failed: [0-9]+"));

    LPlatformWindow adopted(nullptr, LString(u"Other"), 800, 600);
    adopted.SetHandle(fParams.window);
    EXPECT_EQ(adopted.GetHandle(), fParams.window);
}

class PlatformAccessorTest : public GraphicsTest
{
protected:
    void SetUp() override { SetUpGraphics(false); }
};

TEST_F(PlatformAccessorTest, PlatformIsMadeOnceAndAgainAfterDeletion)
{
    LIPlatform* first = LIPlatform::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LIPlatform::Get(), first);
    EXPECT_TRUE(first->IsActive());
    first->Deactivate();
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(first->GetApp(), nullptr);
    delete first;
    // No destroyed flag: a new platform is made.
    LIPlatform* second = LIPlatform::Get();
    EXPECT_NE(second, nullptr);
    delete second;
    // Without a graphics device nothing reaches the device.
    EXPECT_EQ(LGraphicsDX9::Get(), nullptr);
}

class PlatformWithoutCreatorTest : public ServiceTest {};

TEST_F(PlatformWithoutCreatorTest, CreationFailureIsReportedEachTime)
{
    const std::string failure =
        testlog::LinePattern("ERROR: ", "vexa/stdlib/LIPlatform.cpp", "LIPlatform creation failure.");
    EXPECT_EQ(LIPlatform::Get(), nullptr);
    EXPECT_THAT(LogLines().back(), MatchesRegex(failure));
    // Nothing is cached: the next call tries, and reports, again.
    testlog::Clear();
    EXPECT_EQ(LIPlatform::Get(), nullptr);
    EXPECT_THAT(LogLines(), Contains(MatchesRegex(failure)));
}

} // namespace VEXA_FILE_NAMESPACE
