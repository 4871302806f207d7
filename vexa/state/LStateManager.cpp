/*
 * Holds the game states in a hash table keyed by id and carries changes on to the listeners.
 * AddState and OnLoad both put states in through Store, while the two text forms of SetState end
 * in Update, which stamps, sets and notifies in that order. The table holds bare pointers, so the
 * manager deletes the states itself, in RemoveAllStates or when one is replaced. Loading goes
 * around the listeners; adding and setting tell them when aNotify is given.
 */
#include "state/LStateManager.h"

#include "container/LBoolean.h"
#include "container/LFloat.h"
#include "container/LHashKeyList.h"
#include "memory/LMemoryManager.h"
#include "state/LState.h"
#include "state/LStateListener.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LIStream.h"
#include "stdlib/LITimer.h"
#include "stdlib/LLog.h"

LStateManager* LStateManager::sInstance = nullptr;

LStateManager* LStateManager::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    sInstance = LNEW LStateManager();
    if (sInstance == nullptr) {
        LERROR(u"LStateManager creation failure.");
        return nullptr;
    }
    LCleaner* cleaner = LCleaner::Get();
    if (cleaner != nullptr)
        cleaner->AddInstance(sInstance);
    return sInstance;
}

LStateManager::LStateManager()
    : fpTable(LNEW LHashKeyList(7, false))
{
    // The id under which the save system knows this object; LStateManagerCreator registers under
    // the same text, so the two must change together.
    SetRestoreId(LString(u"statemanager"));
}

LStateManager::~LStateManager()
{
    // Cleared before the states go, so GetExisting answers null while they are being destroyed.
    if (sInstance == this)
        sInstance = nullptr;
    RemoveAllStates();
    delete fpTable;
}

bool LStateManager::Initialize(void*)
{
    return true;
}

bool LStateManager::Store(LIState* apState)
{
    // Success is judged by the table's growth: with 4 states before, 5 afterwards means stored,
    // and still 4 means the id was refused.
    int count = fpTable->GetCount();
    fpTable->Add(apState->GetId(), apState, true);
    return fpTable->GetCount() == count + 1;
}

bool LStateManager::AddState(LIState* apState, bool aNotify, bool aReplace)
{
    if (apState == nullptr) {
        LERROR(u"AddState failure. NULL arg.");
        return false;
    }
    LString id = apState->GetId();
    LIState* stored = static_cast<LIState*>(fpTable->Find(id));
    if (stored != nullptr && !aReplace)
        return false;
    // Adding the very state that is already stored skips the removal and the store and goes
    // straight to the notification. Without this test a replace would delete the object the caller
    // has just passed in.
    if (stored != apState) {
        if (stored != nullptr) {
            // The old entry must leave the table before Store runs, because Store refuses an id
            // that is present. It is also taken out before the delete, so the table never points
            // to a destroyed state here.
            fpTable->Remove(id, nullptr);
            delete stored;
        }
        if (!Store(apState)) {
            LASSERT_FAILURE(u"Add failure.");
            return false;
        }
    }
    if (aNotify)
        NotifyListeners(apState);
    return true;
}

bool LStateManager::HasState(const LString& aId)
{
    return fpTable->FindLowered(aId) != nullptr;
}

LIState* LStateManager::GetState(const LString& aId)
{
    return static_cast<LIState*>(fpTable->FindLowered(aId));
}

void LStateManager::Stamp(LIState* apState)
{
    // At shut-down the timer may be gone already; the state keeps its time.
    LITimer* timer = LITimer::Get();
    if (timer != nullptr)
        apState->SetTime(timer->GetTime());
}

void LStateManager::Update(LIState* apState, const LString& aValueText, bool aNotify)
{
    // Time and value are both in place before the listeners run, so a listener that reads the
    // state sees the new pair.
    Stamp(apState);
    apState->SetValue(aValueText);
    if (aNotify)
        NotifyListeners(apState);
}

bool LStateManager::SetState(const LString& aId, const LString& aValueText, bool aNotify)
{
    // An empty text is refused for string states too. The pointer form below tests only for a null
    // pointer.
    if (aId.GetLength() == 0 || aValueText.GetLength() == 0) {
        LERROR(u"SetState failure. Invalid arg.");
        return false;
    }
    LIState* state = static_cast<LIState*>(fpTable->Find(aId));
    if (state == nullptr) {
        LERROR(LString(u"SetState failure. ID not found:") + aId + u", value:" + aValueText);
        return false;
    }
    Update(state, aValueText, aNotify);
    return true;
}

bool LStateManager::SetState(const LString& aId, const void* apValue, bool aNotify)
{
    if (aId.GetLength() == 0 || apValue == nullptr) {
        LERROR(u"SetState failure. Invalid arg.");
        return false;
    }
    LIState* state = static_cast<LIState*>(fpTable->Find(aId));
    if (state == nullptr) {
        LERROR(LString(u"SetState failure. ID not found:") + aId);
        return false;
    }
    // Same order as in Update, which cannot be used here because it takes the value as text.
    Stamp(state);
    state->SetValue(apValue);
    if (aNotify)
        NotifyListeners(state);
    return true;
}

bool LStateManager::SetState(const LString& aId, const LString& aTypeName, const LString& aValueText, bool aNotify)
{
    if (aId.GetLength() == 0 || aValueText.GetLength() == 0) {
        LERROR(u"SetState failure. Invalid arg.");
        return false;
    }
    // The lookup takes the id as passed. With "door" stored and "Door" given, Find misses,
    // AddState refuses the fresh state, and GetState("Door") then finds "door", which gets the
    // value.
    LIState* state = static_cast<LIState*>(fpTable->Find(aId));
    if (state == nullptr) {
        LIState* fresh = LNEW LIState();
        if (fresh == nullptr)
            return false;
        bool set = false;
        switch (LIState::TypeFromName(aTypeName)) {
        case LIState::TYPE_BOOLEAN: {
            bool value = LBoolean(aValueText).value;
            set = fresh->Set(aId, LIState::TYPE_BOOLEAN, &value);
            break;
        }
        case LIState::TYPE_NUMBER: {
            float value = LFloat(aValueText).value;
            set = fresh->Set(aId, LIState::TYPE_NUMBER, &value);
            break;
        }
        // Type names other than the boolean and number ones end here, and the text itself becomes
        // the value.
        default: set = fresh->Set(aId, LIState::TYPE_STRING, &aValueText); break;
        }
        // With aNotify the listeners are first told here, before Update has stamped the state;
        // Update tells them the second time. Passing false for aReplace protects a stored state
        // from being destroyed by this path.
        if (set && AddState(fresh, aNotify, false)) {
            state = fresh;
        } else {
            // An id passed in another letter case than the stored one: the
            // new state is refused, and the stored state is the one to set.
            delete fresh;
            state = GetState(aId);
            if (state == nullptr)
                return false;
        }
    }
    Update(state, aValueText, aNotify);
    return true;
}

void LStateManager::RemoveAllStates()
{
    int count = fpTable->GetCount();
    for (int i = 0; i < count; ++i)
        delete static_cast<LIState*>(fpTable->GetAt(i));
    // Drops the pointers that the loop has just made stale and leaves an empty table that can be
    // filled again, as OnLoad does.
    fpTable->Clear();
}

bool LStateManager::AddListener(LStateListener* apListener, float aPriority)
{
    if (apListener == nullptr) {
        LERROR(u"AddListener failure. NULL arg.");
        return false;
    }
    // A repeated add answers true and changes nothing: a listener added with priority 1 and then
    // with 5 stays at 1. To move it, remove it first.
    if (fListeners.Contains(apListener))
        return true;
    LPriorityListeners::Change change = fListeners.Insert(apListener, aPriority);
    if (!change.listener)
        LASSERT_FAILURE(u"");
    if (!change.priority)
        LASSERT_FAILURE(u"");
    return true;
}

bool LStateManager::RemoveListener(LStateListener* apListener)
{
    if (apListener == nullptr) {
        LERROR(u"RemoveListener failure. NULL arg.");
        return false;
    }
    // An unknown listener is answered with false and no log line, so removing twice is harmless.
    if (!fListeners.Contains(apListener))
        return false;
    LPriorityListeners::Change change = fListeners.Remove(apListener);
    if (!change.listener || !change.priority)
        LASSERT_FAILURE(u"RemoveListener failure.");
    return true;
}

void LStateManager::AbortNotify()
{
    fListeners.Abort();
}

void LStateManager::NotifyListeners(LIState* apState)
{
    fListeners.Notify<LStateListener>([apState](LStateListener* apListener) { apListener->OnStateUpdated(apState); });
}

void LStateManager::Dump()
{
    const LString rule(u"----------------------------------------");
    Report(rule);
    Report(LString(u"STATES"));
    Report(rule);
    int count = fpTable->GetCount();
    for (int i = 0; i < count; ++i) {
        LIState* state = static_cast<LIState*>(fpTable->GetAt(i));
        // The type decides what the untyped pointer is cast to, so value and type must agree.
        // States without a value are left out of the list.
        void* value = state->GetValue();
        if (value == nullptr)
            continue;
        switch (state->GetType()) {
        case LIState::TYPE_BOOLEAN:
            Report(LString(u"<boolean>: ") + state->GetId() + u": " + *static_cast<bool*>(value));
            break;
        case LIState::TYPE_NUMBER:
            Report(LString(u" <number>:") + state->GetId() + u": " + *static_cast<float*>(value));
            break;
        case LIState::TYPE_STRING:
            Report(LString(u" <string>:") + state->GetId() + u": " + *static_cast<LString*>(value));
            break;
        default: break;
        }
    }
    Report(rule);
}

bool LStateManager::OnSave(LIStream& aStream)
{
    int count = fpTable->GetCount();
    bool written = aStream.WriteInt(count);
    // Write stands before the && so that it runs even after an earlier failure. Swapped round, the
    // first failure would suppress the remaining records, though the count has already promised
    // them.
    for (int i = 0; i < count; ++i)
        written = static_cast<LIState*>(fpTable->GetAt(i))->Write(aStream) && written;
    return written;
}

bool LStateManager::OnLoad(LIStream& aStream, float)
{
    RemoveAllStates();
    int count = 0;
    // A negative count is refused; a count of 0 is valid and leaves an empty table with a true
    // answer.
    if (!aStream.ReadInt(count) || count < 0)
        return false;
    bool loaded = true;
    for (int i = 0; i < count; ++i) {
        LIState* state = LNEW LIState();
        if (state == nullptr)
            return false;
        // A record that cannot be read leaves the stream at an unknown place, so loading ends. The
        // states loaded before it stay in the table.
        if (!state->Read(aStream)) {
            delete state;
            return false;
        }
        // A refused state does not end the loop, since its record has been read whole and the next
        // one follows. Three records whose second repeats the first id give two stored states and
        // a false answer.
        if (!Store(state)) {
            delete state;
            LASSERT_FAILURE(u"Add failure.");
            loaded = false;
        }
    }
    return loaded;
}

LString LStateManager::ToString() const
{
    return FormatDump("LStateManager", this);
}
