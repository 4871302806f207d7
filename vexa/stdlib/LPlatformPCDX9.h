// LPlatformPCDX9: the PC platform. Init makes the window, the Direct3D 9
// device and the DirectInput keyboard and mouse; Run is the program's one
// main loop, which turns window and input events into calls on the
// application. The platform owns its window, device, input and application
// and deletes them when it is destroyed (see the destructor).
#pragma once

#include "stdlib/LIPlatform.h"

class LGraphicsDX9;
class LInputDX9;
class LPlatformWindow;

class LPlatformPCDX9 : public LIPlatform
{
public:
    // Handed in by the program entry; stored and never called.
    using ExtraCallback = void (*)();

    LPlatformPCDX9();
    // Calls the application's OnQuit, deletes graphics, input and window in
    // that order, then the application (LIPlatform).
    ~LPlatformPCDX9() override;

    // "[LPlatformPCDX9 <address>]"
    LString ToString() const override;
    // Runs the application's start-up when an application is set; always
    // true, so the object manager's creation (before any application) works.
    bool Initialize(void* apArgument) override;

    // Makes window, graphics device and (for a window of its own) input.
    // False, with the reason in the log, when the window or the device
    // cannot be made; what was made stays until the destructor. Input
    // failures do not fail Init. A second Init is refused.
    bool Init(LPlatformParams& aParams) override;
    // Tells the application OnQuit, then ends the loop before its next pass.
    void Quit() override;
    // Set or clear the active flag, show or hide the system cursor, then
    // tell the application (when one is set).
    void Activate() override;
    void Deactivate() override;
    // One application frame.
    void Update() override;
    void Reserved(void* apArgument) override;
    // Until Quit or WM_QUIT, each pass: the window's messages, the mouse
    // released after a focus event, begin scene, input, Update, end scene,
    // present. No frame cap. Answers 0.
    int Run() override;

    // Keyboard, then mouse; true when there is no input (adopted window).
    bool PollInput();
    void SetExtraCallback(ExtraCallback apCallback) { fpExtraCallback = apCallback; }

    LGraphicsDX9* GetGraphics() const { return fpGraphics; }
    LInputDX9* GetInput() const { return fpInput; }
    LPlatformWindow* GetWindow() const { return fpWindow; }

private:
    bool InitWindow(LPlatformParams& aParams, bool aWindowSupplied);
    bool InitGraphics(const LPlatformParams& aParams);

    int fBitsPerPixel;
    LGraphicsDX9* fpGraphics;
    LInputDX9* fpInput;
    LPlatformWindow* fpWindow;
    unsigned char fQuit;
    ExtraCallback fpExtraCallback;
};
