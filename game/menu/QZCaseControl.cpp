/*
 * Turns a case's last event into that case's closed event, and the closed events of the first
 * three cases into one combined event. Get creates the object and hooks it to the event manager,
 * so no case is closed this way until Get has run. OnEvent does the rest, and the events it raises
 * come back through it.
 */
#include "menu/QZCaseControl.h"

#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "state/LStateManager.h"
#include "util/QZCleaner.h"

namespace {

struct CaseEnd
{
    const char16_t* fpFinal;
    const char16_t* fpClosed;
};

// Final ids are compared without regard to letter case, and the first match ends the search.
const CaseEnd kCaseEnds[] = {
    {u"evt_interview117_complete", u"evt_case01_closed"},
    {u"evt_interview218_complete", u"evt_case02_closed"},
    {u"evt_interview321_complete", u"evt_case03_closed"},
    {u"bargainingsolved_415_done", u"evt_case04_closed"},
};

} // namespace

QZCaseControl* QZCaseControl::sInstance = nullptr;

QZCaseControl* QZCaseControl::Get()
{
    if (sInstance == nullptr) {
        sInstance = LNEW QZCaseControl();
        if (sInstance == nullptr)
            return nullptr;
        if (QZCleaner::Get() != nullptr)
            QZCleaner::Get()->AddInstance(sInstance);
        if (LEventManager::Get() != nullptr)
            LEventManager::Get()->AddListener(sInstance, 0.0f);
    }
    return sInstance;
}

QZCaseControl::QZCaseControl() {}

QZCaseControl::~QZCaseControl()
{
    if (LEventManager::Get() != nullptr)
        LEventManager::Get()->RemoveListener(this);
    if (sInstance == this)
        sInstance = nullptr;
}

void QZCaseControl::OnEvent(LEvent* apEvent)
{
    LEventManager* events = LEventManager::Get();
    if (apEvent == nullptr || events == nullptr)
        return;
    const LString id = apEvent->GetId();
    for (const CaseEnd& end : kCaseEnds) {
        if (id.EqualsIgnoreCase(end.fpFinal)) {
            // The selection is cleared before the closed event goes out, so its listeners already
            // find no case being played.
            if (LStateManager* states = LStateManager::Get(); states != nullptr)
                states->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"0"), false);
            // Reported back to this listener within the call.
            events->AddEvent(LString(end.fpClosed), 0, true);
            break;
        }
    }
    // Tested on every event, not only a final one. The check on evt_cases123_solved keeps an outer
    // call from raising what a nested call has already raised.
    if (events->IsEventSet(LString(u"evt_case01_closed")) && events->IsEventSet(LString(u"evt_case02_closed")) &&
        events->IsEventSet(LString(u"evt_case03_closed")) && !events->IsEventSet(LString(u"evt_cases123_solved")))
        events->AddEvent(LString(u"evt_cases123_solved"), 0, true);
}

LString QZCaseControl::ToString() const
{
    return FormatDump("QZCaseControl", this);
}
