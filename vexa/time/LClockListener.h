// LClockListener: told by LGameClock when a clock advanced with notification.
// The clock does not own its listeners and never deletes through this interface.
#pragma once

class LClockListener
{
public:
    virtual void OnClockAdvanced(int aClock, float aTime) = 0;

protected:
    ~LClockListener() = default;
};
