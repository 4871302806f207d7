// The thread's message queue. SDL window events become queued messages:
// focus gained or lost and minimising become WM_ACTIVATE (sent only when the
// activation changes), the window's close becomes WM_DESTROY. PostQuitMessage
// queues WM_QUIT behind what is already queued.
#pragma once

#include "win32/window.h"

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Takes pending SDL events into the queue, then answers the first queued
// message for the window (null: any) within [min, max] (both 0: any).
BOOL PeekMessageW(MSG* apMessage, HWND apWindow, UINT aMin, UINT aMax, UINT aRemove);
// Waits for and removes the first such message: 0 when it is WM_QUIT, -1
// when no message can ever come (SDL's events cannot be started), else 1.
BOOL GetMessageA(MSG* apMessage, HWND apWindow, UINT aMin, UINT aMax);
BOOL TranslateMessage(const MSG* apMessage);
// Calls the procedure of the message's window; 0 when it has none. The
// 8-bit and wide forms are the same.
LRESULT DispatchMessageW(const MSG* apMessage);
LRESULT DispatchMessageA(const MSG* apMessage);
void PostQuitMessage(int aExitCode);
