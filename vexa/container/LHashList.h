// LHashList: maps 32-bit hashes to untyped values, found by binary search
// over an index in ascending hash order. Entries are addressed by a hash the
// caller supplies or by a string key reduced to its HashString; keys are
// never stored, so two keys with one hash are one entry. Values stay in
// insertion order; the list never deletes a value.
//
// Contracts: unchecked adds leave the index unsorted and the next search
// sorts it once. With unchecked adds a hash may be stored twice.
#pragma once

#include "container/LHashIndex.h"
#include "container/LString.h"
#include "container/LVector.h"

class LHashList
{
public:
    LHashList(int aHashShift, bool aIgnoreCase);
    LHashList(const LHashList&) = delete;
    LHashList& operator=(const LHashList&) = delete;
    // Clears the list; values are not deleted.
    ~LHashList();

    // True when stored; false when the check found the hash (reported).
    bool Add(unsigned int aHash, void* apValue, bool aCheckDuplicates);
    // The key's hash when stored, 0 when refused (the empty key hashes to 0).
    unsigned int Add(const LString& aKey, void* apValue, bool aCheckDuplicates);
    // Inserts the value at position aIndex, 0..count-1 (never appends).
    bool AddAt(int aIndex, unsigned int aHash, void* apValue, bool aCheckDuplicates);
    unsigned int AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates);

    // A stored null value cannot be told from a missing entry.
    void* Find(unsigned int aHash);
    // A miss in a non-empty list is reported with "Key not found: ".
    void* Find(const LString& aKey);
    int IndexOf(const LString& aKey);
    // aStart when no entry holds it (whatever the range); otherwise the
    // first free hash met walking from aStart through aMin..aMax (wrapping
    // once), or 0 when the range is full or invalid.
    unsigned int FindUnusedHash(unsigned int aStart, bool aAscending, unsigned int aMin, unsigned int aMax);
    // *oppValue must be null on entry and receives the removed value.
    bool Remove(unsigned int aHash, void** oppValue);
    bool Remove(const LString& aKey, void** oppValue);

    // *oppValues must be null; the new array is the caller's (delete[]).
    bool GetArrayOfData(void*** oppValues) const;
    void* GetAt(int aIndex) const;
    void* operator[](int aIndex) const { return GetAt(aIndex); }
    int GetCount() const { return fValues.GetCount(); }
    int GetHashShift() const { return fHashShift; }
    bool Sort();
    // Deletes the pairs and releases the storage of both vectors.
    void Clear();

private:
    enum class Outcome { Stored, Duplicate, Failed };

    unsigned int Hash(const LString& aKey) const;
    // Position of a pair holding the hash (sorting first if needed), or -1.
    int Locate(unsigned int aHash);
    Outcome Store(int aIndex, unsigned int aHash, void* apValue, bool aCheckDuplicates);
    bool IndexInRange(int aIndex) const;
    bool RemoveHash(unsigned int aHash, void** oppValue, bool aKeyForm);

    LHashIndex fPairs;
    LVector fValues;
    int fHashShift;
    bool fSorted = false;
    bool fIgnoreCase;
};
