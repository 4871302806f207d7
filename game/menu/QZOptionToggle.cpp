/*
 * Joins two buttons into one on/off choice. Create builds them with this object as their listener
 * and hands them to the parent layout, so the toggle keeps only plain pointers to them. A click
 * comes back through OnButtonEvent to SetState, which stores the state and moves the hilight.
 */
#include "menu/QZOptionToggle.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

QZOptionToggle::QZOptionToggle() : fState(0), fpFirst(nullptr), fpSecond(nullptr) {}

bool QZOptionToggle::Create(const LPropertyList* apEntry, LDisplayGroup* apParent)
{
    LDisplayGroup* group = LNEW LDisplayGroup();
    if (group == nullptr || apEntry == nullptr) {
        delete group;
        return true;
    }
    bool found = false;
    const LString id = apEntry->GetString(LString(u"id"), &found);
    if (!found)
        LASSERT_FAILURE(u"");
    group->SetId(id);
    LButton** slots[] = {&fpFirst, &fpSecond};
    for (int i = 0; i < 2; ++i) {
        // Entry 0 is passed over and buttons come from entries 1 and 2. With only two entries the
        // second button stays null, which SetState allows for.
        LButton* button = i + 1 < apEntry->GetCount()
                              ? LLayoutBuilder::BuildButton(apEntry->GetListAt(i + 1), this)
                              : nullptr;
        if (button == nullptr)
            continue;
        if (!group->AddMember(button, true)) {
            delete button;
            continue;
        }
        *slots[i] = button;
    }
    if (apParent == nullptr || !apParent->AddMember(group, true)) {
        delete group;
        // The buttons went with the group, so the pointers are cleared before SetState or a getter
        // can use them.
        fpFirst = fpSecond = nullptr;
        return true;
    }
    SetState(0);
    return true;
}

void QZOptionToggle::SetState(int aState)
{
    fState = aState;
    if (aState != 0 && aState != 1)
        return;
    if (fpFirst != nullptr)
        fpFirst->SetHilighted(aState == 0);
    if (fpSecond != nullptr)
        fpSecond->SetHilighted(aState == 1);
}

void QZOptionToggle::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 4)
        return;
    // Only the id "on" gives 0, so the first button must carry it; the second may have any other
    // id.
    SetState(aButtonId.EqualsIgnoreCase(u"on") ? 0 : 1);
}

LString QZOptionToggle::ToString() const
{
    return FormatDump("QZOptionToggle", this);
}
