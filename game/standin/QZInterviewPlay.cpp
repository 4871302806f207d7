// Stand-in, replaced by the interview-play issue: how an interview runs once
// started. It does not start yet, so the scene keeps its input.
#include "interview/QZInterview.h"

bool QZInterview::Start()
{
    return false;
}

void QZInterview::End(bool) {}

void QZInterview::OnButtonEvent(const LString&, int) {}

void QZInterview::OnFrame() {}

void QZInterview::OnMouseMove(const LVector2&) {}

void QZInterview::OnButtonUp(int) {}

void QZInterview::OnWheel(float) {}
