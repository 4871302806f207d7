// QZPDAListener: told of the PDA's display changes: 0 minimize started,
// 1 minimized, 2 maximize started, 3 maximized, 4 shown, 5 hidden.
#pragma once

class QZPDAListener
{
public:
    virtual ~QZPDAListener() = default;
    virtual void OnPDAEvent(int aCode) = 0;
};
