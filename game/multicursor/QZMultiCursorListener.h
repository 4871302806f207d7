// QZMultiCursorListener: told which action the player chose on the radial
// action cursor: 1 use, 2 collect, 3 analyze, 4 talk, 5 look, or 0 when the
// left button was pressed outside the five buttons while it was open.
#pragma once

class QZMultiCursorListener
{
public:
    virtual void OnAction(int aAction) = 0;

protected:
    ~QZMultiCursorListener() = default;
};
