// Phone message tables and map layouts: any bytes as
// "//textures/pda/phone_messages.txt" make a phone that takes result events
// and state changes and hands out every message it queued; the same bytes as
// a map layout build the map of case 1 with its tags, and as a phone layout
// the directory of case 1, with a call placed to each of its entries.
// Nothing is left behind.
#include "FuzzSupport.h"

#include "container/LPropertyList.h"
#include "container/LString.h"
#include "event/LEventManager.h"
#include "pda/QZMapPanel.h"
#include "pda/QZPhone.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"

#include <cstdlib>
#include <filesystem>

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sMounted = false;
    if (!sMounted) {
        std::filesystem::create_directories("textures/pda");
        LString cwd;
        LIFileSystem::Get()->GetWorkingDirectory(cwd);
        LIFileSystem::Get()->Mount(LString(u"//textures"), cwd + u"/textures");
        sMounted = true;
    }
    if (!fuzz::WriteFile("textures/pda/phone_messages.txt", apData, aSize))
        return;
    QZPhone* phone = QZPhone::Get();
    if (phone == nullptr)
        return;
    for (const char16_t* id : {u"e", u"evt_a_cl_r", u"evt_b_re_r", u"evt_c_su_r", u"evt_d_cl_r"})
        LEventManager::Get()->AddEvent(LString(id), 0, true);
    LStateManager::Get()->SetState(LString(u"sta_fuzz"), LString(u"boolean"), LString(u"true"), true);
    // Every pop takes one id out, whatever its entry.
    for (int count = phone->GetMessageCount(); count > 0; --count) {
        phone->PopMessage();
        if (phone->GetMessageCount() != count - 1)
            std::abort();
    }
    delete phone;

    LPropertyList layout;
    layout.Parse(LString(fuzz::Text(apData, aSize).c_str()));
    QZMapPanel map;
    map.Setup(&layout);

    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    QZPhoneDirectoryPanel directory;
    directory.Create(&layout);
    directory.ShowDirectory();
    const LPropertyList* entries = layout.GetList(LString(u"groups.g07-directory_content.case1"));
    for (int i = 0; entries != nullptr && i < entries->GetCount() && i < 8; ++i) {
        directory.StartCall(entries->GetKey(i));
    }
    directory.Hide();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
