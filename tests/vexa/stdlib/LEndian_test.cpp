/*
 * Checks byte-order conversion on a little-endian host, where the little-endian calls return their
 * input and the big-endian calls reverse its bytes. It also checks that the converter is shared
 * and is remade after the cleaner deletes it.
 */
#include "stdlib/LEndian.h"

#include "stdlib/LCleaner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace VEXA_FILE_NAMESPACE {

TEST(LEndianTest, ConvertsForALittleEndianHost)
{
    LEndian* endian = LEndian::Get();
    ASSERT_NE(endian, nullptr);
    EXPECT_EQ(LEndian::Get(), endian);
    EXPECT_TRUE(endian->IsLittleEndian());
    EXPECT_EQ(endian->LittleEndianInt(0x11223344), 0x11223344);
    EXPECT_EQ(endian->BigEndianInt(0x11223344), 0x44332211);
    EXPECT_EQ(endian->LittleEndianShort(0x1234), 0x1234);
    EXPECT_EQ(endian->BigEndianShort(0x1234), 0x3412);
    EXPECT_EQ(endian->LittleEndianFloat(1.0f), 1.0f);
    float swapped = endian->BigEndianFloat(1.0f);
    unsigned int bits;
    // Copying the bytes shows the raw pattern without a numeric conversion: 1.0f is 0x3F800000,
    // which reversed is 0x0000803F.
    std::memcpy(&bits, &swapped, sizeof(bits));
    EXPECT_EQ(bits, 0x0000803Fu);

    // The cleaner deletes it; the next call makes a new one.
    delete LCleaner::Get();
    LEndian* again = LEndian::Get();
    ASSERT_NE(again, nullptr);
    delete LCleaner::Get();
}

} // namespace VEXA_FILE_NAMESPACE
