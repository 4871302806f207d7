// Double of the stand-in interview play (see Doubles.h): Start notes
// "QZInterview::Start" and answers InterviewStarts; End notes
// "QZInterview::End(<0|1>)".
#include "Doubles.h"
#include "interview/QZInterview.h"

#include <string>

bool QZInterview::Start()
{
    doubles::Calls().push_back("QZInterview::Start");
    return doubles::InterviewStarts();
}

void QZInterview::End(bool aSuccess)
{
    doubles::Calls().push_back("QZInterview::End(" + std::to_string(aSuccess ? 1 : 0) + ")");
}

void QZInterview::OnButtonEvent(const LString&, int) {}

void QZInterview::OnFrame() {}

void QZInterview::OnMouseMove(const LVector2&) {}

void QZInterview::OnButtonUp(int) {}

void QZInterview::OnWheel(float) {}
