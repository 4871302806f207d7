/*
 * Keeps values in insertion order beside an index of pairs, each joining a hash to a place in the
 * value vector. Both adding forms end in Store and both removing forms in RemoveHash, where the
 * two vectors change together and stored places are shifted when entries move. Searches go through
 * Locate, which first sorts an index that an unchecked add left out of order, so a lookup may
 * reorder the pairs but not the values.
 */
#include "container/LHashList.h"

#include "container/LHashKeyList.h"
#include "stdlib/LLog.h"

LHashList::LHashList(int aHashShift, bool aIgnoreCase) : fHashShift(aHashShift), fIgnoreCase(aIgnoreCase) {}

LHashList::~LHashList()
{
    Clear();
}

unsigned int LHashList::Hash(const LString& aKey) const
{
    return HashString(aKey, fHashShift, fIgnoreCase);
}

// Answers a place in the index, not among the values; callers go on through the pair's index.
// Adding hashes 30, then 10 gives the sorted pairs (10, 1) and (30, 0), so 30 is found at position
// 1 while its value lies at 0.
int LHashList::Locate(unsigned int aHash)
{
    if (GetCount() == 0)
        return -1;
    if (!fSorted)
        Sort();
    int position = -1;
    return fPairs.Search(aHash, &position) ? position : -1;
}

LHashList::Outcome LHashList::Store(int aIndex, unsigned int aHash, void* apValue, bool aCheckDuplicates)
{
    const int count = GetCount();
    int position = fPairs.GetCount();
    if (count == 0) {
        // One entry is in order whatever its hash, so even an unchecked add leaves the index
        // sorted here. This also renews the flag after Clear, which does not touch it.
        fSorted = true;
    } else if (aCheckDuplicates) {
        if (!fSorted)
            Sort();
        if (fPairs.Search(aHash, &position))
            return Outcome::Duplicate;
        position = fPairs.InsertPosition(aHash, position);
    } else {
        // The pair goes to the end of the index whatever its hash, so a binary search must wait
        // for the next Sort.
        fSorted = false;
    }
    // Without its pair nothing is stored, so pairs and values keep one length.
    LHashPair* pair = LHashIndex::NewPair(aHash, aIndex);
    if (pair == nullptr) {
        LASSERT_FAILURE(u"");
        return Outcome::Failed;
    }
    const bool append = aIndex == count;
    // Runs before the new pair goes in, or that pair would be shifted too. Inserting at 1 among
    // three entries turns stored places 1 and 2 into 2 and 3.
    if (!append)
        fPairs.ShiftIndices(aIndex, 1);
    if (!fPairs.Insert(position, pair))
        LASSERT_FAILURE(u"");
    if (!(append ? fValues.Add(apValue) : fValues.AddAt(aIndex, apValue)))
        LASSERT_FAILURE(u"");
    return Outcome::Stored;
}

bool LHashList::Add(unsigned int aHash, void* apValue, bool aCheckDuplicates)
{
    Outcome outcome = Store(GetCount(), aHash, apValue, aCheckDuplicates);
    if (outcome == Outcome::Duplicate)
        LERROR(LString(u"Hash matching aHash found in list. aHash: ") + aHash);
    return outcome == Outcome::Stored;
}

unsigned int LHashList::Add(const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    const unsigned int hash = Hash(aKey);
    Outcome outcome = Store(GetCount(), hash, apValue, aCheckDuplicates);
    if (outcome == Outcome::Duplicate)
        LERROR(LString(u"Hash matching aKey found in list. aKey: ") + aKey);
    return outcome == Outcome::Stored ? hash : 0;
}

bool LHashList::IndexInRange(int aIndex) const
{
    if (aIndex >= 0 && aIndex < GetCount())
        return true;
    LERROR(u"AddAt failure. Index out of bounds.");
    return false;
}

bool LHashList::AddAt(int aIndex, unsigned int aHash, void* apValue, bool aCheckDuplicates)
{
    if (!IndexInRange(aIndex))
        return false;
    Outcome outcome = Store(aIndex, aHash, apValue, aCheckDuplicates);
    if (outcome == Outcome::Duplicate)
        LERROR(LString(u"Hash matching aHash found in list. aHash: ") + aHash);
    return outcome == Outcome::Stored;
}

unsigned int LHashList::AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    if (!IndexInRange(aIndex))
        return 0;
    const unsigned int hash = Hash(aKey);
    Outcome outcome = Store(aIndex, hash, apValue, aCheckDuplicates);
    if (outcome == Outcome::Duplicate)
        LERROR(LString(u"Hash matching aKey found in list. aKey: ") + aKey);
    return outcome == Outcome::Stored ? hash : 0;
}

void* LHashList::Find(unsigned int aHash)
{
    int position = Locate(aHash);
    return position < 0 ? nullptr : fValues[fPairs.At(position)->index];
}

void* LHashList::Find(const LString& aKey)
{
    // An empty list answers null without reporting a miss.
    if (GetCount() == 0)
        return nullptr;
    int position = Locate(Hash(aKey));
    if (position < 0) {
        LERROR(LString(u"Key not found: ") + aKey);
        return nullptr;
    }
    return fValues[fPairs.At(position)->index];
}

int LHashList::IndexOf(const LString& aKey)
{
    int position = Locate(Hash(aKey));
    return position < 0 ? -1 : fPairs.At(position)->index;
}

unsigned int LHashList::FindUnusedHash(unsigned int aStart, bool aAscending, unsigned int aMin, unsigned int aMax)
{
    // Presence of a pair, not a non-null value, decides what is free.
    if (Locate(aStart) < 0)
        return aStart;
    if (aMin >= aMax) {
        LERROR(u"Invalid range.");
        return 0;
    }
    // At most one round: back at the start, or every value of the range
    // tried. A start outside the range walks toward it first; those
    // candidates do not count against the range, and the walk is bounded by
    // the pairs it has to step over.
    const unsigned long long span = static_cast<unsigned long long>(aMax) - aMin + 1;
    // Counted in 64 bits because the range 0..0xFFFFFFFF spans 2^32 values, which would wrap to 0
    // in 32 bits.
    unsigned long long tried = 0;
    unsigned int candidate = aStart;
    for (;;) {
        // Stepping past an end wraps to the other one: ascending from 6 in 5..7 tries 7, then 5,
        // and stops on coming back to 6.
        if (aAscending)
            candidate = candidate >= aMax ? aMin : candidate + 1;
        else
            candidate = candidate <= aMin ? aMax : candidate - 1;
        if (candidate == aStart)
            return 0;
        if (Locate(candidate) < 0)
            return candidate;
        // A start outside the range is not met again after wrapping, so this count ends the walk:
        // from 9 ascending in 5..7, the third held value gives 0.
        if (candidate >= aMin && candidate <= aMax && ++tried >= span)
            return 0;
    }
}

bool LHashList::RemoveHash(unsigned int aHash, void** oppValue, bool aKeyForm)
{
    if (GetCount() == 0) {
        LERROR(u"List empty.");
        return false;
    }
    if (oppValue == nullptr || *oppValue != nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    int position = Locate(aHash);
    if (position < 0)
        return false;
    // Read before the pair is removed, as only the pair tells where the value lies.
    int index = fPairs.At(position)->index;
    if (!fPairs.RemoveAt(position))
        LASSERT_FAILURE(u"RemoveAt failure.");
    if (!fValues.RemoveAt(index, oppValue)) {
        if (aKeyForm)
            LASSERT_FAILURE(u"RemoveAt failure.");
        else
            LASSERT_FAILURE(u"");
    }
    // Later values have moved down by one: removing place 1 of three turns the stored 2 into 1.
    fPairs.ShiftIndices(index + 1, -1);
    return true;
}

bool LHashList::Remove(unsigned int aHash, void** oppValue)
{
    return RemoveHash(aHash, oppValue, false);
}

bool LHashList::Remove(const LString& aKey, void** oppValue)
{
    return RemoveHash(Hash(aKey), oppValue, true);
}

bool LHashList::GetArrayOfData(void*** oppValues) const
{
    return fValues.ToArray(oppValues) != 0;
}

void* LHashList::GetAt(int aIndex) const
{
    if (aIndex < 0 || aIndex >= GetCount()) {
        LERROR(u"Index out of bounds.");
        return nullptr;
    }
    return fValues[aIndex];
}

bool LHashList::Sort()
{
    if (!fPairs.Sort())
        LASSERT_FAILURE(u"");
    fSorted = true;
    return true;
}

void LHashList::Clear()
{
    fPairs.Clear();
    fValues.Clear();
}
