// Stand-in, replaced by the investigation-screens issue: never handed out, since the interview manager stand-in holds none.
#include "interview/QZInterview.h"

LString QZInterview::GetWitness()
{
    return LString();
}

void QZInterview::SetListener(QZInterviewListener*) {}

void QZInterview::SetPosition(const LVector2&) {}
