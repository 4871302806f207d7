// QZInterviewListener: told when an interview starts (0) and ends (1).
#pragma once

class QZInterviewListener
{
public:
    virtual ~QZInterviewListener() = default;
    virtual void OnInterviewEvent(int aCode) = 0;
};
