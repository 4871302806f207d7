// The X server's millisecond clock put on this machine's, with made-up
// clocks: events made at random moments, from 1 to 100 ms apart, each read at
// the end of the frame it was made in (frames of 16 ms, but for a few of 3
// s), on servers whose clocks stand anywhere from this machine's (across
// either clock's 32-bit wrap, about 2^31 ms away) and run fast or slow.
#include "dinput8/x11_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

using compat::dinput8::X11Clock;

struct Clocks
{
    std::string what;
    DWORD localStart;  // this machine's count at the start
    DWORD serverStart; // the server's then
    int64_t ppm;       // how much faster the server's clock runs
    int64_t minutes;
    std::vector<int64_t> longFrames; // minutes at which a frame of 3 s begins
};

struct Outcome
{
    int afterRead = 0;    // stamps later than their read
    int64_t early = 0;    // the most a stamp came before the event's making
    int64_t late = 0;     // and after it
    std::string worst;    // where the largest of the two came
};

// Stamps every event of the run. Stamps of events made in the first 4 s (a
// first long frame and the frames after it) are left out of early and late:
// nothing is known of the server's clock before a read without delay.
Outcome StampAll(const Clocks& aClocks)
{
    X11Clock clock;
    Outcome outcome;
    uint32_t random = 12345;
    const auto next = [&random] {
        random = random * 1103515245u + 12345u;
        return (random >> 16) & 0x7FFF;
    };
    const int64_t end = aClocks.minutes * 60000;
    size_t longFrame = 0;
    int64_t made = 0;
    for (int64_t frame = 0; frame < end;) {
        int64_t length = 16;
        if (longFrame < aClocks.longFrames.size() && frame >= aClocks.longFrames[longFrame] * 60000) {
            length = 3000;
            ++longFrame;
        }
        const int64_t read = frame + length;
        for (; made <= read; made += 1 + next() % 100) {
            const DWORD server = aClocks.serverStart +
                                 static_cast<DWORD>(made * (1000000 + aClocks.ppm) / 1000000);
            const DWORD stamp = clock.Local(server, aClocks.localStart + static_cast<DWORD>(read));
            const int64_t afterRead = static_cast<int32_t>(stamp - (aClocks.localStart + static_cast<DWORD>(read)));
            outcome.afterRead += afterRead > 0 ? 1 : 0;
            if (made < 4000)
                continue;
            const int64_t error = static_cast<int32_t>(stamp - (aClocks.localStart + static_cast<DWORD>(made)));
            if (error < outcome.early || error > outcome.late)
                outcome.worst = std::to_string(error) + " ms at " + std::to_string(made / 1000) + " s";
            outcome.early = std::min(outcome.early, error);
            outcome.late = std::max(outcome.late, error);
        }
        frame = read;
    }
    return outcome;
}

// Every stamp comes no later than its read, and, once an event was read
// without delay, within a few milliseconds of the moment it was made: a
// read after a long frame spoils none, either clock may wrap, the two may
// stand 2^31 ms apart, and a server clock 50 or 200 ppm fast or slow is
// followed over hours.
TEST(X11ClockTest, StampsStayOnTheMomentMadeWhateverTheServersClock)
{
    const DWORD kNearWrap = 0xFFFFFFFFu - 90000; // wraps 1.5 minutes in
    const DWORD kHalf = 0x80000000u;
    const Clocks cases[] = {
        {"a local server", 1000, 1000, 0, 10, {2, 6}},
        {"a server 1,234 ms behind, both wrapping", kNearWrap, kNearWrap - 1234, 0, 10, {1, 2, 5}},
        {"a server 2^31 - 1,000 ms behind", 5000000, 5000000 - (kHalf - 1000), 0, 10, {2, 6}},
        {"a server 2^31 - 1,000 ms ahead", 5000000, 5000000 + (kHalf - 1000), 0, 10, {2, 6}},
        {"a server 2^31 + 1,000 ms behind, wrapping", kNearWrap, kNearWrap - (kHalf + 1000), 0, 10, {1, 4}},
        {"a first read after a long frame", 1000, 700000, 0, 5, {0, 3}},
        {"a server 50 ppm slow, 10 hours", 1000, 9000000, -50, 600, {1, 60, 300, 599}},
        {"a server 50 ppm fast, 10 hours", 1000, 9000000, 50, 600, {1, 60, 300, 599}},
        {"a server 200 ppm slow, an hour, near 2^31 apart", kNearWrap, kNearWrap + kHalf - 1000, -200, 60, {0, 30}},
        {"a server 200 ppm fast, an hour, near 2^31 apart", kNearWrap, kNearWrap + kHalf - 1000, 200, 60, {0, 30}},
    };
    for (const Clocks& c : cases) {
        const Outcome outcome = StampAll(c);
        EXPECT_EQ(outcome.afterRead, 0) << c.what << ": stamps later than their read";
        EXPECT_GE(outcome.early, -1) << c.what << ": worst " << outcome.worst;
        EXPECT_LE(outcome.late, 4) << c.what << ": worst " << outcome.worst;
    }
}

// Stamped as the events come, the first read (after a long frame) is the
// only bound there is; the next read without delay corrects what follows,
// and a later read, however late, changes nothing.
TEST(X11ClockTest, OnlyAPromptReadSetsTheOffset)
{
    struct Read
    {
        DWORD server, read, stamp;
    };
    // The server's clock 0x7FFFFC18 (2^31 - 1,000) ms behind this one.
    const DWORD kBehind = 0x7FFFFC18u;
    const Read reads[] = {
        {100, 100 + kBehind + 3000, 100 + kBehind + 3000}, // 3 s late: the read itself
        {3200, 3200 + kBehind, 3200 + kBehind},             // at once: the truth
        {3300, 3300 + kBehind + 3000, 3300 + kBehind},     // 3 s late again
        {6400, 6400 + kBehind + 5, 6400 + kBehind},         // 5 ms late
        {6500, 6500 + kBehind, 6500 + kBehind},
    };
    X11Clock clock;
    for (const Read& r : reads)
        EXPECT_EQ(clock.Local(r.server, r.read), r.stamp) << "server time " << r.server;
}

} // namespace VEXA_FILE_NAMESPACE
