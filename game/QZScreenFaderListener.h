// QZScreenFaderListener: told of the screen fader's events: 0 a fade
// started, 1 a fade was stopped before its end, 2 a fade finished (black
// after a fade-out, clear after a fade-in).
#pragma once

class QZScreenFaderListener
{
public:
    virtual ~QZScreenFaderListener() = default;
    virtual void OnFade(int aCode) = 0;
};
