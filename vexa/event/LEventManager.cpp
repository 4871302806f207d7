/*
 * Keeps the events of a case in a hash table, answers whether ids are set, and announces
 * additions. Both AddEvent overloads look for a duplicate, store the event and only then run the
 * listeners, so a listener already finds the new event in the set. The table holds untyped
 * pointers, so this class casts them back and deletes the events itself. Saving walks the table by
 * index; loading feeds each record through AddEvent without notification.
 */
#include "event/LEventManager.h"

#include "container/LHashKeyList.h"
#include "container/LVectorString.h"
#include "event/LEvent.h"
#include "event/LEventListener.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"

namespace {

// 1: counts as set, 0: counts as not set, -1: an ordinary id.
int SpecialId(const LString& aLowerId)
{
    // The id must arrive lowered, as both callers pass it. A 1 or 0 settles the question without
    // the table; -1 sends the caller to it.
    if (aLowerId.Equals(u"evtalways", false) || aLowerId.Equals(u"evt_always", false))
        return 1;
    if (aLowerId.Equals(u"evtnever", false) || aLowerId.Equals(u"evt_never", false))
        return 0;
    return -1;
}

} // namespace

LEventManager* LEventManager::sInstance = nullptr;

LEventManager* LEventManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LEventManager();
    if (sInstance == nullptr) {
        LERROR(u"LEventManager creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LEventManager::LEventManager()
    : fpTable(LNEW LHashKeyList(7, false))
{
    SetRestoreId(LString(u"eventmanager"));
}

LEventManager::~LEventManager()
{
    Log(u"~LEventManager()");
    // Must run before the table is deleted, because the events are reached through it.
    RemoveAllEvents();
    // Cleared so that Get does not hand out a destroyed manager.
    if (sInstance == this)
        sInstance = nullptr;
    delete fpTable;
}

bool LEventManager::Initialize(void*)
{
    return true;
}

bool LEventManager::Store(LEvent* apEvent)
{
    // Success is read from the count: growing from 4 to 5 means stored, staying at 4 means
    // refused.
    int count = fpTable->GetCount();
    fpTable->Add(apEvent->GetId(), apEvent, true);
    return fpTable->GetCount() == count + 1;
}

bool LEventManager::AddEvent(const LString& aId, int, bool aNotify)
{
    LString id = aId.ToLower();
    // Tested before an event is made, so a repeated id leaves the first event and its time in
    // place.
    if (fpTable->Find(id) != nullptr) {
        LERROR(LString(u"AddEvent failure. ID duplication: ") + id);
        return false;
    }
    LEvent* event = LNEW LEvent(id);
    // An event that was not stored has no owner yet and is deleted here; after a failed allocation
    // the delete gets null and does nothing.
    if (event == nullptr || !Store(event)) {
        LASSERT_FAILURE(u"AddEvent failure.");
        delete event;
        return false;
    }
    if (aNotify)
        NotifyListeners(event);
    return true;
}

bool LEventManager::AddEvent(LEvent* apEvent, int, bool aNotify)
{
    if (apEvent == nullptr) {
        LERROR(u"AddEvent failure.");
        return false;
    }
    if (fpTable->Find(apEvent->GetId()) != nullptr) {
        LERROR(LString(u"AddEvent failure. ID duplication: ") + apEvent->GetId());
        return false;
    }
    // Unlike the overload taking an id, this one must not delete a refused event: OnLoad, for one,
    // still uses it and deletes it itself.
    if (!Store(apEvent)) {
        LERROR(u"AddEvent failure.");
        return false;
    }
    if (aNotify)
        NotifyListeners(apEvent);
    return true;
}

bool LEventManager::IsEventSet(const LString& aId)
{
    // The special ids are lower case: comparing ignoring case is comparing
    // the lowered id. They are 8 to 10 units long.
    const int length = aId.GetLength();
    // The lower bound also guarantees that units 3 and 4 exist.
    if (length >= 8 && length <= 10) {
        // Told apart by the unit after "evt" (and after "evt_").
        const char16_t* units = aId.GetChars();
        // Setting bit 0x20 turns 'A' into 'a' and leaves 'a' alone; it also turns '_' (0x5F) into
        // 0x7F, hence the \x7f tests below.
        const char16_t third = units[3] | 0x20;
        const char16_t fourth = units[4] | 0x20;
        const char16_t* special = third == u'a'                      ? u"evtalways"
                                  : third == u'n'                    ? u"evtnever"
                                  : third == u'\x7f' && fourth == u'a' ? u"evt_always"
                                  : third == u'\x7f' && fourth == u'n' ? u"evt_never"
                                                                     : nullptr;
        // The units only pick a candidate. "evtabcdef" picks "evtalways", fails this comparison
        // and goes on to the table.
        if (special != nullptr && aId.EqualsIgnoreCase(special))
            return special[3] == u'a' || special[4] == u'a';
    }
    return fpTable->FindLowered(aId) != nullptr;
}

bool LEventManager::AreAllEventsSet(const LVectorString& aIds)
{
    int count = aIds.GetCount();
    for (int i = 0; i < count; ++i) {
        LString id = aIds[i].ToLower();
        int special = SpecialId(id);
        // With "evt_always" and an absent "door", the first gives 1 and passes, the second gives
        // -1, misses in the table and ends the scan with false.
        if (special == 0 || (special == -1 && fpTable->Find(id) == nullptr))
            return false;
    }
    return true;
}

bool LEventManager::IsAnyEventSet(const LVectorString& aIds)
{
    int count = aIds.GetCount();
    for (int i = 0; i < count; ++i) {
        LString id = aIds[i].ToLower();
        int special = SpecialId(id);
        // An id that gives 0 neither decides the answer nor stops the scan.
        if (special == 1 || (special == -1 && fpTable->Find(id) != nullptr))
            return true;
    }
    return false;
}

LEvent* LEventManager::GetEvent(const LString& aId)
{
    LEvent* event = static_cast<LEvent*>(fpTable->Find(aId.ToLower()));
    if (event == nullptr)
        LERROR(LString(u"GetEvent failure: ") + aId);
    return event;
}

LEvent* LEventManager::GetEventAt(int aIndex)
{
    return static_cast<LEvent*>(fpTable->GetAt(aIndex));
}

int LEventManager::GetCount()
{
    return fpTable->GetCount();
}

bool LEventManager::RemoveEvent(const LString& aId, LEvent** oppEvent)
{
    // Refusing a filled pointer keeps the caller from losing the event it already holds there.
    if (oppEvent == nullptr || *oppEvent != nullptr) {
        LERROR(u"Invalid argument.");
        return false;
    }
    // Remove writes to a void pointer, so the caller's pointer is set only after success and stays
    // null on failure.
    void* value = nullptr;
    if (!fpTable->Remove(aId.ToLower(), &value)) {
        LERROR(u"RemoveEvent failure.");
        return false;
    }
    *oppEvent = static_cast<LEvent*>(value);
    return true;
}

void LEventManager::RemoveAllEvents()
{
    // Nothing is taken out during the loop, so the indexes hold still; Clear then drops the
    // pointers, which dangle by that time.
    int count = fpTable->GetCount();
    for (int i = 0; i < count; ++i)
        delete static_cast<LEvent*>(fpTable->GetAt(i));
    fpTable->Clear();
}

bool LEventManager::AddListener(LEventListener* apListener, float aPriority)
{
    if (apListener == nullptr) {
        LERROR(u"Add listener failure. apListener == NULL.");
        return false;
    }
    // Adding a listener again succeeds but keeps its first priority; the new one is ignored.
    if (fListeners.Contains(apListener))
        return true;
    LPriorityListeners::Change change = fListeners.Insert(apListener, aPriority);
    if (!change.listener)
        LASSERT_FAILURE(u"AddListener failure.");
    if (!change.priority)
        LASSERT_FAILURE(u"AddListener failure.");
    return true;
}

bool LEventManager::RemoveListener(LEventListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"RemoveListener failure. NULL arg.");
        return false;
    }
    if (!fListeners.Contains(apListener)) {
        LERROR(u"RemoveListener failure.");
        return false;
    }
    LPriorityListeners::Change change = fListeners.Remove(apListener);
    if (!change.listener)
        LASSERT_FAILURE(u"RemoveListener failure.");
    if (!change.priority)
        LASSERT_FAILURE(u"LRemoveListener failure.");
    return true;
}

void LEventManager::AbortNotify()
{
    fListeners.Abort();
}

void LEventManager::NotifyListeners(LEvent* apEvent)
{
    // The table is not consulted, so a direct caller can announce an event that is not in the set.
    fListeners.Notify<LEventListener>([apEvent](LEventListener* apListener) { apListener->OnEvent(apEvent); });
}

bool LEventManager::OnSave(LIStream& aStream)
{
    int count = fpTable->GetCount();
    bool written = aStream.WriteInt(count);
    // Write stands left of &&, so the remaining events are still written after one fails.
    for (int i = 0; i < count; ++i)
        written = static_cast<LEvent*>(fpTable->GetAt(i))->Write(aStream) && written;
    return written;
}

bool LEventManager::OnLoad(LIStream& aStream, float)
{
    int count = 0;
    // A count of 0 is valid and adds nothing.
    if (!aStream.ReadInt(count) || count < 0)
        return false;
    bool loaded = true;
    for (int i = 0; i < count; ++i) {
        // The id and time given here are placeholders that Read replaces.
        LEvent* event = LNEW LEvent(LString());
        if (event == nullptr)
            return false;
        // Events added from earlier records stay in the set when loading stops here.
        if (!event->Read(aStream)) {
            delete event;
            return false;
        }
        // A refused record was read completely, so the stream stands at the next one. If the
        // second of three is a duplicate, the first and third are still added and the answer is
        // false.
        if (!AddEvent(event, 0, false)) {
            LWARNING(LString(u"OnLoad warning. Could not add event: ") + event->GetId());
            delete event;
            loaded = false;
        }
    }
    return loaded;
}

LString LEventManager::ToString() const
{
    return FormatDump("LEventManager", this);
}
