// LHashIndex: the index of LHashKeyList and LHashList: an LVector of owned
// LHashPair records, kept (while its owner calls it sorted) in ascending
// unsigned hash order and searched by binary search. Each pair names the
// position of its entry in the owner's value vector. The index reports
// nothing itself: its owners log failures from their own sources.
#pragma once

#include "container/LHashPair.h"
#include "container/LVector.h"

class LHashIndex
{
public:
    LHashIndex() = default;
    LHashIndex(const LHashIndex&) = delete;
    LHashIndex& operator=(const LHashIndex&) = delete;
    // Deletes every pair.
    ~LHashIndex();

    int GetCount() const { return fPairs.GetCount(); }
    // The pair at a position of the index (0..count-1).
    LHashPair* At(int aPosition) const { return static_cast<LHashPair*>(fPairs[aPosition]); }

    // Binary search: true with the position of a pair holding aHash in
    // *opPosition; false with the last position probed (-1 when empty).
    bool Search(unsigned int aHash, int* opPosition) const;
    // Where a pair of aHash goes after a search that missed at aProbed.
    int InsertPosition(unsigned int aHash, int aProbed) const;
    // First and last position of the run of equal hashes around aPosition.
    int RunStart(int aPosition) const;
    int RunEnd(int aPosition) const;

    // A new pair, or null when it cannot be allocated.
    static LHashPair* NewPair(unsigned int aHash, int aIndex);
    // Puts the pair at aPosition (count appends); when the vector cannot
    // take it the pair is deleted and the answer is false.
    bool Insert(int aPosition, LHashPair* apPair);
    // Takes the pair at aPosition out of the index and deletes it.
    bool RemoveAt(int aPosition);
    // Adds aDelta to the index of every pair whose index is at least aFrom.
    void ShiftIndices(int aFrom, int aDelta);
    // Sorts by ascending hash, equal hashes by ascending index, through
    // ToArray, Clear and SetArray of the pair vector. False when the pairs
    // cannot be taken out (a cleared vector has no storage) or put back.
    bool Sort();
    // Deletes every pair and releases the vector's storage.
    void Clear();

private:
    LVector fPairs;
};
