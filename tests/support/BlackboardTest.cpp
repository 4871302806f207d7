/*
 * Gives tests a clock they move by hand and builds stream bytes independently. SetUp sets the
 * manual time before the timer starts and registers the creators before a service is asked for;
 * TearDown deletes the cleaner before system time returns. The Bytes methods append to one vector
 * and return the object, so chained calls follow stream order.
 */
#include "BlackboardTest.h"

#include "event/LEventManagerCreator.h"
#include "memory/LMemoryManager.h"
#include "object/LRegistry.h"
#include "object/LRestoreManager.h"
#include "state/LStateManagerCreator.h"
#include "stdlib/LCleaner.h"
#include "stdlib/LITimer.h"
#include "stdlib/LMemoryStream.h"
#include "stdlib/LTimerWinCreator.h"
#include "time/LGameClockCreator.h"

#include "testing.h"

#include <cstring>

void BlackboardTest::SetUp()
{
    LogTest::SetUp();
    compat::testing::SetManualTime(10000);
    LRegistry* registry = LRegistry::Get();
    registry->AddCreator(LNEW LTimerWinCreator());
    registry->AddCreator(LNEW LEventManagerCreator());
    registry->AddCreator(LNEW LStateManagerCreator());
    registry->AddCreator(LNEW LGameClockCreator());
    LRestoreManager::Get();
    // Started now, as at the game's start-up, so its seconds count from here.
    LITimer::Get();
}

void BlackboardTest::TearDown()
{
    delete LCleaner::Get();
    compat::testing::UseSystemTime();
}

void BlackboardTest::Wait(float aSeconds)
{
    // Whole milliseconds only: 0.25 becomes 250, while 0.0005 is cut to 0 and leaves the clock
    // still.
    compat::testing::AdvanceManualTime(static_cast<DWORD>(aSeconds * 1000));
}

Bytes& Bytes::U8(std::uint8_t aValue)
{
    data.push_back(aValue);
    return *this;
}

Bytes& Bytes::U32(std::uint32_t aValue)
{
    // Lowest byte first, whatever the host's order: 0x12345678 appends 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        data.push_back(static_cast<std::uint8_t>(aValue >> (8 * i)));
    return *this;
}

Bytes& Bytes::F32(float aValue)
{
    // The bit pattern is copied, not the value converted: 1.0f becomes 0x3F800000.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &aValue, sizeof bits);
    return U32(bits);
}

Bytes& Bytes::Str(const std::string& aText)
{
    // The count leaves out the closing zero unit: "A" gives 01 00 00 00, 41 00, 00 00.
    U32(static_cast<std::uint32_t>(aText.size()));
    for (char c : aText) {
        data.push_back(static_cast<std::uint8_t>(c));
        data.push_back(0);
    }
    data.push_back(0);
    data.push_back(0);
    return *this;
}

Bytes& Bytes::Raw(const std::vector<std::uint8_t>& aBytes)
{
    data.insert(data.end(), aBytes.begin(), aBytes.end());
    return *this;
}

std::vector<std::uint8_t> Written(LMemoryStream& aStream)
{
    const std::uint8_t* begin = reinterpret_cast<const std::uint8_t*>(aStream.GetData());
    return std::vector<std::uint8_t>(begin, begin + aStream.GetPosition());
}
