// Interview data lists: the bytes are parsed as an interview's data list and
// a witness and an expert interview are built from it (fonts, characters,
// topics and their row buttons, the expert's results and notepad), their
// topic areas refreshed at each skill level, and deleted. The subtitles are
// the same bytes, read from the target's folder.
#include "FuzzSupport.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "interview/QZExpertInterview.h"
#include "interview/QZExpertTopicArea.h"
#include "interview/QZInterview.h"
#include "interview/QZInterviewTopicArea.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LIFileSystem.h"
#include "util/QZOptions.h"

#include <unistd.h>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sMounted = false;
    if (!sMounted) {
        char folder[4096];
        if (getcwd(folder, sizeof folder) != nullptr && LIFileSystem::Get() != nullptr)
            LIFileSystem::Get()->Mount(LString(u"//interviews"), LString(folder));
        sMounted = true;
    }
    if (!fuzz::WriteFile("subtitles.txt", apData, aSize))
        return;
    LPropertyList* data = LNEW LPropertyList();
    data->Parse(LString(fuzz::Text(apData, aSize).c_str()));
    QZInterview* interview = LNEW QZInterview();
    interview->Create(LString(u"fuzz.txt"), data, LString(u"subtitles.txt"));
    if (QZInterviewTopicArea* area = interview->GetTopicArea()) {
        for (int skill = 0; skill < 3; ++skill) {
            QZOptions::Get()->SetSkill(skill);
            area->Refresh();
            area->OnScroll(skill * 40 - 20);
        }
    }
    delete interview;

    LPropertyList* expertData = LNEW LPropertyList();
    expertData->Parse(LString(fuzz::Text(apData, aSize).c_str()));
    QZExpertInterview* expert = LNEW QZExpertInterview();
    expert->Create(LString(u"1SUfuzz.txt"), expertData, LString(u"subtitles.txt"));
    if (QZExpertTopicArea* area = expert->GetExpertTopicArea()) {
        for (int skill = 0; skill < 3; ++skill) {
            QZOptions::Get()->SetSkill(skill);
            area->OnScroll(skill * 40 - 20);
        }
    }
    delete expert;
}

} // namespace

VEXA_FUZZ_TARGET(Step)
