// A hand on the X display the program's window is on: presses, releases and
// moves made through the server's XTest extension, from a connection of its
// own, so that they reach the program as real X events with the server's
// time. Kept apart from the test files: Xlib's macros would reach the other
// files of a batch.
#pragma once

struct SDL_Window;

class XHand
{
public:
    XHand() = default;
    ~XHand();
    XHand(const XHand&) = delete;
    XHand& operator=(const XHand&) = delete;

    // Connects to $DISPLAY; false when it does not open or has no XTest.
    bool Open();
    // Raises the window, gives it the input focus and brings the pointer to
    // the point (aX, aY) of it; false when the window is not an X window.
    bool Enter(SDL_Window* apWindow, int aX, int aY);
    // The pointer moved by (aDx, aDy) pixels, sent at once.
    void Move(int aDx, int aDy);
    // The left button pressed or let go, sent at once.
    void Left(bool aDown);

private:
    void* fpDisplay = nullptr;
};
