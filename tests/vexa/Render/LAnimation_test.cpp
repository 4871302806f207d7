// Clip files in both layouts on bytes written by hand: fields read, the
// current format written back byte for byte, format choice by extension,
// and damaged files refused whole.
#include "ClipBytes.h"
#include "ServiceTest.h"
#include "TestText.h"

#include "Render/LAnimation.h"
#include "Render/LAnimationTrack.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <fstream>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using namespace clipbytes;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Builds the pattern of one assertion line logged from LAnimation.cpp. It is used with
// MatchesRegex, which must match the entire line, not a part of it.
std::string Assertion(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LAnimation.cpp", aMessage);
}

// Writes the bytes in binary mode so that no platform translates newline bytes inside the clip
// data. The stream closes on return, so a following Load sees the complete file.
void WriteFile(const std::string& aPath, const Bytes& aBytes)
{
    std::ofstream out(aPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(aBytes.data.data()), static_cast<std::streamsize>(aBytes.Size()));
}

class AnimationTest : public ServiceTest
{
protected:
    // The stream lives only for this call, so later expectations look at what the clip itself
    // holds.
    bool Read(const Bytes& aBytes)
    {
        std::unique_ptr<LMemoryStream> stream(meshbytes::Stream(aBytes));
        return fClip.Read(*stream);
    }
    // The older layout carries no clip name. The path given here becomes the name, so a test that
    // checks the name passes its own path.
    bool ReadOlder(const Bytes& aBytes, const char16_t* apPath = u"older.kva")
    {
        std::unique_ptr<LMemoryStream> stream(meshbytes::Stream(aBytes));
        return fClip.ReadOlderFormat(*stream, LString(apPath));
    }
    // Serialises the clip for comparison with the source bytes. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<uint8_t> Written()
    {
        LMemoryStream out(16, -1);
        EXPECT_TRUE(fClip.Write(out));
        return meshbytes::Written(out);
    }

    // gtest builds a new fixture for each test, but reads within one test share this clip. The
    // tests of refused files rely on that to see the earlier content survive.
    LAnimation fClip;
};

// "Wave": track "Hand" with two full keys, track "Empty" with a key count of
// 3 and its three flags 0.
Bytes WaveClip()
{
    // The 3 of "Empty" goes in through aCount since its key list is empty. It differs from the
    // clip's 2, so the clip's and the track's counts cannot be confused unnoticed.
    return CurrentClip(u"Wave", 2, 2,
                       {CurrentTrack(u"Hand", {TurnZ(0.1f, 1, 2, 3), TurnZ(0.2f, 4, 5, 6)}),
                        CurrentTrack(u"Empty", {}, false, false, false, 3)});
}

TEST_F(AnimationTest, CurrentFormatReadsEveryFieldAndWritesTheSameBytes)
{
    const Bytes file = WaveClip();
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(fClip.GetName(), LString(u"Wave"));
    ASSERT_EQ(fClip.GetTrackCount(), 2u);
    EXPECT_EQ(fClip.GetKeyCount(), 2u);
    const LAnimationTrack* hand = fClip.GetTrack(0);
    EXPECT_EQ(hand->GetName(), LString(u"Hand"));
    EXPECT_EQ(hand->GetNameHash(), meshbytes::NameHash(u"Hand"));
    EXPECT_EQ(hand->GetKeyCount(), 2);
    EXPECT_EQ(hand->GetScaleKeys()[1].x, 1.0f);
    // TurnZ stores the sine of half the angle: the second key turns by 0.2, so z is sin(0.1).
    EXPECT_FLOAT_EQ(hand->GetRotationKeys()[1].z, std::sin(0.1f));
    EXPECT_EQ(hand->GetPositionKeys()[1].z, 6.0f);
    const LAnimationTrack* empty = fClip.GetTrack(1);
    // The count is kept as stored even though no flag brought an array, so a non-zero count does
    // not mean that the key pointers can be read.
    EXPECT_EQ(empty->GetKeyCount(), 3);
    EXPECT_EQ(empty->GetScaleKeys(), nullptr);
    EXPECT_EQ(empty->GetRotationKeys(), nullptr);
    EXPECT_EQ(empty->GetPositionKeys(), nullptr);
    EXPECT_EQ(Written(), file.data);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(AnimationTest, ClipWithoutTracksKeepsNameAndKeyCount)
{
    const Bytes file = CurrentClip(u"Still", 0, 45, {});
    ASSERT_TRUE(Read(file));
    EXPECT_EQ(fClip.GetName(), LString(u"Still"));
    EXPECT_EQ(fClip.GetTrackCount(), 0u);
    EXPECT_EQ(fClip.GetTrack(0), nullptr);
    // 45 keys last 1.5 seconds, which is 30 keys per second. The duration comes from the clip's
    // own key count, as there are no tracks.
    EXPECT_FLOAT_EQ(fClip.GetDuration(), 1.5f);
    EXPECT_EQ(Written(), file.data);
}

TEST_F(AnimationTest, OlderFormatNamesTheClipAfterItsPath)
{
    // The explicit length 5 keeps the terminating zero in the name bytes; a plain literal would
    // stop before it. The track name and its hash must still come out as the four characters
    // alone.
    const Bytes file = OlderClip(2, {{std::string("abcd\0", 5), {TurnZ(0.3f, 7, 8, 9), TurnZ(0.4f)}}});
    ASSERT_TRUE(ReadOlder(file, u"//animations/wave.kva"));
    EXPECT_EQ(fClip.GetName(), LString(u"//animations/wave.kva"));
    ASSERT_EQ(fClip.GetTrackCount(), 1u);
    EXPECT_EQ(fClip.GetKeyCount(), 2u);
    const LAnimationTrack* track = fClip.GetTrack(0);
    EXPECT_EQ(track->GetName(), LString(u"abcd"));
    EXPECT_EQ(track->GetNameHash(), meshbytes::NameHash(u"abcd"));
    EXPECT_EQ(track->GetOlderValue(), 99u);
    // The older layout has no key count per track, so this field stays 0 and the array length
    // follows the header's count of 2. Code that walks older tracks must not rely on GetKeyCount.
    EXPECT_EQ(track->GetKeyCount(), 0);
    EXPECT_EQ(track->GetArrayLength(), 2);
    EXPECT_EQ(track->GetPositionKeys()[0].y, 8.0f);
    EXPECT_FLOAT_EQ(track->GetRotationKeys()[1].w, std::cos(0.2f));
}

TEST_F(AnimationTest, LoadChoosesTheFormatByExtension)
{
    WriteFile("X.KVA1", WaveClip());
    WriteFile("y.Kva", OlderClip(1, {{"Head", {TurnZ(0.1f)}}}));
    // The content is a valid current-format clip, so only the extension can cause the refusal.
    WriteFile("x.kvm", WaveClip());

    EXPECT_TRUE(fClip.Load(LString(u"X.KVA1"), false));
    // The name shows which reader ran: "Wave" is stored in the file, while the older reader takes
    // the path "y.Kva". The mixed case in both paths shows that letter case in the extension does
    // not matter.
    EXPECT_EQ(fClip.GetName(), LString(u"Wave"));
    EXPECT_TRUE(fClip.Load(LString(u"y.Kva"), false));
    EXPECT_EQ(fClip.GetName(), LString(u"y.Kva"));
    EXPECT_TRUE(LogLines().empty());

    EXPECT_FALSE(fClip.Load(LString(u"x.kvm"), false));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion("Invalid path."))));
    EXPECT_EQ(fClip.GetName(), LString(u"y.Kva")); // left as it was

    testlog::Clear();
    EXPECT_FALSE(fClip.Load(LString(u"missing.kva1"), false));
    EXPECT_THAT(LogLines().back(), MatchesRegex(Assertion("Animation not found.")));
}

// The dump lists each track's name and the clip's key count, then the clip's
// keys: a track holding more keys than the clip shows only the clip's.
TEST_F(AnimationTest, PrintDumpsTheClipsKeysOfEveryTrack)
{
    ASSERT_TRUE(Read(CurrentClip(u"Wave", 2, 2,
                                 {CurrentTrack(u"Hand", {TurnZ(0.1f, 1, 2, 3), TurnZ(0.2f, 4, 5, 6), TurnZ(0.3f)}),
                                  CurrentTrack(u"Bare", {}, false, false, false, 2)})));
    testlog::Clear();
    EXPECT_TRUE(fClip.Print());
    const LAnimationTrack* hand = fClip.GetTrack(0);
    std::vector<std::string> expected = {"--------------------", "name:Hand", "numkeys:2"};
    for (int k = 0; k < 2; ++k) {
        expected.push_back("-----");
        expected.push_back(Narrow(hand->GetScaleKeys()[k].ToValueString()));
        expected.push_back(Narrow(hand->GetRotationKeys()[k].ToValueString()));
        expected.push_back(Narrow(hand->GetPositionKeys()[k].ToValueString()));
    }
    // The expected lines are built with ToValueString itself, so these two literals pin its
    // output. Three header lines and a separator put the first scale at index 4; the second key's
    // position follows at 10.
    EXPECT_EQ(expected[4], "1.000000|1.000000|1.000000");
    EXPECT_EQ(expected[10], "4.000000|5.000000|6.000000");
    // A track without arrays shows only the separators of its keys.
    for (const char* line : {"--------------------", "name:Bare", "numkeys:2", "-----", "-----"})
        expected.push_back(line);
    EXPECT_EQ(LogLines(), expected);
}

// A damaged file is refused whole: the clip keeps what it held before.
TEST_F(AnimationTest, DamagedFilesLeaveTheClipAsItWas)
{
    const Bytes good = WaveClip();
    const Bytes older = OlderClip(2, {{"Head", {TurnZ(0.1f), TurnZ(0.2f)}}});
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool older;
        const char* assertion; // the one line logged, or null
    };
    Bytes cutCurrent = good;
    // The file ends with the key count and three flags of "Empty". Losing 5 bytes removes the
    // flags and part of the count.
    cutCurrent.data.resize(good.Size() - 5);
    Bytes cutKeys = CurrentClip(u"Cut", 1, 2, {CurrentTrack(u"Hand", {TurnZ(0.1f), TurnZ(0.2f)})});
    // Drops one float, the z of the last position key, so the two announced keys no longer fit.
    cutKeys.data.resize(cutKeys.Size() - 4);
    Bytes cutOlder = older;
    cutOlder.data.resize(older.Size() - 1);
    Bytes headerOnly = older;
    // The 8 raw bytes and the skipped word make 12, so the file stops just before its track and
    // key counts.
    headerOnly.data.resize(12);
    // The oversized counts must be refused before they are used as sizes. In the last case a key
    // is ten floats, 40 bytes, so 268435456 keys would need 10737418240 bytes, more than 32 bits
    // can express.
    const Case cases[] = {
        {"current cut in a track's key count", cutCurrent, false, nullptr},
        {"current cut in the last key", cutKeys, false, "Invalid key count: 2"},
        {"a billion tracks", CurrentClip(u"Big", 1000000000u, 2, {}), false, "Invalid track count: 1000000000"},
        {"keys beyond the file", CurrentClip(u"Big", 1, 2, {CurrentTrack(u"Hand", {TurnZ(0.1f)}, true, true, true,
                                                                          100000000)}),
         false, "Invalid key count: 100000000"},
        {"negative key count", CurrentClip(u"Big", 1, 2, {CurrentTrack(u"Hand", {}, false, false, false, -5)}), false,
         "Invalid key count: -5"},
        {"older cut in a key", cutOlder, true, nullptr},
        {"older header only", headerOnly, true, nullptr},
        {"older of four bytes", Bytes().U32(0), true, nullptr},
        {"older keys beyond the file", OlderClip(0x10000000u, {{"Head", {}}}), true,
         "Invalid track or key count: 1, 268435456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading the good clip gives each case the same starting content, whatever the case
        // before it did.
        ASSERT_TRUE(Read(good));
        testlog::Clear();
        EXPECT_FALSE(c.older ? ReadOlder(c.bytes) : Read(c.bytes));
        if (c.assertion != nullptr)
            EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion(c.assertion))));
        else
            EXPECT_TRUE(LogLines().empty()) << LogLines().front();
        // An older read that set the name before failing would show up here as "older.kva". The
        // byte comparison below extends the check to the tracks and keys.
        EXPECT_EQ(fClip.GetName(), LString(u"Wave"));
        EXPECT_EQ(fClip.GetTrackCount(), 2u);
        EXPECT_EQ(Written(), good.data);
    }
}

} // namespace VEXA_FILE_NAMESPACE
