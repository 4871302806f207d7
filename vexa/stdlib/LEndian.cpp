/*
 * Supplies byte-order conversions as function pointers that the constructor binds once. For this
 * little-endian host the little-endian fields get functions that return their argument, and the
 * big-endian ones get functions that reverse the bytes. Reversing twice restores the value, so the
 * same field serves reading and writing.
 */
#include "stdlib/LEndian.h"

#include "container/LString.h"
#include "memory/LMemoryManager.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LLog.h"

#include <cstdint>
#include <cstring>

LEndian* LEndian::sInstance = nullptr;

namespace {

std::uint32_t Swap32(std::uint32_t aValue)
{
    // Moves each byte to its mirrored place: 0x11223344 gives 0x11, 0x2200, 0x330000 and
    // 0x44000000, together 0x44332211.
    return (aValue >> 24) | ((aValue >> 8) & 0xFF00u) | ((aValue << 8) & 0xFF0000u) | (aValue << 24);
}

float SwapFloat(float aValue)
{
    std::uint32_t bits;
    // Copies the bit pattern; a cast would convert the number instead.
    std::memcpy(&bits, &aValue, sizeof(bits));
    bits = Swap32(bits);
    std::memcpy(&aValue, &bits, sizeof(bits));
    return aValue;
}

float SameFloat(float aValue) { return aValue; }
int SameInt(int aValue) { return aValue; }
int SwapInt(int aValue) { return static_cast<int>(Swap32(static_cast<std::uint32_t>(aValue))); }
short SameShort(short aValue) { return aValue; }

short SwapShort(short aValue)
{
    auto bits = static_cast<std::uint16_t>(aValue);
    // 0x1234 gives 0x12 | 0x123400, which the cast cuts to 0x3412. Working unsigned keeps a
    // negative value's sign bits out of the right shift.
    return static_cast<short>(static_cast<std::uint16_t>((bits >> 8) | (bits << 8)));
}

} // namespace

LEndian* LEndian::Get()
{
    if (sInstance != nullptr)
        return sInstance;
    LEndian* endian = LNEW LEndian();
    if (endian == nullptr) {
        LERROR(u"LEndian creation failure.");
        return nullptr;
    }
    sInstance = endian;
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->AddInstance(endian);
    return endian;
}

LEndian::LEndian()
    : BigEndianFloat(SwapFloat),
      LittleEndianFloat(SameFloat),
      LittleEndianInt(SameInt),
      BigEndianInt(SwapInt),
      LittleEndianShort(SameShort),
      BigEndianShort(SwapShort),
      littleEndianHost(true)
{
}

LEndian::~LEndian()
{
    if (sInstance == this)
        sInstance = nullptr;
}

LString LEndian::ToString() const
{
    return FormatDump("LEndian", this);
}

bool LEndian::IsLittleEndian() const
{
    return littleEndianHost;
}
