// LButtonListener: told of a button's presses, clicks and pointer crossings,
// with the button's display-object id.
#pragma once

#include "container/LString.h"

enum
{
    XBTNEVENT_PRESSED = 0,
    XBTNEVENT_ENTERED = 1,
    XBTNEVENT_LEFT = 2,
    XBTNEVENT_RELEASED_OUTSIDE = 3,
    XBTNEVENT_CLICKED = 4,
    XBTNEVENT_ENABLED = 5,
    XBTNEVENT_DISABLED = 6,
};

class LButtonListener
{
public:
    virtual ~LButtonListener() = default;
    virtual void OnButtonEvent(const LString& aButtonId, int aEvent) = 0;
};
