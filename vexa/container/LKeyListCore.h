// LKeyListCore: the doubly linked key/value list shared by LKeyListUInt and
// LKeyListString. Positions run from 0 at the head to count-1 at the tail;
// keys may repeat (the tables above keep them unique). The list owns its
// elements, never the values.
//
// Output arguments: Get, GetDataAt and the array getters want a variable
// that holds null; GetKeyAt refuses only a missing one; RemoveAt and the
// element refuse a value output already holding a pointer. Arrays handed
// out belong to the caller (delete[]).
//
// The concrete list (Owner) supplies NewElement, NewValueArray and
// NewKeyArray (charged to its source), ReportInvalidArgument (logged from its source), KeysEqual,
// and kClearOutputs: whether RemoveAt with a bad index clears the outputs.
#pragma once

#include "object/LBase.h"

template <typename Key, typename Element, typename Owner>
class LKeyListCore : public LBase
{
public:
    // Links a new element in at aIndex (0..count); false for another index
    // or when the element cannot be allocated.
    bool AddAt(int aIndex, const Key& aKey, void* apValue)
    {
        if (aIndex < 0 || aIndex > fCount)
            return false;
        Element* element = Owner::NewElement(aKey, apValue);
        if (element == nullptr)
            return false;
        if (fCount == 0) {
            fpHead = element;
            fpTail = element;
        } else if (aIndex == 0) {
            fpHead->InsertBefore(element);
            fpHead = element;
        } else if (aIndex == fCount) {
            fpTail->InsertAfter(element);
            fpTail = element;
        } else {
            ElementAt(aIndex)->InsertBefore(element);
        }
        ++fCount;
        return true;
    }

    bool Add(const Key& aKey, void* apValue) { return AddAt(fCount, aKey, apValue); }
    bool AddTail(const Key& aKey, void* apValue) { return AddAt(fCount, aKey, apValue); }
    bool AddHead(const Key& aKey, void* apValue) { return AddAt(0, aKey, apValue); }

    // Deletes every element.
    void Clear()
    {
        Element* element = fpHead;
        for (int i = 0; i < fCount && element != nullptr; ++i) {
            Element* next = element->GetNext();
            delete element;
            element = next;
        }
        fpHead = nullptr;
        fpTail = nullptr;
        fCount = 0;
    }

    int GetCount() const { return fCount; }

    int IndexOfKey(const Key& aKey) const
    {
        int index = 0;
        for (Element* e = fpHead; e != nullptr; e = e->GetNext(), ++index) {
            if (Self().KeysEqual(KeyOf(e), aKey))
                return index;
        }
        return -1;
    }

    int IndexOfData(void* apValue) const
    {
        int index = 0;
        for (Element* e = fpHead; e != nullptr; e = e->GetNext(), ++index) {
            if (e->GetData() == apValue)
                return index;
        }
        return -1;
    }

    bool ContainsKey(const Key& aKey) const { return IndexOfKey(aKey) != -1; }
    bool ContainsData(void* apValue) const { return IndexOfData(apValue) != -1; }

    // The value of the first element with the key.
    bool Get(const Key& aKey, void** oppValue) const
    {
        if (!CheckOutput(oppValue))
            return false;
        int index = IndexOfKey(aKey);
        if (index < 0)
            return false;
        *oppValue = ElementAt(index)->GetData();
        return true;
    }

    // Outside the list *oppValue becomes null and the answer is false.
    bool GetDataAt(int aIndex, void** oppValue) const
    {
        if (!CheckOutput(oppValue))
            return false;
        if (aIndex < 0 || aIndex >= fCount) {
            *oppValue = nullptr;
            return false;
        }
        *oppValue = ElementAt(aIndex)->GetData();
        return true;
    }

    Element* GetHeadElement() const { return fpHead; }
    Element* GetTailElement() const { return fpTail; }

    bool GetArrayOfData(void*** oppValues) const
    {
        if (!CheckOutput(oppValues))
            return false;
        void** values = Owner::NewValueArray(fCount);
        if (values == nullptr)
            return false;
        int i = 0;
        for (Element* e = fpHead; e != nullptr && i < fCount; e = e->GetNext())
            values[i++] = e->GetData();
        *oppValues = values;
        return true;
    }

    bool GetArrayOfKeys(Key** oppKeys) const
    {
        if (!CheckOutput(oppKeys))
            return false;
        Key* keys = Owner::NewKeyArray(fCount);
        if (keys == nullptr)
            return false;
        int i = 0;
        for (Element* e = fpHead; e != nullptr && i < fCount; e = e->GetNext())
            keys[i++] = KeyOf(e);
        *oppKeys = keys;
        return true;
    }

    // Removes the element at aIndex, handing out its key and value where asked.
    bool RemoveAt(int aIndex, Key* opKey, void** oppValue)
    {
        if (aIndex < 0 || aIndex >= fCount) {
            if (Owner::kClearOutputs) {
                if (opKey != nullptr)
                    *opKey = Key();
                if (oppValue != nullptr)
                    *oppValue = nullptr;
            }
            return false;
        }
        if (oppValue != nullptr && *oppValue != nullptr) {
            Owner::ReportInvalidArgument();
            return false;
        }
        Element* element = aIndex == 0 ? fpHead : (aIndex == fCount - 1 ? fpTail : ElementAt(aIndex));
        Element* head = element == fpHead ? element->GetNext() : fpHead;
        Element* tail = element == fpTail ? element->GetPrevious() : fpTail;
        element->Remove(opKey, oppValue);
        fpHead = head;
        fpTail = tail;
        --fCount;
        return true;
    }

    bool RemoveHead(Key* opKey, void** oppValue) { return RemoveAt(0, opKey, oppValue); }
    bool RemoveTail(Key* opKey, void** oppValue) { return RemoveAt(fCount - 1, opKey, oppValue); }

    // Removes the first element with the key; false when there is none.
    bool RemoveKey(const Key& aKey, void** oppValue)
    {
        int index = IndexOfKey(aKey);
        return index >= 0 && RemoveAt(index, nullptr, oppValue);
    }

    // Removes every element with the key; false as soon as a removal fails.
    bool RemoveAllKey(const Key& aKey)
    {
        for (int index = IndexOfKey(aKey); index >= 0; index = IndexOfKey(aKey)) {
            if (!RemoveAt(index, nullptr, nullptr))
                return false;
        }
        return true;
    }

    bool RemoveAllData(void* apValue)
    {
        for (int index = IndexOfData(apValue); index >= 0; index = IndexOfData(apValue)) {
            if (!RemoveAt(index, nullptr, nullptr))
                return false;
        }
        return true;
    }

protected:
    LKeyListCore() = default;
    LKeyListCore(const LKeyListCore&) = delete;
    LKeyListCore& operator=(const LKeyListCore&) = delete;
    ~LKeyListCore() override { Clear(); }

    // Outside the list *opKey becomes the empty key and the answer is false.
    bool GetKeyAt(int aIndex, Key* opKey) const
    {
        if (opKey == nullptr) {
            Owner::ReportInvalidArgument();
            return false;
        }
        if (aIndex < 0 || aIndex >= fCount) {
            *opKey = Key();
            return false;
        }
        *opKey = KeyOf(ElementAt(aIndex));
        return true;
    }

    // Peeks at the head or tail element.
    bool Peek(Element* apElement, Key* opKey, void** oppValue) const
    {
        if (apElement == nullptr) {
            if (oppValue != nullptr)
                *oppValue = nullptr;
            return false;
        }
        if (opKey != nullptr)
            *opKey = KeyOf(apElement);
        if (oppValue != nullptr) {
            if (*oppValue != nullptr) {
                Owner::ReportInvalidArgument();
                return false;
            }
            *oppValue = apElement->GetData();
        }
        return true;
    }

    // Removes the first element holding the value, its key to opKey.
    bool RemoveFirstData(void* apValue, Key* opKey)
    {
        int index = IndexOfData(apValue);
        return index >= 0 && RemoveAt(index, opKey, nullptr);
    }

    Element* ElementAt(int aIndex) const
    {
        Element* element = fpHead;
        for (int i = 0; i < aIndex && element != nullptr; ++i)
            element = element->GetNext();
        return element;
    }

    static bool KeysEqual(const Key& aFirst, const Key& aSecond) { return aFirst == aSecond; }
    static constexpr bool kClearOutputs = true;

    int fCount = 0;
    Element* fpHead = nullptr;
    Element* fpTail = nullptr;

private:
    const Owner& Self() const { return static_cast<const Owner&>(*this); }

    static const Key& KeyOf(const Element* apElement) { return apElement->fKey; }

    template <typename T>
    static bool CheckOutput(T** oppOutput)
    {
        if (oppOutput != nullptr && *oppOutput == nullptr)
            return true;
        Owner::ReportInvalidArgument();
        return false;
    }
};
