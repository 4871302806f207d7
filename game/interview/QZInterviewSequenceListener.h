// QZInterviewSequenceListener: told when an interview sequence is over
// (after its last sound, or skipped with Space).
#pragma once

class QZInterviewSequenceListener
{
public:
    virtual void OnSequenceDone() = 0;
};
