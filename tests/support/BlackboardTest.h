// Fixture for tests of the game-state blackboard: the creators "timer",
// "eventmanager", "statemanager" and "gameclock" are registered as the
// program entry registers them, the timer runs on the stand-in's manual
// clock (started at the set-up), and the restore manager exists before any
// restorable, as in the game. The cleaner is deleted after the test, as at
// shut-down.
#pragma once

#include "TestLog.h"

#include <cstdint>
#include <string>
#include <vector>

class LMemoryStream;

class BlackboardTest : public LogTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the timer service's seconds on.
    static void Wait(float aSeconds);
};

// Bytes of the binary stream encoding, built independently of the engine's
// stream writers: little-endian numbers, a string as its 32-bit unit count
// followed by the units and a zero unit.
class Bytes
{
public:
    Bytes& U8(std::uint8_t aValue);
    Bytes& U32(std::uint32_t aValue);
    Bytes& I32(std::int32_t aValue) { return U32(static_cast<std::uint32_t>(aValue)); }
    Bytes& F32(float aValue);
    // ASCII text only.
    Bytes& Str(const std::string& aText);
    Bytes& Raw(const std::vector<std::uint8_t>& aBytes);
    Bytes& Then(const Bytes& aOther) { return Raw(aOther.data); }
    int Size() const { return static_cast<int>(data.size()); }

    std::vector<std::uint8_t> data;
};

// What was written into the stream from its start up to its position.
std::vector<std::uint8_t> Written(LMemoryStream& aStream);
