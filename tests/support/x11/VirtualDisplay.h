// A virtual X server (Xvfb) for tests that need a real X display, and the
// few Xlib steps they take on it from a connection of their own. Used by the
// display tests of the platform stand-in and by the x_display program, which
// runs the game program's X tests.
#pragma once

#include <string>
#include <sys/types.h>

namespace xtest {

// One Xvfb server with one screen of the given size, on a display number
// that the server picks itself (so that servers started beside it by other
// programs never take the same one), from construction to destruction.
//
// The server writes its display number and then a newline to a pipe once it
// takes connections, in two writes; the pipe stays open until the whole line
// is read or the server ends, since a server whose second write fails ends
// at once ("Cannot write display number to fd"). A start that fails (the
// server ends, or says nothing within 20 seconds) is stopped, reaped and
// tried again, up to five times. While it runs the display's lock file
// (/tmp/.X<n>-lock, the server's process id) tells the programs that pick a
// display number by the lock files that the number is taken.
class VirtualDisplay
{
public:
    VirtualDisplay(int aWidth, int aHeight);
    // Stops the server (SIGTERM, SIGKILL after 5 seconds), reaps it and
    // removes the lock file it made.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<n>", or empty when no attempt started a server.
    const std::string& Name() const { return fName; }
    // What went wrong when the server did not start.
    const std::string& Failure() const { return fFailure; }

private:
    bool Start(int aWidth, int aHeight);
    void Stop();
    void Lock(int aNumber);

    pid_t fServer = -1;
    std::string fName;
    std::string fFailure;
    std::string fLockFile;
};

// Destroys the first window named aName (its WM_NAME) on the display
// aDisplay, from a connection of its own: what another program closing the
// window without asking does. Returns the window's id, 0 when there is no
// such window or the display does not open.
unsigned long DestroyWindowNamed(const std::string& aDisplay, const std::string& aName);

// Whether the first window named aName on the display aDisplay is mapped and
// shows a picture: some pixel that is not black (a program's window shows
// black until it draws). Read from a connection of its own.
bool WindowShowsPicture(const std::string& aDisplay, const std::string& aName);

} // namespace xtest
