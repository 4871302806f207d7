#include "Input/LMouseListener.h"

#include "Input/LMouse.h"

LMouseListener::~LMouseListener()
{
    // At shut-down the mouse may be gone already; it is not made again.
    if (LMouse* mouse = LMouse::GetExisting())
        mouse->Forget(this);
}
