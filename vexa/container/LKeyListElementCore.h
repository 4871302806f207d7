// LKeyListElementCore: the doubly linked key/value element shared by
// LKeyListUIntElement and LKeyListStringElement. `next` points toward the
// tail, `previous` toward the head. The element owns its key, never the
// value. Self supplies ReportInvalidArgument, logged from its own source.
#pragma once

template <typename Key, typename Element, typename Owner>
class LKeyListCore;

template <typename Key, typename Self>
class LKeyListElementCore
{
    template <typename, typename, typename>
    friend class LKeyListCore;

public:
    // e takes the place right after this element.
    void InsertAfter(Self* apElement)
    {
        apElement->fpNext = fpNext;
        apElement->fpPrevious = AsSelf();
        if (fpNext != nullptr)
            fpNext->fpPrevious = apElement;
        fpNext = apElement;
    }

    // e takes the place right before this element.
    void InsertBefore(Self* apElement)
    {
        apElement->fpNext = AsSelf();
        apElement->fpPrevious = fpPrevious;
        if (fpPrevious != nullptr)
            fpPrevious->fpNext = apElement;
        fpPrevious = apElement;
    }

    void* GetData() const { return fpValue; }
    Self* GetNext() const { return fpNext; }
    Self* GetPrevious() const { return fpPrevious; }

    // Unlinks the element, hands out its key and value where asked, and
    // deletes it. A value output already holding a pointer is refused with
    // nothing altered.
    bool Remove(Key* opKey, void** opValue)
    {
        if (opValue != nullptr && *opValue != nullptr) {
            Self::ReportInvalidArgument();
            return false;
        }
        if (fpPrevious != nullptr)
            fpPrevious->fpNext = fpNext;
        if (fpNext != nullptr)
            fpNext->fpPrevious = fpPrevious;
        if (opKey != nullptr)
            *opKey = fKey;
        if (opValue != nullptr)
            *opValue = fpValue;
        delete AsSelf();
        return true;
    }

protected:
    LKeyListElementCore() : fKey(), fpValue(nullptr), fpNext(nullptr), fpPrevious(nullptr) {}
    LKeyListElementCore(const Key& aKey, void* apValue) : fKey(aKey), fpValue(apValue), fpNext(nullptr), fpPrevious(nullptr) {}
    LKeyListElementCore(const LKeyListElementCore&) = delete;
    LKeyListElementCore& operator=(const LKeyListElementCore&) = delete;
    ~LKeyListElementCore() = default;

    Key fKey;
    void* fpValue;
    Self* fpNext;
    Self* fpPrevious;

private:
    Self* AsSelf() { return static_cast<Self*>(this); }
};
