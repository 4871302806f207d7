// LIPlatform: the platform service that owns the window, the graphics device
// and the input devices, runs the main loop and drives the application
// (LApp). LPlatformParams is the start record handed to Init.
//
// The application handed over with SetApp belongs to the platform: the
// platform deletes it when it is itself destroyed, after its own parts. The
// window procedure and the input readers reach the platform through Get.
#pragma once

#include "container/LString.h"
#include "object/LIObject.h"

class LApp;
struct HINSTANCE__;
struct HWND__;
struct D3DPRESENT_PARAMETERS;

// The start parameters, filled by the program entry and passed to Init.
struct LPlatformParams
{
    LString name;          // window class name and title
    int width = 0;         // pixels
    int height = 0;        // pixels
    int bitsPerPixel = 0;  // 16, 24 or 32
    unsigned char windowed = 0; // 0 asks for full screen
    HINSTANCE__* instance = nullptr;
    int showCommand = 0;
    const char* commandLine = nullptr; // not read by the platform
    // Null asks Init to create the window, whose handle Init stores here; a
    // window given here is adopted instead, and then no input devices exist.
    HWND__* window = nullptr;
    // Null lets the graphics device choose its present parameters.
    D3DPRESENT_PARAMETERS* presentParameters = nullptr;
};

class LIPlatform : public LIObject
{
public:
    // The platform, made on first use by the creator "platform" and not
    // handed to the cleaner: the program entry deletes it. Null (after
    // "LIPlatform creation failure.") when it cannot be made; a later call
    // tries again, also after the platform was deleted.
    static LIPlatform* Get();

    LIPlatform();
    // Deletes the application (a derived platform has by then told it
    // OnQuit and deleted its own parts), then forgets the cached platform
    // when it is this one.
    ~LIPlatform() override;
    LIPlatform(const LIPlatform&) = delete;
    LIPlatform& operator=(const LIPlatform&) = delete;

    // Copies name, size and windowed flag, then makes window, device and
    // input. The window handle of a created window is written back into
    // aParams.window.
    virtual bool Init(LPlatformParams& aParams) = 0;
    virtual void Quit() = 0;
    // Set and clear the active flag.
    virtual void Activate();
    virtual void Deactivate();
    // One application frame.
    virtual void Update() = 0;
    // No role in this system.
    virtual void Reserved(void* apArgument) = 0;
    // The main loop; 0 when it ends.
    virtual int Run() = 0;

    // The platform takes ownership of the application. An application set
    // before is not deleted: it goes back to the caller.
    void SetApp(LApp* apApp) { fpApp = apApp; }
    LApp* GetApp() const { return fpApp; }
    bool IsActive() const { return fActive != 0; }

protected:
    LApp* fpApp;
    LString fName;
    int fWidth;
    int fHeight;
    unsigned char fWindowed;
    unsigned char fActive;

private:
    static LIPlatform* sInstance;
};
