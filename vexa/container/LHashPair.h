// LHashPair: one record of a sorted hash index: the hash of an entry and
// the entry's position in its owner's value (and key) vectors.
#pragma once

struct LHashPair
{
    LHashPair() = default;
    LHashPair(unsigned int aHash, int aIndex) : hash(aHash), index(aIndex) {}

    unsigned int hash = 0;
    int index = 0;
};
