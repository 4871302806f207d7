// LEndian: byte-order conversions for the one kind of host the system runs
// on (little-endian). The conversions are plain functions held in fields and
// called through the instance: LEndian::Get()->LittleEndianInt(x).
#pragma once

#include "object/LBase.h"

class LEndian : public LBase
{
public:
    // The single instance, made on first use and handed to the cleaner; null
    // (after "LEndian creation failure.") when it cannot be made. After the
    // cleaner deleted it, the next call makes a new one.
    static LEndian* Get();

    LEndian();
    ~LEndian() override;

    LEndian(const LEndian&) = delete;
    LEndian& operator=(const LEndian&) = delete;

    // "[LEndian <address>]"
    LString ToString() const override;
    bool IsLittleEndian() const;

    float (*BigEndianFloat)(float);    // bytes reversed
    float (*LittleEndianFloat)(float); // the value itself
    int (*LittleEndianInt)(int);       // the value itself
    int (*BigEndianInt)(int);          // bytes reversed
    short (*LittleEndianShort)(short); // the value itself
    short (*BigEndianShort)(short);    // bytes swapped
    bool littleEndianHost;

private:
    static LEndian* sInstance;
};
