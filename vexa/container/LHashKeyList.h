// LHashKeyList: the engine's string-keyed map. Untyped values under LString
// keys, kept in insertion order so entries can be walked by position, and
// found through an index of (hash, position) pairs: an open-addressing table
// keyed by the hash, so a lookup or a checked add costs one hash and a few
// probes whatever the list's size.
//
// Contracts:
// - A list built with unchecked adds must be sorted with Sort before Find,
//   IndexOf, Remove or a checked Add/AddAt; positional access works always.
// - Lookups compare keys among the entries of equal hash, so a key that only
//   shares its hash with a stored key is not found. Where two stored keys
//   compare equal (unchecked adds, or keys that fold together when
//   SetIgnoreCase is turned on) the lower position wins.
// - The list owns its pairs and key copies, never the values.
// - Add and AddAt answer the key's hash, or 0 when refused; the empty key
//   hashes to 0 as well.
#pragma once

#include "container/LVector.h"
#include "container/LVectorString.h"
#include "container/LVectorUInt.h"
#include "memory/LArena.h"
#include "object/LBase.h"

// The engine's name hash: for each UTF-16 unit up to the first zero,
// h = rotate-left(h, aShift) + unit, A-Z folded to a-z when aIgnoreCase.
unsigned int HashString(const LString& aKey, int aShift, bool aIgnoreCase);
// The same hash of aLength units (up to the first zero among them).
unsigned int HashUnits(const char16_t* apUnits, int aLength, int aShift, bool aIgnoreCase);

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
    // A checked Add that answers whether the value was stored: unlike Add's
    // hash it tells a stored empty key from a refused one, so an owner that
    // frees what was refused never frees what the list now holds.
    bool Insert(const LString& aKey, void* apValue);
    // Inserts the entry at position aIndex, 0..count-1 (never appends).
    unsigned int AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates);

    void* Find(const LString& aKey) const;
    // Find of the key made of aLength units, without building it.
    void* FindUnits(const char16_t* apUnits, int aLength) const;
    // Find of aKey with A-Z lowered: what Find(aKey.ToLower()) answers,
    // without building the lowered key.
    void* FindLowered(const LString& aKey) const;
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
    // A checked Add that keeps apKey itself as the stored key copy. When the
    // key is refused the caller keeps apKey.
    unsigned int AddOwnedKey(LString* apKey, void* apValue);
    // The arena the list's arrays come from while it is open (null: the
    // heap). Every change to the list afterwards touches the arena, so its
    // owner knows the list no longer holds just what was made in it.
    void UseArena(LArena* apArena);
    LArena* GetArena() const { return fpArena; }
    // Empties the list like Clear without touching its keys or its arrays,
    // which lie in an arena released as a whole.
    void AbandonEntries();
    // Frees the arrays an empty list still holds from its removed entries;
    // the list answers as before.
    void ReleaseEmptyStorage();

private:
    // One slot of the index: an entry's hash and position; index -1 is free.
    struct Slot
    {
        unsigned int hash;
        int index;
    };

    unsigned int Hash(const LString& aKey) const { return HashString(aKey, fHashShift, fIgnoreCase); }
    bool KeyEquals(int aIndex, const char16_t* apUnits, int aLength) const;
    // The first slot to probe for aHash.
    int Home(unsigned int aHash) const;
    // Slot of the lowest position whose key equals aKey, or -1.
    int Locate(const char16_t* apUnits, int aLength, unsigned int aHash) const;
    int Locate(const LString& aKey, unsigned int aHash) const { return Locate(aKey.GetChars(), aKey.GetLength(), aHash); }
    // Files a pair; false when the index cannot grow.
    bool InsertSlot(unsigned int aHash, int aIndex);
    // Frees a slot and moves later slots of its probe chain back.
    void EraseSlot(int aSlot);
    // Rebuilds the index with aSize slots (a power of two).
    bool Rehash(int aSize);
    // Adds aDelta to every stored position of at least aFrom.
    void ShiftIndices(int aFrom, int aDelta);
    // Removes the entry of a slot with its key and value.
    void RemoveSlot(int aSlot, void** opValue);
    // A change to the list's entries or index: the arena is no longer intact.
    void Changed()
    {
        if (fpArena != nullptr)
            fpArena->Touch();
    }
    // Stores the entry at aIndex (count appends).
    // With apOwned (appending only) that string becomes the stored key.
    unsigned int Store(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates, LString* apOwned);

    // The first index, of kInlineSlots slots, lives in the list itself:
    // most lists (a data file's groups) never outgrow it.
    static constexpr int kInlineSlots = 8;
    Slot* fpSlots = nullptr;
    int fSlotCount = 0;
    Slot fInline[kInlineSlots];
    LVectorString fKeys;
    LVector fValues;
    // Hashes of the pairs added unchecked since the index was last in order,
    // in the order of the adds: they are counted last by RecountCollisions.
    LVectorUInt* fpUnsorted = nullptr;
    LArena* fpArena = nullptr;
    int fHashShift;
    int fCollisions = 0;
    // False after Clear until the next add: the pair vector then has no
    // storage, which Sort reports.
    bool fHasStorage = true;
    // Whether two stored keys may compare equal (after an unchecked add, or
    // once the case rule folds keys together); false while lookups can
    // stop at the first equal key.
    bool fMayHoldEqualKeys = false;
    bool fIgnoreCase;
};
