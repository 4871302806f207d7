// LVectorCore: the growable array shared by LVector, LVectorBase and the typed
// vectors. A vector has a capacity of which the first `count` slots are in
// use; slots beyond `count` read as zero. The capacity follows the vectors'
// rules (`Add` grows it by `increment`, placements beyond it by the exact
// shortfall) and decides whether the vector has an array at all (after
// Clear it has none until it grows again). The memory behind it is separate:
// it is taken only when items arrive and grows geometrically, so a new
// vector costs nothing and n adds cost amortised constant time. Insertions
// and removals shift the items in place.
//
// The concrete vector (Owner) supplies what differs between the vectors:
//   static T* NewArray(int n)          zero-filled array charged to its source
//   static void Report(LVectorFailure, int value)   its own log lines
// and may replace the defaults below:
//   Enter(In)     turns an incoming value into a stored item (a copy for owners)
//   Release(T)    an item that leaves without being handed out
//   Destroy(T)    an item dropped by Clear
//   Duplicate(T)  an item copied into a copy of the vector
//   Matches(T, In) search equality
//   kEmptyTarget  GetAt refuses a target variable that is not null
#pragma once

#include "container/LString.h"
#include "memory/LArena.h"
#include "object/LBase.h"
#include "stdlib/LLog.h"

#include <climits>
#include <type_traits>

enum class LVectorFailure
{
    CapacityRange,      // constructor: capacity below 0
    IncrementRange,     // constructor: increment 0 or less
    NegativeIndex,      // index or count below 0 where a placement was asked
    GetIndexRange,      // GetAt index outside the items
    RemoveIndexRange,   // RemoveAt index outside the items
    InvalidArgument,    // output variable missing or not null
    NullTarget,         // GetAt without output variable
    NegativeAmount,     // Grow by less than 0
    IncrementValue,     // SetIncrement with 0 or less
    NullArray,          // AddArray without array
    ItemIndex,          // operator[] outside the items
    ArrayAllocation,    // a grown or rebuilt array could not be allocated
    InitialAllocation,  // the constructor's array could not be allocated
    CopyAllocation,     // ToArray's new array could not be allocated
};

// The common text of a failure, with aValue appended where it carries one.
LString LVectorFailureText(LVectorFailure aFailure, int aValue);
// Whether the failure is reported as a warning rather than an error.
bool LVectorFailureIsWarning(LVectorFailure aFailure);
// Whether the failure is an array that could not be allocated.
bool LVectorFailureIsAllocation(LVectorFailure aFailure);

// Logs the common line of a failure from the source file that expands it.
#define LVECTOR_REPORT(failure, value)                                    \
    do {                                                                  \
        LString lvectorMessage = LVectorFailureText((failure), (value)); \
        if (LVectorFailureIsWarning(failure))                             \
            LWARNING(lvectorMessage);                                     \
        else                                                              \
            LERROR(lvectorMessage);                                       \
    } while (false)

template <typename T, typename In, typename Owner>
class LVectorCore : public LBase
{
public:
    int GetCount() const { return fCount; }

    // Adds aAmount zero slots. Below 0 is refused; 0 does nothing.
    int Grow(int aAmount)
    {
        if (aAmount < 0) {
            Owner::Report(LVectorFailure::NegativeAmount, aAmount);
            return 0;
        }
        if (aAmount == 0)
            return 1;
        return Reallocate(static_cast<long long>(fCapacity) + aAmount);
    }

    int Add(In aValue)
    {
        if (fCount == fCapacity && !Grow(fIncrement))
            return 0;
        if (fCount == fRoom && !MakeRoom(fCount + 1LL))
            return 0;
        fpItems[fCount++] = Owner::Enter(aValue);
        return 1;
    }

    // Inserts before the item at aIndex, or places the value at aIndex when
    // that lies at or beyond the end (the slots between stay zero).
    int AddAt(int aIndex, In aValue)
    {
        if (aIndex < 0) {
            Owner::Report(LVectorFailure::NegativeIndex, aIndex);
            return 0;
        }
        if (aIndex < fCount) {
            if (fCount == fCapacity && !Grow(fIncrement))
                return 0;
            if (fCount == fRoom && !MakeRoom(fCount + 1LL))
                return 0;
            for (int i = fCount; i > aIndex; --i)
                fpItems[i] = fpItems[i - 1];
            fpItems[aIndex] = Owner::Enter(aValue);
            ++fCount;
            return 1;
        }
        if (!Reach(aIndex))
            return 0;
        fpItems[aIndex] = Owner::Enter(aValue);
        fCount = aIndex + 1;
        return 1;
    }

    // AddAt the end: a full array grows by exactly one slot.
    int Append(In aValue) { return AddAt(fCount, aValue); }

    // Frees the array; `capacity` and `count` become 0, `increment` stays.
    void Clear()
    {
        if (Owner::kDestroyNewestFirst) {
            for (int i = fCount - 1; i >= 0; --i)
                Owner::Destroy(fpItems[i]);
        } else {
            for (int i = 0; i < fCount; ++i)
                Owner::Destroy(fpItems[i]);
        }
        delete[] fpItems;
        fpItems = nullptr;
        fRoom = 0;
        fHasArray = false;
        fCount = 0;
        fCapacity = 0;
    }

    int IndexOf(In aValue) const
    {
        for (int i = 0; i < fCount; ++i) {
            if (Self().Matches(fpItems[i], aValue))
                return i;
        }
        return -1;
    }

    bool Contains(In aValue) const { return IndexOf(aValue) != -1; }

    // Removes the first match only; an absent value answers 0 silently.
    int Remove(In aValue)
    {
        int index = IndexOf(aValue);
        return index < 0 ? 0 : RemoveAt(index, nullptr);
    }

    // Removes every match, keeping the order of the rest.
    int RemoveAll(In aValue)
    {
        if (fCount == 0)
            return 1;
        int kept = 0;
        for (int i = 0; i < fCount; ++i) {
            if (Self().Matches(fpItems[i], aValue))
                Owner::Release(fpItems[i]);
            else
                fpItems[kept++] = fpItems[i];
        }
        for (int i = kept; i < fCount; ++i)
            fpItems[i] = T();
        fCount = kept;
        return 1;
    }

    int SetCount(int aCount)
    {
        if (aCount < 0) {
            Owner::Report(LVectorFailure::NegativeIndex, aCount);
            return 0;
        }
        if (aCount == fCount)
            return 1;
        if (aCount > fCapacity) {
            if (!Reallocate(static_cast<long long>(aCount) + fIncrement))
                return 0;
        }
        if (aCount > fCount) {
            if (!MakeRoom(aCount))
                return 0;
        } else {
            for (int i = aCount; i < fCount; ++i) {
                Owner::Release(fpItems[i]);
                fpItems[i] = T();
            }
        }
        fCount = aCount;
        return 1;
    }

    int SetIncrement(int aIncrement)
    {
        if (aIncrement <= 0) {
            Owner::Report(LVectorFailure::IncrementValue, aIncrement);
            return 0;
        }
        fIncrement = aIncrement;
        return 1;
    }

    // Shrinks the array to `count` slots; an empty vector is cleared.
    int Compact()
    {
        if (fCount == 0) {
            Clear();
            return 1;
        }
        if (fRoom > fCount && !Resize(fCount))
            return 0;
        fCapacity = fCount;
        return 1;
    }

    // Arrays come from apArena while it is open (LArena::Allocate), so a
    // structure built in an arena keeps its vectors' memory there too.
    void UseArena(LArena* apArena) { fpArena = apArena; }

    // Empties the vector like Clear without touching its items or its array:
    // both lie in an arena that its owner releases as a whole.
    void Abandon()
    {
        fpItems = nullptr;
        fRoom = 0;
        fHasArray = false;
        fCount = 0;
        fCapacity = 0;
    }

    // Frees the memory of an empty vector's array and keeps its capacity, as
    // a new vector has its capacity but no memory until the first add.
    void ReleaseRoom()
    {
        if (fCount > 0)
            return;
        delete[] fpItems;
        fpItems = nullptr;
        fRoom = 0;
    }

    // The item at aIndex; outside the items T() after the owner's report.
    T operator[](int aIndex) const
    {
        if (aIndex < 0 || aIndex >= fCount) {
            Owner::Report(LVectorFailure::ItemIndex, aIndex);
            return T();
        }
        return fpItems[aIndex];
    }

protected:
    LVectorCore() : LVectorCore(1000, 100) {}

    LVectorCore(int aCapacity, int aIncrement)
        : fpItems(nullptr), fCapacity(aCapacity), fIncrement(aIncrement), fCount(0), fRoom(0), fHasArray(true)
    {
        if (fCapacity < 0) {
            Owner::Report(LVectorFailure::CapacityRange, fCapacity);
            fCapacity = 10;
        }
        if (fIncrement <= 0) {
            Owner::Report(LVectorFailure::IncrementRange, fIncrement);
            fIncrement = 10;
        }
    }

    LVectorCore(const LVectorCore& aOther)
        : LBase(aOther), fpItems(nullptr), fCapacity(0), fIncrement(aOther.fIncrement), fCount(0), fRoom(0),
          fHasArray(false)
    {
        CopyItems(aOther);
    }

    ~LVectorCore() override { delete[] fpItems; }

    // Copy assignment for the vectors that offer it; assigning a vector to
    // itself leaves it unchanged.
    void Assign(const LVectorCore& aOther)
    {
        if (&aOther == this)
            return;
        Clear();
        fIncrement = aOther.fIncrement;
        CopyItems(aOther);
    }

    // Whether the vector has an array: true from construction until Clear,
    // and again once it grows.
    bool HasArray() const { return fHasArray; }

    // Appends an item that is already in its stored form (Enter is skipped).
    int AddStored(T aItem)
    {
        if (fCount == fCapacity && !Grow(fIncrement))
            return 0;
        if (fCount == fRoom && !MakeRoom(fCount + 1LL))
            return 0;
        fpItems[fCount++] = aItem;
        return 1;
    }

    // Hands out the item at aIndex through opItem.
    int GetAt(int aIndex, T* opItem) const
    {
        if (aIndex < 0 || aIndex >= fCount) {
            Owner::Report(LVectorFailure::GetIndexRange, aIndex);
            return 0;
        }
        if (opItem == nullptr) {
            Owner::Report(LVectorFailure::NullTarget, 0);
            return 0;
        }
        if (Owner::kEmptyTarget && *opItem != T()) {
            Owner::Report(LVectorFailure::InvalidArgument, 0);
            return 0;
        }
        *opItem = fpItems[aIndex];
        return 1;
    }

    // Removes the item at aIndex; it goes to opItem when given, otherwise
    // the owner releases it.
    int RemoveAt(int aIndex, T* opItem)
    {
        if (aIndex < 0 || aIndex >= fCount) {
            Owner::Report(LVectorFailure::RemoveIndexRange, aIndex);
            return 0;
        }
        T item = fpItems[aIndex];
        for (int i = aIndex + 1; i < fCount; ++i)
            fpItems[i - 1] = fpItems[i];
        fpItems[--fCount] = T();
        if (opItem != nullptr)
            *opItem = item;
        else
            Owner::Release(item);
        return 1;
    }

    // Overwrites the slot, growing the array to reach it. The previous item
    // goes to opOld when given, otherwise the owner releases it.
    int SetAt(int aIndex, In aValue, T* opOld)
    {
        if (aIndex < 0) {
            Owner::Report(LVectorFailure::NegativeIndex, aIndex);
            return 0;
        }
        if (!Reach(aIndex))
            return 0;
        T previous = fpItems[aIndex];
        if (opOld != nullptr)
            *opOld = previous;
        else
            Owner::Release(previous);
        fpItems[aIndex] = Owner::Enter(aValue);
        if (aIndex >= fCount)
            fCount = aIndex + 1;
        return 1;
    }

    // Appends aCount values, growing by exactly the shortfall first.
    template <typename V>
    int AddArray(const V* apArray, int aCount)
    {
        if (apArray == nullptr) {
            Owner::Report(LVectorFailure::NullArray, 0);
            return 0;
        }
        if (aCount < 0) {
            Owner::Report(LVectorFailure::NegativeIndex, aCount);
            return 0;
        }
        long long needed = static_cast<long long>(fCount) + aCount;
        if (needed > fCapacity && !Reallocate(needed))
            return 0;
        if (!MakeRoom(needed))
            return 0;
        for (int i = 0; i < aCount; ++i)
            fpItems[fCount + i] = Owner::Enter(apArray[i]);
        fCount += aCount;
        return 1;
    }

    // A new array of the items for the caller (released with delete[]).
    // Without an array the variable is set to null and the answer is 0.
    int ToArray(T** oppArray) const
    {
        if (oppArray == nullptr || (Owner::kEmptyArrayTarget && *oppArray != nullptr)) {
            Owner::Report(LVectorFailure::InvalidArgument, 0);
            return 0;
        }
        *oppArray = nullptr;
        if (!fHasArray)
            return 0;
        T* copy = Owner::NewArray(fCount);
        if (copy == nullptr) {
            Owner::Report(LVectorFailure::CopyAllocation, 0);
            return 0;
        }
        for (int i = 0; i < fCount; ++i)
            copy[i] = fpItems[i];
        *oppArray = copy;
        return 1;
    }

    // Installs apArray (aSize items, the vector's from now on) as the whole
    // storage of an empty vector: capacity and count become aSize.
    void Install(T* apArray, int aSize)
    {
        delete[] fpItems;
        fpItems = apArray;
        fRoom = aSize;
        fCapacity = aSize;
        fCount = aSize;
        fHasArray = true;
    }

    // Defaults for vectors that hold values they do not own.
    static constexpr bool kEmptyTarget = false;
    static constexpr bool kEmptyArrayTarget = true;
    // Clear destroys the items from the last one back (for items whose
    // destruction nobody sees, so the allocator reuses them in order).
    static constexpr bool kDestroyNewestFirst = false;
    static T Enter(In aValue) { return aValue; }
    static void Release(T) {}
    static void Destroy(T) {}
    static T Duplicate(T aItem) { return aItem; }
    static bool Matches(T aItem, In aValue) { return aItem == aValue; }

    // The first `count` items; null while no memory was needed.
    T* fpItems;
    int fCapacity;
    int fIncrement;
    int fCount;

private:
    const Owner& Self() const { return static_cast<const Owner&>(*this); }

    // Makes sure slot aIndex exists, growing by exactly the shortfall.
    int Reach(int aIndex)
    {
        if (aIndex >= fCapacity && !Reallocate(static_cast<long long>(aIndex) + 1))
            return 0;
        return MakeRoom(static_cast<long long>(aIndex) + 1);
    }

    // Sets the capacity (which gives the vector an array again after Clear);
    // memory follows only as items need it.
    int Reallocate(long long aCapacity)
    {
        if (aCapacity > INT_MAX) {
            Owner::Report(LVectorFailure::ArrayAllocation, 0);
            return 0;
        }
        fCapacity = static_cast<int>(aCapacity);
        fHasArray = true;
        return 1;
    }

    // Memory for at least aSlots slots, and at least twice what was there.
    int MakeRoom(long long aSlots)
    {
        if (aSlots <= fRoom)
            return 1;
        long long room = fRoom < 4 ? 4 : 2LL * fRoom;
        if (room < aSlots)
            room = aSlots;
        if (room > INT_MAX)
            room = aSlots;
        return Resize(room);
    }

    // Zero-filled memory of aSlots slots from the vector's arena.
    T* NewArenaArray(int aSlots)
    {
        static_assert(std::is_trivially_copyable<T>::value && alignof(T) <= LArena::kAlignment,
                      "arena arrays hold plain items");
        T* items = static_cast<T*>(LArena::Allocate(fpArena, sizeof(T) * static_cast<std::size_t>(aSlots)));
        if (items != nullptr) {
            for (int i = 0; i < aSlots; ++i)
                items[i] = T();
        }
        return items;
    }

    // Moves the items into new zero-filled memory of aSlots slots.
    int Resize(long long aSlots)
    {
        T* fresh = aSlots > INT_MAX                 ? nullptr
                   : fpArena != nullptr && fpArena->IsOpen() ? NewArenaArray(static_cast<int>(aSlots))
                                                   : Owner::NewArray(static_cast<int>(aSlots));
        if (fresh == nullptr) {
            Owner::Report(LVectorFailure::ArrayAllocation, 0);
            return 0;
        }
        for (int i = 0; i < fCount; ++i)
            fresh[i] = fpItems[i];
        delete[] fpItems;
        fpItems = fresh;
        fRoom = static_cast<int>(aSlots);
        return 1;
    }

    // Takes the other vector's capacity and a copy of each of its items;
    // a vector without array is copied as one without array.
    void CopyItems(const LVectorCore& aOther)
    {
        if (!aOther.fHasArray)
            return;
        fCapacity = aOther.fCapacity;
        fHasArray = true;
        if (aOther.fCount == 0 || !Resize(aOther.fCount))
            return;
        for (int i = 0; i < aOther.fCount; ++i)
            fpItems[i] = Owner::Duplicate(aOther.fpItems[i]);
        fCount = aOther.fCount;
    }

    int fRoom;      // slots of memory behind fpItems
    bool fHasArray; // false after Clear until the vector grows again
    LArena* fpArena = nullptr;
};
