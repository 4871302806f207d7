/*
 * Holds the queue between SDL's events and the program's message loop. PumpEvents drains SDL,
 * letting the window code post messages and the sinks see each event; PeekMessageW and GetMessageA
 * pump first and then search the queue from its oldest entry. DispatchMessageW hands a message to
 * its window's procedure. Queue and sinks are static lists shared by all the functions here.
 */
#include "win32/message.h"

#include "win32/lasterror.h"
#include "win32/sdl_window.h"
#include "win32/trace.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Built on first use, so that code running during static initialisation in another source can
// already post.
std::deque<MSG>& Queue()
{
    static std::deque<MSG> sQueue;
    return sQueue;
}

struct Sink
{
    compat::win32::EventSink fFunction;
    void* fpContext;
};

std::vector<Sink>& Sinks()
{
    static std::vector<Sink> sSinks;
    return sSinks;
}

// WM_QUIT passes the window filter but must still lie in the message range. The range includes
// both ends, and 0 to 0 means no limit.
bool Matches(const MSG& aMessage, HWND apWindow, UINT aMin, UINT aMax)
{
    // WM_QUIT belongs to the thread, not to a window.
    if (apWindow != nullptr && aMessage.hwnd != apWindow && aMessage.message != WM_QUIT)
        return false;
    if (aMin == 0 && aMax == 0)
        return true;
    return aMessage.message >= aMin && aMessage.message <= aMax;
}

// Copies the first queued message that matches and, with PM_REMOVE, takes it
// out of the queue.
bool Take(MSG* apMessage, HWND apWindow, UINT aMin, UINT aMax, UINT aRemove)
{
    auto& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it)
    {
        if (!Matches(*it, apWindow, aMin, aMax))
            continue;
        *apMessage = *it;
        // Erasing invalidates the iterator, so the message is copied out first and the loop is
        // left at once. Without PM_REMOVE the message stays and the next call finds it again.
        if (aRemove & PM_REMOVE)
            queue.erase(it);
        return true;
    }
    return false;
}

} // namespace

namespace compat::win32 {

void PostWindowMessage(HWND apWindow, UINT aMessage, WPARAM aWParam, LPARAM aLParam)
{
    MSG message{};
    message.hwnd = apWindow;
    message.message = aMessage;
    message.wParam = aWParam;
    message.lParam = aLParam;
    // The time stays 0 while SDL's timer subsystem is not running.
    message.time = SDL_WasInit(SDL_INIT_TIMER) != 0 ? SDL_GetTicks() : 0;
    Queue().push_back(message);
}

void DiscardAllMessages()
{
    Queue().clear();
}

void DiscardWindowMessages(HWND apWindow)
{
    auto& queue = Queue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const MSG& m) { return m.hwnd == apWindow; }),
        queue.end());
}

// Does nothing until SDL's event subsystem runs, so a loop may start before the first window
// exists.
void PumpEvents()
{
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_WINDOWEVENT)
            HandleWindowEvent(event);
        else if (event.type == SDL_QUIT)
            RequestQuit();
        // A sink may remove itself while it runs.
        std::vector<Sink> sinks = Sinks();
        // The list is copied anew for each event, so a sink added or removed during the calls
        // counts from the next event on.
        for (const Sink& sink : sinks)
            sink.fFunction(event, sink.fpContext);
    }
    // Runs even when no event came: a quit request noted earlier may have had no window to take
    // it.
    DeliverQuitRequest();
}

bool IsQueued(HWND apWindow, UINT aMessage)
{
    const auto& queue = Queue();
    return std::any_of(
        queue.begin(), queue.end(), [&](const MSG& m) { return m.hwnd == apWindow && m.message == aMessage; });
}

void AddEventSink(EventSink aSink, void* apContext)
{
    Sinks().push_back(Sink{aSink, apContext});
}

// Function and context together identify a sink, so one function can serve several devices. A pair
// added twice is removed twice.
void RemoveEventSink(EventSink aSink, void* apContext)
{
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                    [&](const Sink& s) { return s.fFunction == aSink && s.fpContext == apContext; }),
        sinks.end());
}

} // namespace compat::win32

BOOL PeekMessageW(MSG* apMessage, HWND apWindow, UINT aMin, UINT aMax, UINT aRemove)
{
    if (apMessage == nullptr)
        return FALSE;
    compat::win32::TraceCall("PeekMessageW");
    compat::win32::PumpEvents();
    return Take(apMessage, apWindow, aMin, aMax, aRemove) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* apMessage, HWND apWindow, UINT aMin, UINT aMax)
{
    if (apMessage == nullptr)
        return -1;
    for (;;)
    {
        compat::win32::PumpEvents();
        if (Take(apMessage, apWindow, aMin, aMax, PM_REMOVE))
            return apMessage->message == WM_QUIT ? 0 : 1;
        // Only SDL's events can add messages while this thread waits.
        if (!compat::win32::EnsureVideo())
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return -1;
        }
        // The null argument leaves the event in SDL's queue for the next PumpEvents. The 100 ms
        // limit makes the loop look again even without an event, so a quit request or lost window
        // is still noticed.
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}

// Messages without a window, such as WM_QUIT, reach no procedure and give 0.
LRESULT DispatchMessageW(const MSG* apMessage)
{
    if (apMessage == nullptr || apMessage->hwnd == nullptr)
        return 0;
    WNDPROC proc = compat::win32::WindowProcedure(apMessage->hwnd);
    return proc != nullptr ? proc(apMessage->hwnd, apMessage->message, apMessage->wParam, apMessage->lParam) : 0;
}

LRESULT DispatchMessageA(const MSG* apMessage)
{
    return DispatchMessageW(apMessage);
}

void PostQuitMessage(int aExitCode)
{
    compat::win32::PostWindowMessage(nullptr, WM_QUIT, static_cast<WPARAM>(aExitCode), 0);
}
