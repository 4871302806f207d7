// LHashKeyList: the engine's string-keyed map. Untyped values under LString
// keys, kept in insertion order so entries can be walked by position, and
// found through an index of (hash, position) pairs in ascending hash order.
//
// Contracts:
// - A list built with unchecked adds must be sorted with Sort before Find,
//   IndexOf, Remove or a checked Add/AddAt; positional access works always.
// - Lookups compare keys within the run of equal hashes, so a key that only
//   shares its hash with a stored key is not found. Where two stored keys
//   compare equal (unchecked adds, or keys that fold together when
//   SetIgnoreCase is turned on) the lower position wins.
// - The list owns its pairs and key copies, never the values.
// - Add and AddAt answer the key's hash, or 0 when refused; the empty key
//   hashes to 0 as well.
#pragma once

#include "container/LHashIndex.h"
#include "container/LVector.h"
#include "container/LVectorString.h"
#include "object/LBase.h"

// The engine's name hash: for each UTF-16 unit up to the first zero,
// h = rotate-left(h, aShift) + unit, A-Z folded to a-z when aIgnoreCase.
unsigned int HashString(const LString& aKey, int aShift, bool aIgnoreCase);

class LHashKeyList : public LBase
{
public:
    LHashKeyList(int aHashShift, bool aIgnoreCase);
    LHashKeyList(const LHashKeyList&) = delete;
    LHashKeyList& operator=(const LHashKeyList&) = delete;
    // Clears the list; values are not deleted.
    ~LHashKeyList() override;

    // Appends the entry. With aCheckDuplicates an equal key is refused with
    // "AddAt failure. Duplicate key:"; without it the index is left unsorted.
    unsigned int Add(const LString& aKey, void* apValue, bool aCheckDuplicates);
    // Inserts the entry at position aIndex, 0..count-1 (never appends).
    unsigned int AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates);

    void* Find(const LString& aKey) const;
    // The value of an entry with that hash, comparing no keys.
    void* FindByHash(unsigned int aHash) const;
    int IndexOf(const LString& aKey) const;
    // Removes the entry; its value goes to *opValue when opValue is given.
    bool Remove(const LString& aKey, void** opValue);

    void* GetAt(int aIndex) const;
    void* operator[](int aIndex) const { return GetAt(aIndex); }
    bool GetKeyAt(int aIndex, LString& aKey) const;
    // *oppValues / *oppKeys must be null; the new arrays are the caller's (delete[]).
    bool GetArrayOfData(void*** oppValues) const;
    bool GetArrayOfKeys(LString** oppKeys) const;

    int GetCount() const { return fValues.GetCount(); }
    int GetHashShift() const { return fHashShift; }
    bool GetIgnoreCase() const { return fIgnoreCase; }
    // Sets the case rule; stored entries are hashed again under it and the
    // index re-sorted, so every key stays reachable.
    void SetIgnoreCase(bool aIgnoreCase);
    // Counts the pairs whose hash equals that of the pair before them.
    int RecountCollisions();
    // Brings the index into ascending hash order; always true.
    bool Sort();
    // Deletes the pairs and releases the storage of all three vectors.
    void Clear();

    LString ToString() const override;

protected:
    // The keys in position order, for derived lists that read them through
    // the vector's own checks.
    const LVectorString& GetKeys() const { return fKeys; }
    // Removes the entry at a position (pair, key and value, as Remove does);
    // its value goes to *opValue when opValue is given. A position outside
    // the list is reported by the value vector and answers false.
    bool RemoveEntryAt(int aIndex, void** opValue);

private:
    // Removes the pair at aPosition of the index with its key and value.
    void RemovePair(int aPosition, void** opValue);
    unsigned int Hash(const LString& aKey) const { return HashString(aKey, fHashShift, fIgnoreCase); }
    bool KeyEquals(int aIndex, const LString& aKey) const;
    // Position in the index of the entry with the key, or -1.
    int Locate(const LString& aKey) const;
    // Where a checked insertion puts its pair, or -1 for a duplicate key.
    int CheckedPosition(const LString& aKey, unsigned int aHash);
    // Stores the entry at aIndex (count appends).
    unsigned int Store(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates);

    LHashIndex fPairs;
    LVectorString fKeys;
    LVector fValues;
    int fHashShift;
    bool fCollisionsValid = false;
    int fCollisions = 0;
    bool fIgnoreCase;
};
