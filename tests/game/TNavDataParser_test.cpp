// The navigation-data parser: area keys split into walkable areas and
// obstacles with their ground and camera names, its failures, and the
// sample scene's file read through the walkable-area navigation.
#include "TestText.h"
#include "GraphicsFixture.h"
#include "SampleData.h"
#include "TNavDataParser.h"
#include "TestLog.h"
#include "Render/LDrawElement.h"
#include "Render/LFrame.h"
#include "Render/LNavigationRKV.h"
#include "Render/LPathFindingWeb.h"
#include "container/LPropertyList.h"
#include "stdlib/LIFileSystem.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Gives a pattern rather than plain text, so callers wrap it in MatchesRegex.
std::string Assert(const std::string& aMessage)
{
    return testlog::LinePattern("ASSERT FAILURE: ", "game/TNavDataParser.cpp", aMessage);
}

// Names LString.cpp because the string class reports unpaired brackets itself; a bad key can log
// this line as well as the parser's own assertion.
const std::string kSyntaxError =
    testlog::LinePattern("ERROR: ", "vexa/container/LString.cpp", "MatchPair failure. Syntax error.");

// Turns an absent property into "<missing>", so that a check can tell it from one that is present
// but empty.
std::string Value(const LPropertyList* apGroup, const char16_t* apKey)
{
    bool found = false;
    const LString value = apGroup->GetString(LString(apKey), &found);
    return found ? Narrow(value) : "<missing>";
}

// Owns the list that the parser hands out. Each Parse replaces it, so pointers got from Group
// before a second Parse in the same test no longer hold.
class NavDataParserTest : public ServiceTest
{
protected:
    // Writes aText as "navigation.txt" in the test's folder and parses it.
    int Parse(const std::string& aText)
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the parser opens the file. Binary mode keeps each newline as written.
        std::ofstream("navigation.txt", std::ios::binary) << aText;
        LIFileSystem::Get()->Mount(LString(u"//work"), LString(std::filesystem::current_path().string().c_str()));
        // Cleared after the mount, so that the log lines checked later come from the parse alone.
        testlog::Clear();
        LPropertyList* bounds = nullptr;
        const int result = ParseNavigation(LString(kFile), &bounds);
        // Taken over whatever the result, since the parser can return 0 and still hand out a list.
        // If it hands out none, fpBounds becomes null.
        fpBounds.reset(bounds);
        return result;
    }
    void TearDown() override
    {
        // Frees the list before the base fixture shuts down, not later with the fixture object.
        fpBounds.reset();
        ServiceTest::TearDown();
    }
    // Needs a Parse that handed out a list, as fpBounds is used here without a null check.
    LPropertyList* Group(const char16_t* apName) const { return fpBounds->GetList(LString(apName)); }

    static constexpr const char16_t* kFile = u"//work/navigation.txt";
    std::unique_ptr<LPropertyList> fpBounds;
};

// Two keys go to each group. The first pair of brackets gives the ground and the second the
// camera, which is kept for positive areas only.
TEST_F(NavDataParserTest, KeysGiveGroundCameraAndGroup)
{
    ASSERT_EQ(Parse("PS01(floor_a)(cam01)\n\tcoords=0|0|1|0|1|1\n\tnote=kept\n"
                    "ps01(floor_a)(cam01)\n\tcoords=2|2|3|2|3|3\n"
                    "PS2(stair(1))(cam02)\n\tcoords=4|4|5|4|5|5\n"
                    "OB01(floor_b)\n\tcoords=6|6|7|6|7|7\n"),
              1);
    EXPECT_TRUE(LogLines().empty());
    LPropertyList* positive = Group(u"positive");
    LPropertyList* negative = Group(u"negative");
    ASSERT_NE(positive, nullptr);
    ASSERT_NE(negative, nullptr);

    // File order within each group; the whole key is the area's id.
    ASSERT_EQ(positive->GetCount(), 2);
    EXPECT_EQ(Narrow(positive->GetKey(0)), "PS01(floor_a)(cam01)");
    EXPECT_EQ(Narrow(positive->GetKey(1)), "PS2(stair(1))(cam02)");
    ASSERT_EQ(negative->GetCount(), 2);
    EXPECT_EQ(Narrow(negative->GetKey(0)), "ps01(floor_a)(cam01)");
    EXPECT_EQ(Narrow(negative->GetKey(1)), "OB01(floor_b)");

    struct Case { LPropertyList* group; int index; const char* ground; const char* camera; const char* coords; };
    const Case cases[] = {
        {positive, 0, "floor_a", "cam01", "0|0|1|0|1|1"},
        {positive, 1, "stair(1)", "cam02", "4|4|5|4|5|5"}, // one inner pair stays in the ground name
        {negative, 0, "floor_a", "<missing>", "2|2|3|2|3|3"}, // "ps" is not "PS"
        {negative, 1, "floor_b", "<missing>", "6|6|7|6|7|7"},
    };
    for (const Case& c : cases) {
        const LPropertyList* area = c.group->GetListAt(c.index);
        ASSERT_NE(area, nullptr);
        // Adds the area's key to the message of a failed check, since the four cases share the
        // same lines.
        SCOPED_TRACE(Narrow(c.group->GetKey(c.index)));
        EXPECT_EQ(Value(area, u"ground"), c.ground);
        EXPECT_EQ(Value(area, u"camera"), c.camera);
        EXPECT_EQ(Value(area, u"coords"), c.coords);
    }
    // Properties other than coords are carried over into the area too.
    EXPECT_EQ(Value(positive->GetListAt(0), u"note"), "kept");
}

// A key with bad brackets costs log lines but not its area: the parse still returns 1, and all
// three areas arrive, two positive and one negative.
TEST_F(NavDataParserTest, MalformedKeysAreReportedAndStillGiveAreas)
{
    ASSERT_EQ(Parse("PS01(floor_a)\n\tcoords=0|0|1|0|1|1\n"
                    "OB)x\n\tcoords=2|2|3|2|3|3\n"
                    "PS03(open\n\tcoords=4|4|5|4|5|5\n"),
              1);
    // One group only: the camera is empty after the pairing's syntax error.
    // No "(": the ground is empty, not text read from the key's start.
    // An unclosed ground: both names empty.
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(kSyntaxError),
                                        MatchesRegex(Assert("")),
                                        MatchesRegex(kSyntaxError), MatchesRegex(Assert("")),
                                        MatchesRegex(kSyntaxError)));
    const LPropertyList* positive = Group(u"positive");
    const LPropertyList* negative = Group(u"negative");
    ASSERT_EQ(positive->GetCount(), 2);
    ASSERT_EQ(negative->GetCount(), 1);
    EXPECT_EQ(Value(positive->GetListAt(0), u"ground"), "floor_a");
    // An empty string and not "<missing>": a positive area gets its camera property even when no
    // name could be read.
    EXPECT_EQ(Value(positive->GetListAt(0), u"camera"), "");
    EXPECT_EQ(Value(negative->GetListAt(0), u"ground"), "");
    EXPECT_EQ(Value(positive->GetListAt(1), u"ground"), "");
    EXPECT_EQ(Value(positive->GetListAt(1), u"camera"), "");
}

// The dot drops that one area and logs its key, but the parse goes on and returns 1. PS02
// therefore stands at index 0.
TEST_F(NavDataParserTest, DottedKeyIsSkippedWithItsName)
{
    ASSERT_EQ(Parse("PS01(floor.a)(cam01)\n\tcoords=0|0|1|0|1|1\n"
                    "PS02(floor_a)(cam01)\n\tcoords=0|0|1|0|1|1\n"),
              1);
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(Assert("ParseNavigation failure. Area key holds '.': PS01(floor.a)(cam01)"))));
    ASSERT_EQ(Group(u"positive")->GetCount(), 1);
    EXPECT_EQ(Narrow(Group(u"positive")->GetKey(0)), "PS02(floor_a)(cam01)");
}

TEST_F(NavDataParserTest, EmptyMissingAndBadArguments)
{
    EXPECT_EQ(Parse(""), 1);
    // An empty file is valid input: both groups exist and hold no areas, so callers need not
    // expect a null group.
    ASSERT_NE(fpBounds, nullptr);
    ASSERT_NE(Group(u"positive"), nullptr);
    ASSERT_NE(Group(u"negative"), nullptr);
    EXPECT_EQ(Group(u"positive")->GetCount(), 0);
    EXPECT_EQ(Group(u"negative")->GetCount(), 0);
    EXPECT_TRUE(LogLines().empty());

    // A local pointer, so that the check for null sees what this call did and not the list
    // fpBounds still holds from the empty file.
    LPropertyList* bounds = nullptr;
    EXPECT_EQ(ParseNavigation(LString(u"//work/missing/navigation.txt"), &bounds), 0);
    EXPECT_EQ(bounds, nullptr);
    // Only the last line is compared, which leaves open what the failed file access logs before
    // it.
    EXPECT_THAT(LogLines().back(), MatchesRegex(Assert("ParseNavigation failure.")));

    testlog::Clear();
    // The file from the first Parse still exists, so these two failures come from the arguments
    // alone: first no place for the result, then a place already in use.
    EXPECT_EQ(ParseNavigation(LString(kFile), nullptr), 0);
    LPropertyList held;
    // A non-null pointer counts as an output in use. The parser must refuse it and leave it
    // unchanged, or the caller would lose the list it had there.
    bounds = &held;
    EXPECT_EQ(ParseNavigation(LString(kFile), &bounds), 0);
    EXPECT_EQ(bounds, &held);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("ParseNavigation failure. Invalid arg.")),
                                        MatchesRegex(Assert("ParseNavigation failure. Invalid arg."))));

    // A top-level property has no group to copy: the list so far stays handed out.
    EXPECT_EQ(Parse("PS01(floor_a)(cam01)\n\tcoords=0|0|1|0|1|1\nstray=1\n"), 0);
    // The result was 0, yet the list is there and belongs to the caller, who has to free it. Its
    // one positive area is PS01, read before the stray line.
    ASSERT_NE(fpBounds, nullptr);
    EXPECT_EQ(Group(u"positive")->GetCount(), 1);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(Assert("ParseNavigation failure."))));
}

// Adds nothing to the graphics fixture but a suite name of its own.
class NavDataSampleTest : public GraphicsTest
{
};

// Tests the parser through the class that uses its output: the parsed bounds, the scene's room and
// the way points go into one navigation, and each camera name then selects the ground to walk on.
TEST_F(NavDataSampleTest, SampleFileDrivesTheNavigation)
{
    ASSERT_TRUE(sampledata::MountRoots());
    LMemoryStream stream(1024, -1);
    ASSERT_TRUE(stream.LoadFromFile(LString(u"//scenes/case01/riverbank/riverbank.kvm"), true));
    LDrawElement room;
    ASSERT_TRUE(room.ReadOlderFormat(stream, 0));
    LPropertyList wayPoints;
    ASSERT_TRUE(wayPoints.LoadFromFile(LString(u"//scenes/case01/riverbank/waypoints.txt"), true));
    // The test keeps ownership of the web; the navigation is only given the pointer, and the
    // delete at the end frees it.
    LPathFindingWeb* web = new LPathFindingWeb();
    ASSERT_TRUE(web->Create(&wayPoints));

    // Drops what loading the room and the way points logged, so that the last log check covers the
    // parse and the navigation only.
    testlog::Clear();
    LPropertyList* bounds = nullptr;
    ASSERT_EQ(ParseNavigation(LString(u"//scenes/case01/riverbank/navigation.txt"), &bounds), 1);
    // Declared outside the block below, so the list outlives the navigation created from it.
    std::unique_ptr<LPropertyList> owned(bounds);
    {
        // The block ends the navigation's life before the web is deleted and before the bounds and
        // the room go.
        LNavigationRKV navigation;
        EXPECT_TRUE(navigation.Create(bounds));
        EXPECT_TRUE(navigation.SetSceneRoot(&room));
        EXPECT_TRUE(navigation.SetPathFinding(web));
        EXPECT_TRUE(navigation.SetCamera(LString(u"cam01")));
        ASSERT_EQ(navigation.GetCurrentAreaCount(), 1);
        ASSERT_EQ(navigation.GetGroundCount(), 1);
        // The yard and, along the wall, the steps: the steps' ground.
        EXPECT_TRUE(navigation.GetGround(0)->GetName() == LString(u"WG_Stairs"));
        // A new camera replaces the grounds of the one before: the count stays 1 and does not grow
        // to 2.
        EXPECT_TRUE(navigation.SetCamera(LString(u"cam02")));
        ASSERT_EQ(navigation.GetGroundCount(), 1);
        EXPECT_TRUE(navigation.GetGround(0)->GetName() == LString(u"WG_Stairs"));
        // The alley's viewpoints walk its cobbles.
        EXPECT_TRUE(navigation.SetCamera(LString(u"cam03")));
        ASSERT_EQ(navigation.GetGroundCount(), 1);
        EXPECT_TRUE(navigation.GetGround(0)->GetName() == LString(u"WG_Alley"));
        // The yard, the landing and the alley's two stretches.
        EXPECT_EQ(navigation.GetPositiveBounds().GetCount(), 4);
        // The table, the cabinet, and the hole the witness stands in.
        EXPECT_EQ(navigation.GetNegativeBounds().GetCount(), 3);
        // Checked while the navigation still lives, so anything its destructor logs is not
        // covered.
        EXPECT_TRUE(LogLines().empty());
    }
    delete web;
}

} // namespace VEXA_FILE_NAMESPACE
