/*
 * Brings up the window, the graphics object and the input devices in that order, then runs the
 * frame loop that drives the application. One LPlatformParams passes through the steps of Init:
 * InitWindow stores a newly made handle in it, and graphics and input receive it from there. Run
 * needs the window and graphics objects that Init makes. Activation reaches the application
 * through Activate and Deactivate, while Quit only sets a flag that the loop tests between passes.
 */
#include "stdlib/LPlatformPCDX9.h"

#include "Input/LInputDX9.h"
#include "Input/LMouseDX9.h"
#include "Render/LGraphicsDX9.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LApp.h"
#include "stdlib/LLog.h"
#include "stdlib/LPlatformWindow.h"

LPlatformPCDX9::LPlatformPCDX9()
    : fBitsPerPixel(0), fpGraphics(nullptr), fpInput(nullptr), fpWindow(nullptr), fQuit(0),
      fpExtraCallback(nullptr)
{
}

LPlatformPCDX9::~LPlatformPCDX9()
{
    // The application hears OnQuit while graphics, input and window still exist.
    if (fpApp != nullptr)
        fpApp->OnQuit();
    delete fpGraphics;
    fpGraphics = nullptr;
    delete fpInput;
    fpInput = nullptr;
    delete fpWindow;
    fpWindow = nullptr;
}

LString LPlatformPCDX9::ToString() const
{
    return FormatDump("LPlatformPCDX9", this);
}

bool LPlatformPCDX9::Initialize(void* apArgument)
{
    (void)apArgument;
    if (fpApp != nullptr)
        fpApp->Initialize();
    return true;
}

bool LPlatformPCDX9::Init(LPlatformParams& aParams)
{
    // Two sets of parts would fight over the one graphics instance and
    // window class; the program initialises once.
    if (fpWindow != nullptr || fpGraphics != nullptr) {
        LERROR(u"Init failure. Already initialized.");
        return false;
    }
    // InitWindow builds the window from these copies, so they are set before it runs.
    fName = aParams.name;
    fWidth = aParams.width;
    fHeight = aParams.height;
    fWindowed = aParams.windowed;
    fBitsPerPixel = aParams.bitsPerPixel;
    // Read before InitWindow, which fills in aParams.window for a window of its own. Tested
    // afterwards, the handle would be set in both cases and input would never be made.
    bool windowSupplied = aParams.window != nullptr;
    if (!InitWindow(aParams, windowSupplied))
        return false;
    if (!InitGraphics(aParams))
        return false;
    if (!windowSupplied) {
        fpInput = LNEW LInputDX9(this);
        // An input object whose devices failed reads nothing; the game runs on.
        if (fpInput != nullptr)
            fpInput->Create(aParams.instance, aParams.window, true, true);
    }
    fpWindow->Show(aParams.showCommand);
    return true;
}

bool LPlatformPCDX9::InitWindow(LPlatformParams& aParams, bool aWindowSupplied)
{
    fpWindow = LNEW LPlatformWindow(aParams.instance, fName, fWidth, fHeight);
    if (fpWindow == nullptr) {
        LERROR(u" Could not allocate fpWindow.");
        return false;
    }
    // An adopted window goes through this step too, so a failed registration fails Init either
    // way. Create looks the class up by the same name and therefore has to come later.
    if (fpWindow->Register(aParams.instance) == 0) {
        LERROR(u"Could not register window.");
        return false;
    }
    if (aWindowSupplied) {
        fpWindow->SetHandle(aParams.window);
        return true;
    }
    if (!fpWindow->Create(aParams.instance, aParams.showCommand)) {
        LERROR(u"Could not init window.");
        return false;
    }
    aParams.window = fpWindow->GetHandle();
    return true;
}

bool LPlatformPCDX9::InitGraphics(const LPlatformParams& aParams)
{
    fpGraphics = LNEW LGraphicsDX9();
    if (fpGraphics == nullptr) {
        LERROR(u"Could not allocate fpGraphics.");
        return false;
    }
    return fpGraphics->Init(aParams);
}

void LPlatformPCDX9::Quit()
{
    if (fpApp != nullptr)
        fpApp->OnQuit();
    // The current pass is still finished: after a Quit from OnFrame, EndScene and Present run once
    // more before the loop ends.
    fQuit = 1;
}

void LPlatformPCDX9::Activate()
{
    LIPlatform::Activate();
    // ShowCursor moves a counter rather than a switch, so two calls of Activate in a row take two
    // of Deactivate to undo.
    ShowCursor(TRUE);
    if (fpApp != nullptr)
        fpApp->OnActivate();
}

void LPlatformPCDX9::Deactivate()
{
    LIPlatform::Deactivate();
    ShowCursor(FALSE);
    if (fpApp != nullptr)
        fpApp->OnDeactivate();
}

void LPlatformPCDX9::Update()
{
    if (fpApp != nullptr)
        fpApp->OnFrame();
}

void LPlatformPCDX9::Reserved(void* apArgument)
{
    (void)apArgument;
}

bool LPlatformPCDX9::PollInput()
{
    return fpInput != nullptr ? fpInput->Poll() : true;
}

int LPlatformPCDX9::Run()
{
    // Only a successful Init leads here; without its parts there is no loop.
    if (fpWindow == nullptr || fpGraphics == nullptr) {
        LASSERT_FAILURE(u"");
        return 0;
    }
    while (fQuit == 0) {
        // WM_QUIT leaves at once, with no frame drawn. Messages go first so that a focus event
        // they raise is handled before this pass polls the input.
        if (!fpWindow->PumpMessages())
            break;
        // The flag is read on every pass, so an event is never acted on late.
        if (LPlatformWindow::TakeFocusEvent() && fpInput != nullptr && fpInput->GetMouse() != nullptr)
            fpInput->GetMouse()->Unacquire();
        // Update runs inside the scene, so drawing done in OnFrame falls between BeginScene and
        // EndScene. Input is polled just before it, and a failed poll does not stop the frame.
        fpGraphics->BeginScene();
        PollInput();
        Update();
        fpGraphics->EndScene();
        fpGraphics->Present();
    }
    return 0;
}
