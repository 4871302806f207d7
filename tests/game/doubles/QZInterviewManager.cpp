// Double of the stand-in QZInterviewManager (see Doubles.h).
#include "Doubles.h"
#include "TestText.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewManager.h"

QZInterviewManager* QZInterviewManager::Get()
{
    return doubles::Single<QZInterviewManager>("QZInterviewManager");
}

QZInterview* QZInterviewManager::GetInterview(const LString&)
{
    // The id is ignored: any request sets the flag first, so the GetCurrentInterview call below
    // finds it set and returns the shared object.
    doubles::HasInterview() = true;
    return GetCurrentInterview();
}

QZInterview* QZInterviewManager::GetCurrentInterview()
{
    // One object serves the whole process. The flag only decides whether callers see it, so a
    // caller gets the same address each time.
    static QZInterview sInterview;
    return doubles::HasInterview() ? &sInterview : nullptr;
}

bool QZInterviewManager::StartInterview()
{
    doubles::Calls().push_back("QZInterviewManager::StartInterview");
    return doubles::InterviewStarts();
}

void QZInterviewManager::ClearCache()
{
    doubles::Calls().push_back("QZInterviewManager::ClearCache");
}

void QZInterviewManager::PreloadInterview(const LString& aInterviewId)
{
    doubles::Calls().push_back("QZInterviewManager::PreloadInterview(" + Narrow(aInterviewId) + ")");
}
