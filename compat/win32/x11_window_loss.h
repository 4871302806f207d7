// Inside the platform stand-in only: windows that another X client destroys.
// Under SDL's x11 driver another program can destroy the game's window
// (XDestroyWindow). Every later request on it then fails with an X error, and
// Xlib's default answer to an error is to end the process at once, skipping
// the program's shut-down. Here an error saying that a watched window no
// longer exists marks the window lost instead; the window layer closes it as
// if the user had (WM_DESTROY), and nothing draws into it any more.
#pragma once

#include <SDL.h>

namespace compat::win32 {

// Watches a new window's X window: nothing under other video drivers. The
// first call installs the error handler, which passes every error it does
// not take to the handler that was there before (SDL's).
void WatchX11Window(SDL_Window* apWindow);

// Forgets a window the program has just destroyed: first waits for the X
// server's answers to what was sent, so that an error about the window
// still arrives while it is known.
void ForgetX11Window(SDL_Window* apWindow);

// True once an X error said that the window no longer exists.
bool X11WindowLost(SDL_Window* apWindow);

// Asks the X server whether the window still exists and waits for the
// answer: a window found missing is lost from then on. False for a lost
// window; true for one that exists, and for every window under other
// drivers. For a caller about to draw into the window: GL's software
// renderer sizes the window's buffers by its own query of the window, and
// when that query fails it goes on with a size it never received (up to
// gigabytes to allocate and clear, for seconds), so a destroyed window has
// to be known before anything draws into it.
bool CheckX11Window(SDL_Window* apWindow);

} // namespace compat::win32
