// Runs a program on a virtual X server of its own, and closes windows on it
// the way another program would, for the tests of the built game program:
//
//   x_display run <program> [arguments...]
//       starts an Xvfb server (xtest::VirtualDisplay), runs the program with
//       DISPLAY naming it, stops the server and ends with the program's exit
//       code (128 + the signal's number when a signal ended it; 2 when the
//       server did not start)
//   x_display destroy <window name>
//       destroys the window of that name on $DISPLAY (XDestroyWindow, as
//       `xdotool windowclose` does); exit code 1 when there is none
//   x_display wait-picture <window name> <seconds>
//       waits up to that many seconds for the window of that name on
//       $DISPLAY to show a picture (a pixel that is not black: the program
//       has presented what it drew); exit code 1 when it does not
#include "VirtualDisplay.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int Run(char** apCommand)
{
    xtest::VirtualDisplay server(1280, 720);
    if (server.Name().empty())
    {
        std::fprintf(stderr, "x_display: Xvfb did not start: %s\n", server.Failure().c_str());
        return 2;
    }
    pid_t child = fork();
    if (child == 0)
    {
        setenv("DISPLAY", server.Name().c_str(), 1);
        execvp(apCommand[0], apCommand);
        std::fprintf(stderr, "x_display: cannot run %s: %s\n", apCommand[0], std::strerror(errno));
        _exit(127);
    }
    if (child < 0)
        return 2;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

// The window may go, or change, between the questions about it; its errors
// only mean "not yet".
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

int WaitForPicture(const char* apName, const char* apSeconds)
{
    const char* display = std::getenv("DISPLAY");
    char* end = nullptr;
    long seconds = std::strtol(apSeconds, &end, 10);
    if (end == apSeconds || *end != 0 || seconds < 0)
    {
        std::fprintf(stderr, "x_display: not a number of seconds: %s\n", apSeconds);
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;)
    {
        if (xtest::WindowShowsPicture(display != nullptr ? display : "", apName))
            return 0;
        if (std::chrono::steady_clock::now() >= deadline)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "run") == 0)
        return Run(argv + 2);
    if (argc == 3 && std::strcmp(argv[1], "destroy") == 0)
    {
        const char* display = std::getenv("DISPLAY");
        unsigned long window = xtest::DestroyWindowNamed(display != nullptr ? display : "", argv[2]);
        if (window == 0)
            return 1;
        std::printf("destroyed window 0x%lx\n", window);
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "wait-picture") == 0)
        return WaitForPicture(argv[2], argv[3]);
    std::fprintf(stderr,
        "usage: x_display run <program> [arguments...] | x_display destroy <window name>\n"
        "       | x_display wait-picture <window name> <seconds>\n");
    return 2;
}
