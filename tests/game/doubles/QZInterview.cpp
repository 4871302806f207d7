// Double of the stand-in QZInterview: the witness is InterviewWitness, the
// listener is kept in InterviewListener and SetPosition notes its point.
#include "Doubles.h"
#include "LVector2.h"
#include "interview/QZInterview.h"

#include <cstdio>

LString QZInterview::GetWitness()
{
    return LString(doubles::InterviewWitness().c_str());
}

void QZInterview::SetListener(QZInterviewListener* apListener)
{
    doubles::InterviewListener() = apListener;
}

void QZInterview::SetPosition(const LVector2& aPosition)
{
    char text[64];
    std::snprintf(text, sizeof text, "QZInterview::SetPosition(%g,%g)", aPosition.x, aPosition.y);
    doubles::Calls().push_back(text);
}
