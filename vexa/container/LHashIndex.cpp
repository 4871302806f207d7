/*
 * Keeps owned hash pairs in a vector and finds them by binary search. A caller adds a pair by
 * passing the position from a missed Search to InsertPosition, then to Insert; RunStart and RunEnd
 * widen a hit to its equal hashes. Search relies on ascending order, which Insert does not check
 * and Sort restores.
 */
#include "container/LHashIndex.h"

#include "memory/LMemoryManager.h"

#include <cstdlib>

namespace {

int CompareHashPairs(const void* apFirst, const void* apSecond)
{
    const LHashPair* first = *static_cast<LHashPair* const*>(apFirst);
    const LHashPair* second = *static_cast<LHashPair* const*>(apSecond);
    // Compared rather than subtracted, since an unsigned difference may not fit the int result.
    if (first->hash != second->hash)
        return first->hash < second->hash ? -1 : 1;
    // Equal hashes keep entry order, so the first position of keys that
    // compare equal is met first.
    if (first->index != second->index)
        return first->index < second->index ? -1 : 1;
    return 0;
}

} // namespace

LHashIndex::~LHashIndex()
{
    Clear();
}

bool LHashIndex::Search(unsigned int aHash, int* opPosition) const
{
    int lo = 0;
    int hi = GetCount() - 1;
    int mid = -1;
    while (hi >= lo) {
        mid = (lo + hi) / 2;
        unsigned int hash = At(mid)->hash;
        if (hash == aHash) {
            *opPosition = mid;
            return true;
        }
        // With hashes 10, 20, 30, 40, a search for 25 probes positions 1 and 2 and misses at 2;
        // InsertPosition then answers 2, as 30 is not below 25.
        if (aHash < hash)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    *opPosition = mid;
    return false;
}

int LHashIndex::InsertPosition(unsigned int aHash, int aProbed) const
{
    if (aProbed < 0)
        return 0;
    return At(aProbed)->hash < aHash ? aProbed + 1 : aProbed;
}

int LHashIndex::RunStart(int aPosition) const
{
    // The position must hold a pair, as a hit from Search does.
    unsigned int hash = At(aPosition)->hash;
    while (aPosition > 0 && At(aPosition - 1)->hash == hash)
        --aPosition;
    return aPosition;
}

int LHashIndex::RunEnd(int aPosition) const
{
    unsigned int hash = At(aPosition)->hash;
    while (aPosition + 1 < GetCount() && At(aPosition + 1)->hash == hash)
        ++aPosition;
    return aPosition;
}

LHashPair* LHashIndex::NewPair(unsigned int aHash, int aIndex)
{
    return LNEW LHashPair(aHash, aIndex);
}

bool LHashIndex::Insert(int aPosition, LHashPair* apPair)
{
    // Appending grows by the vector's increment rather than one slot at a time.
    int stored = aPosition >= GetCount() ? fPairs.Add(apPair) : fPairs.AddAt(aPosition, apPair);
    if (stored)
        return true;
    delete apPair;
    return false;
}

bool LHashIndex::RemoveAt(int aPosition)
{
    void* pair = nullptr;
    if (!fPairs.RemoveAt(aPosition, &pair))
        return false;
    // The vector holds untyped pointers, so the cast is needed for a proper delete.
    delete static_cast<LHashPair*>(pair);
    return true;
}

void LHashIndex::ShiftIndices(int aFrom, int aDelta)
{
    // Pairs lie in hash order, not entry order, so the whole index is walked. From 2 by 1, indices
    // 1, 2, 3 become 1, 3, 4.
    for (int i = 0; i < GetCount(); ++i) {
        LHashPair* pair = At(i);
        if (pair->index >= aFrom)
            pair->index += aDelta;
    }
}

bool LHashIndex::Sort()
{
    void** pairs = nullptr;
    if (!fPairs.ToArray(&pairs))
        return false;
    int count = fPairs.GetCount();
    if (count > 1)
        std::qsort(pairs, static_cast<std::size_t>(count), sizeof(void*), CompareHashPairs);
    // Empties the vector but not the pairs, whose pointers are held in the array until SetArray
    // puts them back.
    fPairs.Clear();
    int restored = fPairs.SetArray(pairs, count);
    delete[] pairs;
    return restored != 0;
}

void LHashIndex::Clear()
{
    for (int i = 0; i < GetCount(); ++i)
        delete At(i);
    fPairs.Clear();
}
