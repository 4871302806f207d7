#include "container/LHashKeyList.h"

#include "stdlib/LLog.h"

#include <cstdint>

unsigned int HashString(const LString& aKey, int aShift, bool aIgnoreCase)
{
    const unsigned int left = static_cast<unsigned int>(aShift) & 31u;
    const unsigned int right = (32u - left) & 31u;
    const char16_t* units = aKey.GetChars();
    std::uint32_t hash = 0;
    for (int i = 0; i < aKey.GetLength() && units[i] != 0; ++i) {
        std::uint32_t unit = units[i];
        if (aIgnoreCase && unit >= u'A' && unit <= u'Z')
            unit += 32;
        hash = ((hash << left) | (hash >> right)) + unit;
    }
    return hash;
}

LHashKeyList::LHashKeyList(int aHashShift, bool aIgnoreCase) : fHashShift(aHashShift), fIgnoreCase(aIgnoreCase) {}

LHashKeyList::~LHashKeyList()
{
    Clear();
}

bool LHashKeyList::KeyEquals(int aIndex, const LString& aKey) const
{
    return fKeys[aIndex].Equals(aKey, fIgnoreCase);
}

int LHashKeyList::Locate(const LString& aKey) const
{
    int position = -1;
    if (GetCount() == 0 || !fPairs.Search(Hash(aKey), &position))
        return -1;
    int found = -1;
    for (int p = fPairs.RunStart(position); p <= fPairs.RunEnd(position); ++p) {
        int index = fPairs.At(p)->index;
        if ((found < 0 || index < fPairs.At(found)->index) && KeyEquals(index, aKey))
            found = p;
    }
    return found;
}

int LHashKeyList::CheckedPosition(const LString& aKey, unsigned int aHash)
{
    if (!fCollisionsValid)
        RecountCollisions();
    int position = -1;
    if (!fPairs.Search(aHash, &position))
        return fPairs.InsertPosition(aHash, position);
    ++fCollisions;
    int end = fPairs.RunEnd(position);
    for (int p = fPairs.RunStart(position); p <= end; ++p) {
        if (KeyEquals(fPairs.At(p)->index, aKey)) {
            LERROR(LString(u"AddAt failure. Duplicate key:") + aKey);
            return -1;
        }
    }
    return end + 1;
}

unsigned int LHashKeyList::Store(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    const int count = GetCount();
    const unsigned int hash = Hash(aKey);
    int position = fPairs.GetCount();
    if (count == 0) {
        fCollisionsValid = true;
        fCollisions = 0;
    } else if (aCheckDuplicates) {
        position = CheckedPosition(aKey, hash);
        if (position < 0)
            return 0;
    } else {
        fCollisionsValid = false;
    }
    LHashPair* pair = LHashIndex::NewPair(hash, aIndex);
    if (pair == nullptr) {
        LASSERT_FAILURE(u"");
        return 0;
    }
    const bool append = aIndex == count;
    if (!append)
        fPairs.ShiftIndices(aIndex, 1);
    if (!fPairs.Insert(position, pair))
        LASSERT_FAILURE(u"");
    if (!(append ? fKeys.Add(aKey) : fKeys.AddAt(aIndex, aKey)))
        LASSERT_FAILURE(u"");
    if (!(append ? fValues.Add(apValue) : fValues.AddAt(aIndex, apValue)))
        LASSERT_FAILURE(u"");
    return hash;
}

unsigned int LHashKeyList::Add(const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    return Store(GetCount(), aKey, apValue, aCheckDuplicates);
}

unsigned int LHashKeyList::AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    if (aIndex < 0 || aIndex >= GetCount()) {
        LERROR(u"AddAt failure. Index out of bounds.");
        return 0;
    }
    return Store(aIndex, aKey, apValue, aCheckDuplicates);
}

void* LHashKeyList::Find(const LString& aKey) const
{
    int position = Locate(aKey);
    return position < 0 ? nullptr : fValues[fPairs.At(position)->index];
}

void* LHashKeyList::FindByHash(unsigned int aHash) const
{
    int position = -1;
    if (GetCount() == 0 || !fPairs.Search(aHash, &position))
        return nullptr;
    return fValues[fPairs.At(position)->index];
}

int LHashKeyList::IndexOf(const LString& aKey) const
{
    int position = Locate(aKey);
    return position < 0 ? -1 : fPairs.At(position)->index;
}

bool LHashKeyList::Remove(const LString& aKey, void** opValue)
{
    int position = Locate(aKey);
    if (position < 0)
        return false;
    RemovePair(position, opValue);
    return true;
}

bool LHashKeyList::RemoveEntryAt(int aIndex, void** opValue)
{
    if (aIndex < 0 || aIndex >= GetCount())
        return fValues.RemoveAt(aIndex, opValue) != 0;
    for (int p = 0; p < fPairs.GetCount(); ++p) {
        if (fPairs.At(p)->index == aIndex) {
            RemovePair(p, opValue);
            return true;
        }
    }
    return false;
}

void LHashKeyList::RemovePair(int aPosition, void** opValue)
{
    int index = fPairs.At(aPosition)->index;
    if (!fPairs.RemoveAt(aPosition))
        LASSERT_FAILURE(u"RemoveAt failure.");
    if (!fKeys.RemoveAt(index))
        LASSERT_FAILURE(u"RemoveAt failure.");
    if (!fValues.RemoveAt(index, opValue))
        LASSERT_FAILURE(u"RemoveAt failure.");
    fPairs.ShiftIndices(index + 1, -1);
}

void* LHashKeyList::GetAt(int aIndex) const
{
    if (aIndex < 0 || aIndex >= GetCount()) {
        LERROR(u"Index out of bounds.");
        return nullptr;
    }
    return fValues[aIndex];
}

bool LHashKeyList::GetKeyAt(int aIndex, LString& aKey) const
{
    if (aIndex < 0 || aIndex >= GetCount()) {
        LERROR(u"Index out of bounds.");
        return false;
    }
    return fKeys.GetAt(aIndex, aKey) != 0;
}

bool LHashKeyList::GetArrayOfData(void*** oppValues) const
{
    if (oppValues == nullptr || *oppValues != nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    return fValues.ToArray(oppValues) != 0;
}

bool LHashKeyList::GetArrayOfKeys(LString** oppKeys) const
{
    if (oppKeys == nullptr || *oppKeys != nullptr) {
        LERROR(u"Invalid arg.");
        return false;
    }
    return fKeys.ToArray(oppKeys) != 0;
}

void LHashKeyList::SetIgnoreCase(bool aIgnoreCase)
{
    if (aIgnoreCase == fIgnoreCase)
        return;
    fIgnoreCase = aIgnoreCase;
    if (GetCount() == 0)
        return;
    // Stored hashes were taken under the old rule; without this, keys with
    // capitals would no longer be found.
    for (int p = 0; p < fPairs.GetCount(); ++p) {
        LHashPair* pair = fPairs.At(p);
        pair->hash = Hash(fKeys[pair->index]);
    }
    Sort();
    RecountCollisions();
}

int LHashKeyList::RecountCollisions()
{
    fCollisions = 0;
    unsigned int previous = 0;
    for (int p = 0; p < fPairs.GetCount(); ++p) {
        unsigned int hash = fPairs.At(p)->hash;
        if (hash == previous)
            ++fCollisions;
        previous = hash;
    }
    return fCollisions;
}

bool LHashKeyList::Sort()
{
    if (!fPairs.Sort())
        LASSERT_FAILURE(u"");
    return true;
}

void LHashKeyList::Clear()
{
    fPairs.Clear();
    fKeys.Clear();
    fValues.Clear();
}

LString LHashKeyList::ToString() const
{
    return FormatDump("LHashKeyList", this);
}
