// Lip-sync data in its text form (units converted, a leading zero key, the
// reports of short key lists) and its binary form, on hand-written bytes.
#include "MeshBytes.h"
#include "SampleData.h"
#include "ServiceTest.h"

#include "Render/LLipSyncData.h"
#include "Render/LLipSyncTrack.h"
#include "container/LPropertyList.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using meshbytes::Bytes;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Runs lip-sync data through both of its forms and compares the outcome as plain lists and bytes.
// Text goes through a property list into the fixture's fData, while binary data passes through
// memory streams in Read and Written. Keys turns a track into (time, value) pairs, and TrackBytes
// builds the binary layout independently of the writer, so a mistake made alike in reading and
// writing still shows. fData keeps its tracks from one call to the next, which the tests on
// replaced and retained tracks depend on.
std::string Assertion(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", "vexa/Render/LLipSyncData.cpp", aMessage);
}

// The loop is bounded by the key count, so a track without keys, whose time array is null, gives
// an empty list.
std::vector<std::pair<float, float>> Keys(const LLipSyncTrack* apTrack)
{
    std::vector<std::pair<float, float>> keys;
    for (int i = 0; i < apTrack->GetKeyCount(); ++i)
        keys.emplace_back(apTrack->GetTimes()[i], apTrack->GetValues()[i]);
    return keys;
}

class LipSyncDataTest : public ServiceTest
{
protected:
    bool Parse(const char* apText)
    {
        LPropertyList list;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function returning bool.
        EXPECT_TRUE(list.Parse(LString(apText)));
        // Leaves only the lines of ParseText for the test to match.
        testlog::Clear();
        return fData.ParseText(&list);
    }
    bool Read(LLipSyncData& aData, const Bytes& aBytes)
    {
        std::unique_ptr<LMemoryStream> stream(meshbytes::Stream(aBytes));
        return aData.Read(*stream);
    }
    std::vector<uint8_t> Written(LLipSyncData& aData)
    {
        LMemoryStream out(16, -1);
        EXPECT_TRUE(aData.Write(out));
        return meshbytes::Written(out);
    }

    LLipSyncData fData;
};

// The binary form of one track.
Bytes TrackBytes(const std::u16string& aName, int aIndex, const std::vector<std::pair<float, float>>& aKeys,
                 int aCount = -1)
{
    Bytes b;
    // All times are stored before all values, not as pairs.
    b.Str(aName).U32(meshbytes::NameHash(aName)).I32(aIndex);
    // A count other than -1 is written in place of the real one, so a block can claim keys it does
    // not hold.
    b.I32(aCount != -1 ? aCount : static_cast<int>(aKeys.size()));
    for (const auto& key : aKeys)
        b.F32(key.first);
    for (const auto& key : aKeys)
        b.F32(key.second);
    return b;
}

TEST_F(LipSyncDataTest, TextGainsALeadingZeroKeyAndRoundTripsThroughTheBinaryForm)
{
    ASSERT_TRUE(Parse("sound=hello.ogg\nphonemes\n\ta\n\t\tid=Phoneme_Oat\n\t\tnumkeys=2\n\t\ttimes=0|500\n"
                      "\t\tvalues=0|100\n"));
    EXPECT_TRUE(LogLines().empty());
    ASSERT_EQ(fData.GetTrackCount(), 1);
    const LLipSyncTrack* track = fData.GetTrack(0);
    EXPECT_EQ(track->GetPoseName(), LString(u"Phoneme_Oat"));
    EXPECT_EQ(track->GetNameHash(), meshbytes::NameHash(u"Phoneme_Oat"));
    EXPECT_EQ(track->GetPoseIndex(), 8);
    // Times go from milliseconds to seconds and values from percent to fractions: 500 becomes 0.5
    // and 100 becomes 1. The (0, 0) key is put in front even though the text already starts at 0,
    // so numkeys=2 gives three keys.
    EXPECT_THAT(Keys(track), ElementsAre(std::make_pair(0.0f, 0.0f), std::make_pair(0.0f, 0.0f),
                                         std::make_pair(0.5f, 1.0f)));

    Bytes expected;
    expected.I32(1).Append(TrackBytes(u"Phoneme_Oat", 8, {{0, 0}, {0, 0}, {0.5f, 1}}));
    EXPECT_EQ(Written(fData), expected.data);
    LLipSyncData back;
    ASSERT_TRUE(Read(back, expected));
    ASSERT_EQ(back.GetTrackCount(), 1);
    EXPECT_EQ(back.GetTrack(0)->GetPoseIndex(), 8);
    EXPECT_EQ(Keys(back.GetTrack(0)), Keys(track));
    // Reading the binary form must not add another leading key, or these bytes would grow.
    EXPECT_EQ(Written(back), expected.data);
}

TEST_F(LipSyncDataTest, ProblemsAreReportedAndParsingGoesOn)
{
    ASSERT_TRUE(Parse("sound=hello.ogg\nphonemes\n"
                      "\ta\n\t\tid=Phoneme_Xyz\n\t\tnumkeys=1\n\t\ttimes=100\n\t\tvalues=50\n"
                      "\tb\n\t\tid=Viseme_Blink\n\t\tnumkeys=0\n"
                      "\tc\n\t\tid=Viseme_Smile\n\t\tnumkeys=3\n\t\ttimes=0|100\n\t\tvalues=20\n"
                      "\td\n\t\tid=Viseme_Sad\n\t\tnumkeys=1\n\t\ttimes=0|100\n\t\tvalues=20\n"));
    // Track c has both lists too short, and each report is followed by a banner and a line naming
    // the sound's .dat file and the track's place, counted from 1. Track d has a list that is too
    // long, which gives the assertion alone.
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(Assertion("Invalid type.")),
                            MatchesRegex(Assertion("Invalid number of times.")),
                            "**** Lipsync data error ****", "Invalid number of times in hello.dat key number 3",
                            MatchesRegex(Assertion("Invalid number of values.")), "**** Lipsync data error ****",
                            "Invalid number of values in hello.dat key number 3",
                            MatchesRegex(Assertion("Invalid number of times."))));
    ASSERT_EQ(fData.GetTrackCount(), 4);
    EXPECT_EQ(fData.GetTrack(0)->GetPoseIndex(), -1);
    // An unknown pose id gives index -1 but keeps its keys: the one from the text and the leading
    // one.
    EXPECT_EQ(fData.GetTrack(0)->GetKeyCount(), 2);
    EXPECT_EQ(fData.GetTrack(1)->GetKeyCount(), 0); // no leading key without keys
    EXPECT_EQ(fData.GetTrack(1)->GetTimes(), nullptr);
    // The shortest list decides: numkeys is 3, with two times and one value, so one key is left
    // after the leading one.
    EXPECT_THAT(Keys(fData.GetTrack(2)), ElementsAre(std::make_pair(0.0f, 0.0f), std::make_pair(0.0f, 0.2f)));
    // A longer list is reported and only its first numkeys values are used.
    EXPECT_THAT(Keys(fData.GetTrack(3)), ElementsAre(std::make_pair(0.0f, 0.0f), std::make_pair(0.0f, 0.2f)));
}

TEST_F(LipSyncDataTest, ShortListsWithoutASoundOnlyReportTheAssertion)
{
    ASSERT_TRUE(Parse("phonemes\n\ta\n\t\tid=Viseme_Sad\n\t\tnumkeys=2\n\t\ttimes=10\n\t\tvalues=20|30\n"));
    // The two values match numkeys=2, yet they are reported: the single time has already lowered
    // the count to 1. That one key and the leading key make the 2 checked below.
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion("Invalid number of times.")),
                                        MatchesRegex(Assertion("Invalid number of values."))));
    EXPECT_EQ(fData.GetTrack(0)->GetKeyCount(), 2);

    EXPECT_FALSE(fData.ParseText(nullptr));
    // Data without phonemes still parses, and the track from the first text is gone afterwards.
    // Parse clears the log, so lines from the null call above are not matched here.
    EXPECT_TRUE(Parse("sound=a.ogg\n"));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assertion("'phonemes' not found.")), MatchesRegex(Assertion(""))));
    EXPECT_EQ(fData.GetTrackCount(), 0);
}

TEST_F(LipSyncDataTest, DamagedBinaryDataKeepsTheFormerTracks)
{
    Bytes good;
    good.I32(1).Append(TrackBytes(u"Viseme_Blink", 15, {{0, 0}, {0.25f, 1}}));
    Bytes cut = good;
    // Two keys need 16 bytes and only 13 remain, so the key count is refused before the values are
    // read.
    cut.data.resize(good.Size() - 3);
    Bytes cutName = good;
    cutName.data.resize(22); // room for a small track, not for this name
    Bytes manyTracks;
    manyTracks.I32(100000000).Append(TrackBytes(u"Viseme_Blink", 15, {}));
    Bytes manyKeys;
    manyKeys.I32(1).Append(TrackBytes(u"Viseme_Blink", 15, {{0, 0}}, 50000000));
    const struct
    {
        const char* what;
        // Refers to the locals above, which must outlive the table.
        const Bytes& bytes;
        // Null where the read fails without logging a line.
        const char* source;
        const char* assertion;
    } cases[] = {
        {"cut in the name", cutName, nullptr, nullptr},
        {"cut in a value", cut, "vexa/Render/LLipSyncTrack.cpp", "Invalid key count: 2"},
        {"more tracks than bytes", manyTracks, "vexa/Render/LLipSyncData.cpp", "Invalid track count: 100000000"},
        {"more keys than bytes", manyKeys, "vexa/Render/LLipSyncTrack.cpp", "Invalid key count: 50000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Good data is loaded anew for each case, so there are former tracks to lose.
        ASSERT_TRUE(Read(fData, good));
        testlog::Clear();
        EXPECT_FALSE(Read(fData, c.bytes));
        if (c.assertion != nullptr)
            EXPECT_THAT(LogLines(),
                        ElementsAre(MatchesRegex(testlog::LinePattern("ASSERT FAILURE: ", c.source, c.assertion))));
        else
            EXPECT_TRUE(LogLines().empty());
        // Comparing the written bytes would also reveal a track that was only partly replaced.
        EXPECT_EQ(Written(fData), good.data);
    }
}

TEST_F(LipSyncDataTest, SampleLineLoadsFromTextAndItsBinaryForm)
{
    ASSERT_TRUE(sampledata::MountRoots());
    ASSERT_TRUE(fData.Load(false, LString(u"//dataroot/lipsync/line01.dat"), true));
    ASSERT_EQ(fData.GetTrackCount(), 1);
    EXPECT_EQ(fData.GetTrack(0)->GetKeyCount(), 3);
    LLipSyncData binary;
    ASSERT_TRUE(binary.Load(true, LString(u"//dataroot/lipsync/test/line01.bin"), true));
    // The binary file already holds the leading zero key that the text gains while parsing.
    EXPECT_EQ(Keys(binary.GetTrack(0)), Keys(fData.GetTrack(0)));
    // The generator's binary form is what the loaded text writes.
    std::ifstream file(sampledata::FixtureFolder() + "/lipsync/test/line01.bin", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Written(fData), stored);
    EXPECT_FALSE(binary.Load(true, LString(u"missing.bin"), false));
    EXPECT_FALSE(binary.Load(false, LString(u"missing.dat"), false));
}

} // namespace VEXA_FILE_NAMESPACE
