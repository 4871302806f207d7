#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAttempts = 5;
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopLimit = std::chrono::seconds(5);

using Clock = std::chrono::steady_clock;

// Waits for the child to end, up to aLimit; true when it was reaped.
bool Reap(pid_t aChild, Clock::duration aLimit)
{
    Clock::time_point end = Clock::now() + aLimit;
    for (;;)
    {
        pid_t done = waitpid(aChild, nullptr, WNOHANG);
        if (done == aChild || (done < 0 && errno != EINTR))
            return true;
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Kill(pid_t aChild)
{
    kill(aChild, SIGTERM);
    if (!Reap(aChild, kStopLimit))
    {
        kill(aChild, SIGKILL);
        Reap(aChild, kStopLimit);
    }
}

// Reads from aPipe until a newline, the end of the data (every writer gone)
// or the deadline; reads cut short by a signal are taken up again.
std::string ReadLine(int aPipe, Clock::time_point aDeadline)
{
    std::string line;
    while (line.find('\n') == std::string::npos && line.size() < 64)
    {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(aDeadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd ready{aPipe, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[16];
        ssize_t got = read(aPipe, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        line.append(buffer, size_t(got));
    }
    return line;
}

// The first window named aName (its WM_NAME), depth first through the
// window tree: a window manager puts the program's window inside a frame of
// its own. 0 when there is none.
Window FindWindowNamed(Display* apDisplay, const std::string& aName)
{
    std::vector<Window> pending{DefaultRootWindow(apDisplay)};
    while (!pending.empty())
    {
        Window window = pending.back();
        pending.pop_back();
        char* name = nullptr;
        if (XFetchName(apDisplay, window, &name) != 0 && name != nullptr)
        {
            bool found = aName == name;
            XFree(name);
            if (found)
                return window;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(apDisplay, window, &root, &parent, &children, &count) != 0)
            pending.insert(pending.end(), children, children + count);
        if (children != nullptr)
            XFree(children);
    }
    return 0;
}

} // namespace

namespace xtest {

VirtualDisplay::VirtualDisplay(int aWidth, int aHeight)
{
    for (int attempt = 0; attempt < kAttempts && !Start(aWidth, aHeight); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(200 * (attempt + 1)));
}

VirtualDisplay::~VirtualDisplay()
{
    Stop();
}

bool VirtualDisplay::Start(int aWidth, int aHeight)
{
    // Close-on-exec, so that no other program this process starts holds the
    // pipe; the server's end is made inheritable in the server's process only.
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0)
    {
        fFailure = "no pipe";
        return false;
    }
    std::string fd = std::to_string(numberPipe[1]);
    std::string screen = std::to_string(aWidth) + "x" + std::to_string(aHeight) + "x24";
    pid_t server = fork();
    if (server == 0)
    {
        fcntl(numberPipe[1], F_SETFD, 0);
        // -noreset: the server keeps its state when its last client leaves,
        // between one test's connections and the next's.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-br",
            "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(numberPipe[1]);
    if (server < 0)
    {
        close(numberPipe[0]);
        fFailure = "no fork";
        return false;
    }
    std::string line = ReadLine(numberPipe[0], Clock::now() + kStartLimit);
    close(numberPipe[0]);

    char* end = nullptr;
    long number = std::strtol(line.c_str(), &end, 10);
    bool whole = !line.empty() && end != line.c_str() && *end == '\n' && number >= 0;
    if (!whole || waitpid(server, nullptr, WNOHANG) != 0)
    {
        fFailure = line.empty() ? "Xvfb wrote no display number" : "Xvfb wrote \"" + line + "\"";
        Kill(server);
        return false;
    }
    fServer = server;
    fName = ":" + std::to_string(number);
    fFailure.clear();
    Lock(int(number));
    return true;
}

void VirtualDisplay::Lock(int aNumber)
{
    // Written whole under another name and then linked into place, as the
    // servers do, so that nobody reads a half-written lock file; a lock file
    // that is already there is someone else's and is left alone.
    char temporary[] = "/tmp/.vexa-xlock-XXXXXX";
    int file = mkstemp(temporary);
    if (file < 0)
        return;
    char text[16];
    int length = std::snprintf(text, sizeof(text), "%10d\n", int(fServer));
    bool written = write(file, text, size_t(length)) == length;
    fchmod(file, 0444);
    close(file);
    std::string lockFile = "/tmp/.X" + std::to_string(aNumber) + "-lock";
    if (written && link(temporary, lockFile.c_str()) == 0)
        fLockFile = lockFile;
    unlink(temporary);
}

void VirtualDisplay::Stop()
{
    if (fServer > 0)
        Kill(fServer);
    fServer = -1;
    if (!fLockFile.empty())
        unlink(fLockFile.c_str());
    fLockFile.clear();
    fName.clear();
}

unsigned long DestroyWindowNamed(const std::string& aDisplay, const std::string& aName)
{
    Display* display = XOpenDisplay(aDisplay.c_str());
    if (display == nullptr)
        return 0;
    Window found = FindWindowNamed(display, aName);
    if (found != 0)
        XDestroyWindow(display, found);
    XSync(display, False);
    XCloseDisplay(display);
    return found;
}

bool WindowShowsPicture(const std::string& aDisplay, const std::string& aName)
{
    Display* display = XOpenDisplay(aDisplay.c_str());
    if (display == nullptr)
        return false;
    bool shown = false;
    Window window = FindWindowNamed(display, aName);
    XWindowAttributes attributes{};
    if (window != 0 && XGetWindowAttributes(display, window, &attributes) != 0
        && attributes.map_state == IsViewable)
    {
        XImage* image =
            XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        // Every fourth pixel of every fourth row is enough for a picture.
        for (int y = 0; image != nullptr && !shown && y < attributes.height; y += 4)
            for (int x = 0; !shown && x < attributes.width; x += 4)
                shown = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        if (image != nullptr)
            XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shown;
}

} // namespace xtest
