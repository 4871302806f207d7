// The registry stand-in: the processor key and its "~MHz" value, and the
// system error texts and message boxes that report a missing key.
#include "registry/registry.h"
#include "testing.h"
#include "win32/dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace VEXA_FILE_NAMESPACE {

const char* kKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

TEST(RegistryTest, ProcessorKeyAndValue)
{
    // The key's number is the whole part of the "cpu MHz" line: 3400.999 reads back as 3400, cut
    // off and not rounded to 3401. Tabs before the colon don't stop the line from being found.
    std::ofstream("cpuinfo") << "model name\t: test\ncpu MHz\t\t: 3400.999\n";
    compat::testing::SetCpuInfoPath("cpuinfo");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof(value), type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "~MHz", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 3400u);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);

    // The size goes in as the buffer's room and comes back as the room needed: 2 bytes can't hold
    // a DWORD, so the call fails and sets it to 4. That leaves the next query with enough room, so
    // its failure comes from the name alone.
    size = 2;
    EXPECT_EQ(RegQueryValueExA(key, "~MHz", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(RegQueryValueExA(key, "Identifier", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Only that key exists.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    // The switch and the cpuinfo path are set through free functions and outlast this test, so
    // both are put back at the end.
    compat::testing::SetProcessorKeyPresent(false);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    compat::testing::SetProcessorKeyPresent(true);
    compat::testing::SetCpuInfoPath(nullptr);
}

TEST(RegistryTest, ErrorTextsAndMessageBoxes)
{
    WCHAR text[64];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0x400, text, 64, nullptr);
    EXPECT_EQ(std::u16string(text, length), u"Access is denied.\r\n");
    // The text with its line end is 19 characters. Room for 5 gives 0, not a shortened text.
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0x400, text, 5, nullptr), 0u);
    // Without the system flag the call has no source for a text, so it gives 0 as well.
    EXPECT_EQ(FormatMessageW(0, nullptr, ERROR_ACCESS_DENIED, 0x400, text, 64, nullptr), 0u);
    EXPECT_EQ(MessageBoxA(nullptr, "text", "Error", MB_ICONINFORMATION), IDOK);
    auto shown = compat::testing::TakeMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Error: text");
    // Taking the recorded boxes empties the record, so a second take finds nothing.
    EXPECT_TRUE(compat::testing::TakeMessageBoxes().empty());
}

} // namespace VEXA_FILE_NAMESPACE
