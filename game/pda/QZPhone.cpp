/*
 * Decides which phone messages wait for the player and hands them out one at a time. Get builds
 * the single phone and hooks it to the event and state managers; from then on OnEvent and
 * OnStateUpdated note the queue's length, scan the table and let BlinkIfGrown compare. The queue
 * holds ids, not entries, so PopMessage looks an entry up at the moment it is taken. The three
 * queued flags mirror the generic ids in the queue and must change together with it.
 */
#include "pda/QZPhone.h"

#include "container/LPropertyList.h"
#include "event/LEvent.h"
#include "event/LEventManager.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPDAMinimized.h"
#include "script/LScript.h"
#include "script/LScriptBuilder.h"
#include "state/LStateManager.h"
#include "stdlib/LLog.h"

#include <cstdlib>
#include <ctime>

namespace {

constexpr int kPhoneIcon = 1;
// A duration above 0 lets the blink end by itself; 4.0 s holds five intervals of 0.8 s.
constexpr float kBlinkSeconds = 4.0f;
constexpr float kBlinkInterval = 0.8f;

// The generic kinds and the result-event endings that call for them.
struct Kind
{
    const char16_t* id;
    const char16_t* ending;
};
// The order must match the flags arrays in PopMessage and OnEvent, which share the index k.
// Endings must stay four characters long, the length OnEvent cuts off.
constexpr Kind kKinds[] = {{u"CL", u"CL_R"}, {u"RE", u"RE_R"}, {u"SU", u"SU_R"}};

bool Holds(const LString& aText)
{
    LScriptBuilder* builder = LScriptBuilder::Get();
    LScript* script = LNEW LScript();
    if (script == nullptr || builder == nullptr) {
        delete script;
        return false;
    }
    builder->Build(aText, script);
    const bool holds = script->Evaluate();
    delete script;
    return holds;
}

} // namespace

QZPhone* QZPhone::sInstance = nullptr;

QZPhone* QZPhone::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    // sInstance is still null while the constructor runs, so nothing reached from the constructor
    // may call Get.
    sInstance = LNEW QZPhone();
    if (sInstance == nullptr) {
        LERROR(u"QZPhone creation failure.");
        return nullptr;
    }
    sInstance->fpEvents = LEventManager::Get();
    if (sInstance->fpEvents != nullptr)
        sInstance->fpEvents->AddListener(sInstance, 0.0f);
    sInstance->fpStates = LStateManager::Get();
    if (sInstance->fpStates != nullptr)
        sInstance->fpStates->AddListener(sInstance, 0.0f);
    return sInstance;
}

QZPhone::QZPhone()
    : fpTable(nullptr), fpRegular(nullptr), fpExpert(nullptr), fCrimeLabQueued(false), fResearchQueued(false),
      fSurveillanceQueued(false), fpEvents(nullptr), fpStates(nullptr)
{
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    fpTable = LNEW LPropertyList();
    if (fpTable != nullptr && fpTable->LoadFromFile(LString(u"//textures/pda/phone_messages.txt"), true)) {
        fpRegular = fpTable->GetList(LString(u"regular"));
        fpExpert = fpTable->GetList(LString(u"expert"));
    }
    // Messages already due at the start are queued without a blink, since BlinkIfGrown is not part
    // of this pass.
    CheckTriggers();
}

QZPhone::~QZPhone()
{
    // Managers destroyed before the phone have forgotten it already.
    if (fpEvents != nullptr && LEventManager::GetExisting() == fpEvents)
        fpEvents->RemoveListener(this);
    if (fpStates != nullptr && LStateManager::GetExisting() == fpStates)
        fpStates->RemoveListener(this);
    // fpRegular and fpExpert point into the table, so they are not deleted on their own.
    delete fpTable;
    if (sInstance == this)
        sInstance = nullptr;
}

LString QZPhone::ToString() const
{
    return FormatDump("QZPhone", this);
}

bool QZPhone::IsQueued(const LString& aId) const
{
    for (int i = 0; i < fQueue.GetCount(); ++i)
        if (*fQueue.Peek(i) == aId)
            return true;
    return false;
}

// A missing or empty "playedevent" does not hold a message back: once popped, such an entry is
// queued again at the next pass for as long as its trigger holds.
bool QZPhone::IsDue(LPropertyList* apEntry)
{
    bool hasTrigger = false;
    const LString trigger = apEntry->GetString(LString(u"trigger"), &hasTrigger);
    if (!hasTrigger)
        return false;
    bool found = false;
    const LString played = apEntry->GetString(LString(u"playedevent"), &found);
    if (!Holds(trigger))
        return false;
    LEventManager* events = LEventManager::Get();
    return played.GetLength() == 0 || events == nullptr || !events->IsEventSet(played);
}

void QZPhone::CheckTriggers()
{
    const int count = fpRegular != nullptr ? fpRegular->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = fpRegular->GetListAt(i);
        const LString id = fpRegular->GetKey(i);
        if (entry == nullptr || IsQueued(id))
            continue;
        if (IsDue(entry))
            fQueue.Add(id);
    }
}

// Queues nothing itself; in OnEvent the message it found is added by the CheckTriggers call that
// follows.
bool QZPhone::CheckExpertMessages(const LString& aKind)
{
    const int count = fpRegular != nullptr ? fpRegular->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LPropertyList* entry = fpRegular->GetListAt(i);
        if (entry == nullptr || IsQueued(fpRegular->GetKey(i)))
            continue;
        bool found = false;
        const LString kind = entry->GetString(LString(u"expert"), &found);
        if (found && kind.Equals(aKind, true) && IsDue(entry))
            return true;
    }
    return false;
}

LPropertyList* QZPhone::PopMessage()
{
    if (fQueue.GetCount() == 0)
        return nullptr;
    const LString id = fQueue[0];
    fQueue.RemoveAt(0);
    bool* flags[] = {&fCrimeLabQueued, &fResearchQueued, &fSurveillanceQueued};
    for (int k = 0; k < 3; ++k) {
        // Generic ids are tried before the regular list, so a regular entry keyed "CL" would not
        // be reached. Clearing the flag lets the next result event queue the kind again.
        if (!id.Equals(kKinds[k].id, true))
            continue;
        *flags[k] = false;
        LPropertyList* list = fpExpert != nullptr ? fpExpert->GetList(LString(kKinds[k].id)) : nullptr;
        const int count = list != nullptr ? list->GetCount() : 0;
        // A kind without entries has nothing to play: the id is gone all the same.
        return count > 0 ? list->GetListAt(std::rand() % count) : nullptr;
    }
    return fpRegular != nullptr ? fpRegular->GetList(id) : nullptr;
}

// The flags are reset with the queue; one left set would keep its generic message from being
// queued again.
void QZPhone::Clear()
{
    fQueue.Clear();
    fCrimeLabQueued = false;
    fResearchQueued = false;
    fSurveillanceQueued = false;
}

void QZPhone::BlinkIfGrown(int aBefore)
{
    if (fQueue.GetCount() <= aBefore)
        return;
    QZPDAMinimized* bar = QZPDAMinimized::GetExisting();
    if (bar != nullptr && bar->IsVisible())
        bar->Blink(kPhoneIcon, kBlinkSeconds, kBlinkInterval);
}

void QZPhone::OnEvent(LEvent* apEvent)
{
    const int before = fQueue.GetCount();
    const LString id = apEvent != nullptr ? apEvent->GetId() : LString();
    // Ids shorter than the ending only cause the trigger pass.
    const LString ending = id.GetLength() >= 4 ? id.Substring(id.GetLength() - 4, 4, 0) : LString();
    bool* flags[] = {&fCrimeLabQueued, &fResearchQueued, &fSurveillanceQueued};
    // An id "LAB_CL_R" has 8 characters, so the cut starts at 4 and gives "CL_R", which matches k
    // = 0.
    for (int k = 0; k < 3 && ending.GetLength() == 4; ++k) {
        if (!ending.Equals(kKinds[k].ending, true))
            continue;
        const LString kind(kKinds[k].id);
        if (!CheckExpertMessages(kind) && !*flags[k]) {
            fQueue.Add(kind);
            *flags[k] = true;
        }
        break;
    }
    // Runs after the generic id was added, so that id stands ahead of regular messages queued by
    // the same event.
    CheckTriggers();
    BlinkIfGrown(before);
}

void QZPhone::OnStateUpdated(LIState*)
{
    const int before = fQueue.GetCount();
    CheckTriggers();
    BlinkIfGrown(before);
}
