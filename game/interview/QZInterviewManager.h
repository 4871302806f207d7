// QZInterviewManager: the manager of witness and expert interviews: loads their lists and hands out the interview of an id. Created on first use by Get, which
// registers its listeners; the shell reaches it only through Get.
#pragma once

#include "container/LString.h"
#include "object/LBase.h"

class QZInterview;

class QZInterviewManager : public LBase
{
public:
    static QZInterviewManager* Get();

    // The interview of that id, made and cached on first request; it becomes
    // the current one.
    QZInterview* GetInterview(const LString& aInterviewId);
    // Null when none was asked for.
    QZInterview* GetCurrentInterview();
    // Raises the current interview's started event and starts it.
    bool StartInterview();
    // Deletes the cached interviews.
    void ClearCache();
    // Makes and caches that interview.
    void PreloadInterview(const LString& aInterviewId);
};
