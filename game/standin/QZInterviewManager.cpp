// Stand-in, replaced by the investigation-screens issue: made and registered as the real one, with no behaviour.
#include "interview/QZInterviewManager.h"

#include "memory/LMemoryManager.h"
#include "util/QZCleaner.h"

QZInterviewManager* QZInterviewManager::Get()
{
    static QZInterviewManager* sInstance = nullptr;
    if (sInstance == nullptr) {
        sInstance = LNEW QZInterviewManager();
        if (sInstance != nullptr && QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
    }
    return sInstance;
}

QZInterview* QZInterviewManager::GetInterview(const LString&)
{
    return nullptr;
}

QZInterview* QZInterviewManager::GetCurrentInterview()
{
    return nullptr;
}

bool QZInterviewManager::StartInterview()
{
    return false;
}

void QZInterviewManager::ClearCache() {}

void QZInterviewManager::PreloadInterview(const LString&) {}
