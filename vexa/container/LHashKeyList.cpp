#include "container/LHashKeyList.h"

#include "memory/LMemoryManager.h"
#include "stdlib/LLog.h"

#include <algorithm>

#include <cstdint>

unsigned int HashString(const LString& aKey, int aShift, bool aIgnoreCase)
{
    return HashUnits(aKey.GetChars(), aKey.GetLength(), aShift, aIgnoreCase);
}

unsigned int HashUnits(const char16_t* apUnits, int aLength, int aShift, bool aIgnoreCase)
{
    const unsigned int left = static_cast<unsigned int>(aShift) & 31u;
    const unsigned int right = (32u - left) & 31u;
    std::uint32_t hash = 0;
    if (aIgnoreCase) {
        for (int i = 0; i < aLength && apUnits[i] != 0; ++i) {
            std::uint32_t unit = apUnits[i];
            if (unit - u'A' <= static_cast<std::uint32_t>(u'Z' - u'A'))
                unit += 32;
            hash = ((hash << left) | (hash >> right)) + unit;
        }
        return hash;
    }
    for (int i = 0; i < aLength && apUnits[i] != 0; ++i)
        hash = ((hash << left) | (hash >> right)) + apUnits[i];
    return hash;
}

LHashKeyList::LHashKeyList(int aHashShift, bool aIgnoreCase) : fHashShift(aHashShift), fIgnoreCase(aIgnoreCase) {}

LHashKeyList::~LHashKeyList()
{
    Clear();
}

bool LHashKeyList::KeyEquals(int aIndex, const char16_t* apUnits, int aLength) const
{
    const LString* key = fKeys.Peek(aIndex);
    return key != nullptr ? key->EqualsUnits(apUnits, aLength, fIgnoreCase) : aLength == 0 || apUnits[0] == 0;
}

int LHashKeyList::Home(unsigned int aHash) const
{
    // The rotating name hash keeps most of its variety in the low bits of
    // the last units; a multiplicative mix spreads it over the table.
    return static_cast<int>((aHash * 0x9E3779B1u) >> 7) & (fSlotCount - 1);
}

int LHashKeyList::Locate(const char16_t* apUnits, int aLength, unsigned int aHash) const
{
    if (fSlotCount == 0)
        return -1;
    int found = -1;
    const int mask = fSlotCount - 1;
    for (int s = Home(aHash); fpSlots[s].index >= 0; s = (s + 1) & mask) {
        const Slot& slot = fpSlots[s];
        if (slot.hash == aHash && (found < 0 || slot.index < fpSlots[found].index) &&
            KeyEquals(slot.index, apUnits, aLength)) {
            // Only a list that may hold equal keys has a lower one to look for.
            if (!fMayHoldEqualKeys)
                return s;
            found = s;
        }
    }
    return found;
}

bool LHashKeyList::Rehash(int aSize)
{
    // The old slots are read while the new ones are filled: inline ones are
    // set aside first when the new index is inline too.
    Slot saved[kInlineSlots];
    Slot* old = fpSlots;
    const int oldCount = fSlotCount;
    Slot* slots = aSize <= kInlineSlots ? fInline
                  : fpArena != nullptr ? static_cast<Slot*>(LArena::Allocate(fpArena, sizeof(Slot) * static_cast<std::size_t>(aSize)))
                                       : LNEW Slot[aSize];
    if (slots == nullptr)
        return false;
    if (old == fInline && slots == fInline) {
        for (int s = 0; s < oldCount; ++s)
            saved[s] = fInline[s];
        old = saved;
    }
    for (int s = 0; s < aSize; ++s)
        slots[s].index = -1;
    fpSlots = slots;
    fSlotCount = aSize;
    // Refiled from just after a free slot, so each probe chain is walked
    // from its start and entries of equal hash keep their filing order.
    int start = 0;
    while (start < oldCount && old[start].index >= 0)
        ++start;
    for (int i = 1; i <= oldCount; ++i) {
        const int s = (start + i) % oldCount;
        if (old[s].index < 0)
            continue;
        int t = Home(old[s].hash);
        while (fpSlots[t].index >= 0)
            t = (t + 1) & (aSize - 1);
        fpSlots[t] = old[s];
    }
    if (old != fInline && old != saved)
        delete[] old;
    return true;
}

bool LHashKeyList::InsertSlot(unsigned int aHash, int aIndex)
{
    // Kept at most half full, so probe chains stay short.
    if (2 * (GetCount() + 1) > fSlotCount && !Rehash(fSlotCount == 0 ? kInlineSlots : 2 * fSlotCount))
        return false;
    int s = Home(aHash);
    while (fpSlots[s].index >= 0)
        s = (s + 1) & (fSlotCount - 1);
    fpSlots[s].hash = aHash;
    fpSlots[s].index = aIndex;
    return true;
}

void LHashKeyList::EraseSlot(int aSlot)
{
    const int mask = fSlotCount - 1;
    int hole = aSlot;
    for (int s = (hole + 1) & mask; fpSlots[s].index >= 0; s = (s + 1) & mask) {
        // A slot may fill the hole when its home does not lie in (hole, s].
        int home = Home(fpSlots[s].hash);
        bool between = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
        if (!between) {
            fpSlots[hole] = fpSlots[s];
            hole = s;
        }
    }
    fpSlots[hole].index = -1;
}

void LHashKeyList::ShiftIndices(int aFrom, int aDelta)
{
    for (int s = 0; s < fSlotCount; ++s) {
        if (fpSlots[s].index >= aFrom)
            fpSlots[s].index += aDelta;
    }
}

unsigned int LHashKeyList::Store(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates, LString* apOwned)
{
    Changed();
    const unsigned int hash = Hash(aKey);
    if (GetCount() == 0) {
        fMayHoldEqualKeys = false;
        if (fpUnsorted != nullptr)
            fpUnsorted->Clear();
    }
    if (aCheckDuplicates && Locate(aKey, hash) >= 0) {
        LERROR(LString(u"AddAt failure. Duplicate key:") + aKey);
        return 0;
    }
    if (!aCheckDuplicates && GetCount() > 0) {
        if (fpUnsorted == nullptr)
            fpUnsorted = LNEW LVectorUInt(0, 16);
        if (fpUnsorted != nullptr)
            fpUnsorted->Add(hash);
    }
    fHasStorage = true;
    if (!aCheckDuplicates)
        fMayHoldEqualKeys = true;
    const bool append = aIndex == GetCount();
    if (!append)
        ShiftIndices(aIndex, 1);
    if (!InsertSlot(hash, aIndex))
        LASSERT_FAILURE(u"");
    if (!(apOwned != nullptr ? fKeys.AddOwned(apOwned) : append ? fKeys.Add(aKey) : fKeys.AddAt(aIndex, aKey)))
        LASSERT_FAILURE(u"");
    if (!(append ? fValues.Add(apValue) : fValues.AddAt(aIndex, apValue)))
        LASSERT_FAILURE(u"");
    return hash;
}

unsigned int LHashKeyList::Add(const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    return Store(GetCount(), aKey, apValue, aCheckDuplicates, nullptr);
}

bool LHashKeyList::Insert(const LString& aKey, void* apValue)
{
    const int before = GetCount();
    Store(before, aKey, apValue, true, nullptr);
    return GetCount() > before;
}

unsigned int LHashKeyList::AddOwnedKey(LString* apKey, void* apValue)
{
    const int before = GetCount();
    const unsigned int hash = Store(before, *apKey, apValue, true, apKey);
    // A refused key stays the caller's; a stored one is the list's even when
    // its hash (the empty key's) is 0.
    return GetCount() > before ? hash : 0;
}

unsigned int LHashKeyList::AddAt(int aIndex, const LString& aKey, void* apValue, bool aCheckDuplicates)
{
    if (aIndex < 0 || aIndex >= GetCount()) {
        LERROR(u"AddAt failure. Index out of bounds.");
        return 0;
    }
    return Store(aIndex, aKey, apValue, aCheckDuplicates, nullptr);
}

void* LHashKeyList::Find(const LString& aKey) const
{
    int slot = Locate(aKey, Hash(aKey));
    return slot < 0 ? nullptr : fValues[fpSlots[slot].index];
}

void* LHashKeyList::FindUnits(const char16_t* apUnits, int aLength) const
{
    int slot = Locate(apUnits, aLength, HashUnits(apUnits, aLength, fHashShift, fIgnoreCase));
    return slot < 0 ? nullptr : fValues[fpSlots[slot].index];
}

void* LHashKeyList::FindLowered(const LString& aKey) const
{
    const int length = aKey.GetLength();
    if (length > 64)
        return Find(aKey.ToLower());
    // Ids are short: lowered on the stack. Lowering folds as the hash does
    // when it ignores case, so the lowered key's hash is the key's own
    // hash with case ignored.
    char16_t lowered[64];
    const char16_t* units = aKey.GetChars();
    for (int i = 0; i < length; ++i)
        lowered[i] = units[i] >= u'A' && units[i] <= u'Z' ? static_cast<char16_t>(units[i] + 32) : units[i];
    const int slot = Locate(lowered, length, HashUnits(units, length, fHashShift, true));
    return slot < 0 ? nullptr : fValues[fpSlots[slot].index];
}

void* LHashKeyList::FindByHash(unsigned int aHash) const
{
    if (fSlotCount == 0)
        return nullptr;
    // The entries of the hash lie along its probe chain in the order they
    // were filed, which is their order in the sorted run of pairs.
    const int mask = fSlotCount - 1;
    int run = 0;
    int first = -1;
    for (int s = Home(aHash); fpSlots[s].index >= 0; s = (s + 1) & mask) {
        if (fpSlots[s].hash == aHash && run++ == 0)
            first = fpSlots[s].index;
    }
    if (run <= 1)
        return run == 0 ? nullptr : fValues[first];
    // Several entries share the hash: the answer is the one a binary search
    // over the pairs in ascending hash order meets first, which depends on
    // how many pairs hash lower.
    int below = 0;
    for (int s = 0; s < fSlotCount; ++s) {
        if (fpSlots[s].index >= 0 && fpSlots[s].hash < aHash)
            ++below;
    }
    int lo = 0;
    int hi = GetCount() - 1;
    int nth = 0;
    while (hi >= lo) {
        const int mid = (lo + hi) / 2;
        if (mid < below) {
            lo = mid + 1;
        } else if (mid >= below + run) {
            hi = mid - 1;
        } else {
            nth = mid - below;
            break;
        }
    }
    for (int s = Home(aHash);; s = (s + 1) & mask) {
        if (fpSlots[s].hash == aHash && nth-- == 0)
            return fValues[fpSlots[s].index];
    }
}

int LHashKeyList::IndexOf(const LString& aKey) const
{
    int slot = Locate(aKey, Hash(aKey));
    return slot < 0 ? -1 : fpSlots[slot].index;
}

bool LHashKeyList::Remove(const LString& aKey, void** opValue)
{
    int slot = Locate(aKey, Hash(aKey));
    if (slot < 0)
        return false;
    RemoveSlot(slot, opValue);
    return true;
}

bool LHashKeyList::RemoveEntryAt(int aIndex, void** opValue)
{
    Changed();
    if (aIndex < 0 || aIndex >= GetCount())
        return fValues.RemoveAt(aIndex, opValue) != 0;
    for (int s = 0; s < fSlotCount; ++s) {
        if (fpSlots[s].index == aIndex) {
            RemoveSlot(s, opValue);
            return true;
        }
    }
    return false;
}

void LHashKeyList::RemoveSlot(int aSlot, void** opValue)
{
    Changed();
    const int index = fpSlots[aSlot].index;
    EraseSlot(aSlot);
    if (!fKeys.RemoveAt(index))
        LASSERT_FAILURE(u"RemoveAt failure.");
    if (!fValues.RemoveAt(index, opValue))
        LASSERT_FAILURE(u"RemoveAt failure.");
    // The last entry leaves no position behind it to move.
    if (index < GetCount())
        ShiftIndices(index + 1, -1);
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
    Changed();
    fIgnoreCase = aIgnoreCase;
    // Keys that differed only in case now compare equal.
    if (aIgnoreCase && GetCount() > 1)
        fMayHoldEqualKeys = true;
    // Stored hashes were taken under the old rule; without this, keys with
    // capitals would no longer be found.
    for (int s = 0; s < fSlotCount; ++s) {
        if (fpSlots[s].index >= 0)
            fpSlots[s].hash = Hash(fKeys[fpSlots[s].index]);
    }
    if (fSlotCount > 0 && !Rehash(fSlotCount))
        LASSERT_FAILURE(u"");
    if (fpUnsorted != nullptr)
        fpUnsorted->Clear();
}

int LHashKeyList::RecountCollisions()
{
    // The pairs in index order: those filed in order ascending by hash, then
    // the ones added unchecked since, in the order of their adds. A pair
    // counts when its hash equals the one before it (the first is compared
    // with 0).
    const int unsorted = fpUnsorted != nullptr ? fpUnsorted->GetCount() : 0;
    unsigned int* ordered = nullptr;
    const int count = GetCount();
    if (count > 0)
        ordered = LNEW unsigned int[count];
    int n = 0;
    for (int s = 0; ordered != nullptr && s < fSlotCount; ++s) {
        if (fpSlots[s].index >= 0)
            ordered[n++] = fpSlots[s].hash;
    }
    std::sort(ordered, ordered + n);
    // Take the unchecked adds' hashes out of the ordered run, once each.
    for (int u = 0; u < unsorted; ++u) {
        unsigned int hash = 0;
        fpUnsorted->GetAt(u, &hash);
        unsigned int* at = std::lower_bound(ordered, ordered + n, hash);
        if (at != ordered + n && *at == hash) {
            std::copy(at + 1, ordered + n, at);
            --n;
        }
    }
    fCollisions = 0;
    unsigned int previous = 0;
    for (int p = 0; p < n + unsorted; ++p) {
        unsigned int hash = 0;
        if (p < n)
            hash = ordered[p];
        else
            fpUnsorted->GetAt(p - n, &hash);
        if (hash == previous)
            ++fCollisions;
        previous = hash;
    }
    delete[] ordered;
    return fCollisions;
}

bool LHashKeyList::Sort()
{
    // The index answers lookups in any order; sorting only settles the order
    // the collision count walks.
    if (!fHasStorage)
        LASSERT_FAILURE(u"");
    if (fpUnsorted != nullptr)
        fpUnsorted->Clear();
    return true;
}

void LHashKeyList::UseArena(LArena* apArena)
{
    fpArena = apArena;
    fKeys.UseArena(apArena);
    fValues.UseArena(apArena);
}

void LHashKeyList::AbandonEntries()
{
    fpSlots = nullptr;
    fSlotCount = 0;
    delete fpUnsorted;
    fpUnsorted = nullptr;
    fKeys.Abandon();
    fValues.Abandon();
    fHasStorage = false;
}

void LHashKeyList::ReleaseEmptyStorage()
{
    if (GetCount() > 0)
        return;
    if (fpSlots != fInline) {
        delete[] fpSlots;
        fpSlots = nullptr;
        fSlotCount = 0;
    }
    fKeys.ReleaseRoom();
    fValues.ReleaseRoom();
}

void LHashKeyList::Clear()
{
    Changed();
    if (fpSlots != fInline)
        delete[] fpSlots;
    fpSlots = nullptr;
    fSlotCount = 0;
    delete fpUnsorted;
    fpUnsorted = nullptr;
    fKeys.Clear();
    fValues.Clear();
    fHasStorage = false;
}

LString LHashKeyList::ToString() const
{
    return FormatDump("LHashKeyList", this);
}
