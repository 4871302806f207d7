// LTableCore: the chained hash table shared by LTableUInt and LTableString.
// A fixed number of slots, chosen at construction (10 when not positive),
// each holding one key list; a key is stored at most once. The table owns
// its slot vector and lists, never the values; users that own their values
// fetch them with GetArrayOfData and delete them before clearing.
//
// Every operation with an output wants a variable that holds null and
// reports "Invalid argument." otherwise. Arrays handed out belong to the
// caller (delete[]); within a slot they keep insertion order.
//
// The concrete table (Owner) supplies SlotOf(key), PrepareList(list) (run
// before every keyed operation), NewList, NewSlots, NewValueArray and
// NewKeyArray (charged to its source), Report(LTableFailure, value) and
// kBadSlotCount, what GetSlotCount answers for a bad slot.
#pragma once

#include "container/LString.h"
#include "container/LVector.h"
#include "object/LBase.h"
#include "stdlib/LLog.h"

enum class LTableFailure
{
    InvalidArgument, // output missing or not null
    SlotRange,       // slot number outside 0..slotCount-1
    SlotFetch,       // a slot's list could not be fetched
};

// Logs the line of a table failure from the source file that expands it.
#define LTABLE_REPORT(failure, value)                                      \
    do {                                                                   \
        if ((failure) == LTableFailure::InvalidArgument)                   \
            LERROR(u"Invalid argument.");                                  \
        else if ((failure) == LTableFailure::SlotRange)                    \
            LERROR(LString(u"Slot index out of bounds: ") + (value));      \
        else                                                               \
            LASSERT_FAILURE(u"");                                          \
    } while (false)

template <typename Key, typename List, typename Owner>
class LTableCore : public LBase
{
public:
    // True when stored; false, silently, when the key is present.
    bool Add(const Key& aKey, void* apValue)
    {
        List* list = KeyList(aKey);
        if (list == nullptr || list->ContainsKey(aKey) || !list->Add(aKey, apValue))
            return false;
        ++fCount;
        return true;
    }

    bool Contains(const Key& aKey) const
    {
        List* list = KeyList(aKey);
        return list != nullptr && list->ContainsKey(aKey);
    }

    bool Get(const Key& aKey, void** oppValue) const
    {
        if (!CheckOutput(oppValue))
            return false;
        List* list = KeyList(aKey);
        return list != nullptr && list->Get(aKey, oppValue);
    }

    bool Remove(const Key& aKey, void** oppValue)
    {
        if (!CheckOutput(oppValue))
            return false;
        List* list = KeyList(aKey);
        if (list == nullptr || !list->RemoveKey(aKey, oppValue))
            return false;
        --fCount;
        return true;
    }

    void Clear()
    {
        for (int slot = 0; slot < SlotTotal(); ++slot) {
            if (List* list = ListAt(slot))
                list->Clear();
        }
        fCount = 0;
    }

    int GetCount() const { return fCount; }

    // All values, slot 0 first.
    bool GetArrayOfData(void*** oppValues) const { return Gather<void*>(oppValues, Owner::NewValueArray, &List::GetArrayOfData); }
    // All keys, slot 0 first.
    bool GetArrayOfKeys(Key** oppKeys) const { return Gather<Key>(oppKeys, Owner::NewKeyArray, &List::GetArrayOfKeys); }

    bool GetSlotData(int aSlot, void*** oppValues) const
    {
        if (!CheckOutput(oppValues))
            return false;
        List* list = CheckedSlot(aSlot);
        return list != nullptr && list->GetArrayOfData(oppValues);
    }

    bool GetSlotKeys(int aSlot, Key** oppKeys) const
    {
        if (!CheckOutput(oppKeys))
            return false;
        List* list = CheckedSlot(aSlot);
        return list != nullptr && list->GetArrayOfKeys(oppKeys);
    }

    int GetSlotCount(int aSlot) const
    {
        List* list = CheckedSlot(aSlot);
        return list != nullptr ? list->GetCount() : Owner::kBadSlotCount;
    }

protected:
    explicit LTableCore(int aSlotCount) : fSlotCount(aSlotCount > 0 ? aSlotCount : 10)
    {
        fpSlots = Owner::NewSlots(fSlotCount);
        if (fpSlots == nullptr)
            return;
        for (int slot = 0; slot < fSlotCount; ++slot)
            fpSlots->Add(Owner::NewList());
    }

    LTableCore(const LTableCore&) = delete;
    LTableCore& operator=(const LTableCore&) = delete;

    // Deletes every list (and so every element) and the slot vector.
    ~LTableCore() override
    {
        for (int slot = 0; slot < SlotTotal(); ++slot)
            delete ListAt(slot);
        delete fpSlots;
    }

    int fCount = 0;
    int fSlotCount;
    LVector* fpSlots = nullptr;

private:
    const Owner& Self() const { return static_cast<const Owner&>(*this); }

    int SlotTotal() const { return fpSlots != nullptr ? fpSlots->GetCount() : 0; }
    List* ListAt(int aSlot) const { return fpSlots != nullptr ? static_cast<List*>((*fpSlots)[aSlot]) : nullptr; }

    // The key's slot list, prepared for a keyed operation.
    List* KeyList(const Key& aKey) const
    {
        List* list = ListAt(Self().SlotOf(aKey));
        if (list != nullptr)
            Self().PrepareList(list);
        return list;
    }

    // The list of a slot number given by the caller.
    List* CheckedSlot(int aSlot) const
    {
        if (aSlot < 0 || aSlot >= fSlotCount) {
            Owner::Report(LTableFailure::SlotRange, aSlot);
            return nullptr;
        }
        void* list = nullptr;
        if (fpSlots == nullptr || !fpSlots->GetAt(aSlot, &list) || list == nullptr) {
            Owner::Report(LTableFailure::SlotFetch, 0);
            return nullptr;
        }
        return static_cast<List*>(list);
    }

    template <typename T>
    static bool CheckOutput(T** oppOutput)
    {
        if (oppOutput != nullptr && *oppOutput == nullptr)
            return true;
        Owner::Report(LTableFailure::InvalidArgument, 0);
        return false;
    }

    // One array of every list's items, visiting slots in order.
    template <typename T>
    bool Gather(T** oppItems, T* (*aNewArray)(int), bool (List::*aListArray)(T**) const) const
    {
        if (!CheckOutput(oppItems))
            return false;
        T* items = aNewArray(fCount);
        if (items == nullptr)
            return false;
        int filled = 0;
        for (int slot = 0; slot < SlotTotal(); ++slot) {
            List* list = ListAt(slot);
            T* part = nullptr;
            if (list == nullptr || list->GetCount() == 0 || !(list->*aListArray)(&part))
                continue;
            for (int i = 0; i < list->GetCount() && filled < fCount; ++i)
                items[filled++] = part[i];
            delete[] part;
        }
        *oppItems = items;
        return true;
    }
};
