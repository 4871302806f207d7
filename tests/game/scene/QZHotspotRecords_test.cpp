// Hotspot entries: the factory's kinds, the hit area, the action-cursor
// data and the kind data, with the reports of missing keys.
#include "HotspotFixture.h"

#include "LPolygon.h"
#include "container/LVectorString.h"
#include "scene/QZHotspotAction.h"
#include "scene/QZHotspotInterview.h"
#include "scene/QZHotspotInterviewData.h"
#include "scene/QZHotspotMediaLists.h"
#include "scene/QZHotspotNavigate.h"
#include "scene/QZHotspotNavigateData.h"
#include "scene/QZHotspotTarget.h"
#include "scene/QZHotspotTargetData.h"
#include "script/LScript.h"
#include "stdlib/LMemoryStream.h"

#include <tuple>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

// An entry of the given type with a rectangle and an action cursor; aData
// and aRest are appended inside "data" and at the top level (one TAB
// deeper than the entry's own keys, with their own line ends).
std::string Entry(const std::string& aType, const std::string& aCursor = "", const std::string& aRest = "")
{
    // The cursor text follows the "multicursor" position directly, so its lines need two TABs to
    // stay in that block. The rest comes last: a line with one TAB still falls into "data", as
    // "voiceovers" does, and one without a TAB opens a new top-level key such as "typedata".
    return "type=" + aType +
           "\nid=spot\nenabled=script[true]\nboundary\n\ttype=rectangle\n\tcoords=10|20|100|50\n"
           "\tposition=200|100\ndata\n\tmulticursor\n\t\tposition=600|450\n" +
           aCursor + aRest;
}

using HotspotRecordsTest = HotspotTest;

TEST_F(HotspotRecordsTest, TheTypeChoosesTheKindIgnoringCase)
{
    // The first three cases are looked up again by index below, so their order matters.
    const std::vector<std::tuple<std::string, int>> cases = {
        {"Navigate", QZHotspot::kNavigate}, {"INTERVIEW", QZHotspot::kInterview},
        {"target", QZHotspot::kTarget},     {"General", QZHotspot::kGeneral}};
    for (const auto& [type, kind] : cases) {
        QZHotspot* hotspot = Make(Entry(type));
        ASSERT_NE(hotspot, nullptr) << type;
        EXPECT_EQ(hotspot->GetKind(), kind) << type;
    }
    // The fixture keeps each made hotspot in the order of the calls, so indices 0 to 2 are the
    // first three cases. The casts show that the class fits the kind, which GetKind() alone would
    // not prove.
    EXPECT_NE(dynamic_cast<QZHotspotNavigate*>(fHotspots[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<QZHotspotInterview*>(fHotspots[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<QZHotspotTarget*>(fHotspots[2].get()), nullptr);

    // Clearing the log before each failing call ties the messages that follow to that call.
    testlog::Clear();
    EXPECT_EQ(Make(Entry("door")), nullptr);
    EXPECT_TRUE(Logged("Create failure. Invalid type:door"));
    testlog::Clear();
    // A missing type gives two reports: the absent key, then the refusal with nothing after the
    // colon.
    EXPECT_EQ(Make("id=x\n"), nullptr);
    EXPECT_TRUE(Logged("'type' not found."));
    EXPECT_TRUE(Logged("Create failure. Invalid type:"));
    EXPECT_EQ(QZHotspot::Create(nullptr), nullptr);

    // Nothing checks that ids are unique.
    EXPECT_NE(Make(Entry("general")), nullptr);
    EXPECT_NE(Make(Entry("general")), nullptr);
}

TEST_F(HotspotRecordsTest, TheHitAreaIsMovedByItsPosition)
{
    // The first corner 10|20 moved by 200|100 lies at (210, 120), so (250, 140) is inside, though
    // the unmoved rectangle would miss it. (150, 140) is left of 210, and (250, 200) is 80 below
    // the top edge, beyond the rectangle's height.
    QZHotspot* rectangle = Make(Entry("general"));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_TRUE(rectangle->CheckWithin(LVector2(250, 140)));
    EXPECT_FALSE(rectangle->CheckWithin(LVector2(150, 140)));
    EXPECT_FALSE(rectangle->CheckWithin(LVector2(250, 200)));

    // Five coordinates: two points, the fifth value ignored.
    QZHotspot* polygon = Make("type=general\nid=p\nenabled=script[true]\nboundary\n\ttype=Polygon\n"
                              "\tcoords=0|0|10|0|10\n\tposition=5|5\ndata\n");
    ASSERT_NE(polygon, nullptr);
    ASSERT_NE(polygon->GetBoundary(), nullptr);
    // The cast is unchecked and holds only because the type "Polygon" made this boundary. The
    // points are (0, 0) and (10, 0).
    EXPECT_EQ(static_cast<const LPolygon*>(polygon->GetBoundary())->GetNumPoints(), 2);

    testlog::Clear();
    // Unlike an unknown hotspot type, an unknown boundary type does not stop the creation: the
    // hotspot exists, its boundary stays null and the remaining keys are still checked.
    QZHotspot* none = Make("type=general\nid=n\nenabled=script[true]\nboundary\n\ttype=circle\n\tcoords=1|2\n");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(Logged("'boundary.type' undefined:circle"));
    EXPECT_TRUE(Logged("'boundary.position' not found."));
    EXPECT_TRUE(Logged("'data' not found."));
    EXPECT_EQ(none->GetBoundary(), nullptr);
    testlog::Clear();
    // Without a boundary no point is inside, and the query itself reports the reason.
    EXPECT_FALSE(none->CheckWithin(LVector2(1, 2)));
    EXPECT_TRUE(Logged("CheckWithin failure. No boundary defined."));
}

TEST_F(HotspotRecordsTest, MissingKeysAreReportedAndReadingGoesOn)
{
    // The type alone is enough to get a hotspot; the other keys are reported one by one.
    QZHotspot* hotspot = Make("type=general\n");
    ASSERT_NE(hotspot, nullptr);
    for (const char* message : {"'id' not found.", "'enabled' not found.", "'boundary' not found.", "'data' not found."})
        EXPECT_TRUE(Logged(message)) << message;
    // The empty enabled text is built and evaluates false.
    EXPECT_FALSE(hotspot->IsEnabled());
    // Without "data" both pointers stay null, so a caller has to test them before use.
    EXPECT_EQ(hotspot->GetActionCursorPosition(), nullptr);
    EXPECT_EQ(hotspot->GetOperatingItem(), nullptr);

    testlog::Clear();
    // A boundary that has coordinates but no type is reported as if the whole block were absent,
    // while the empty "multicursor" block is reported by the full path of its missing key.
    Make("type=general\nid=x\nenabled=script[true]\nboundary\n\tcoords=1|2\n\tposition=0|0\ndata\n\tmulticursor\n");
    EXPECT_TRUE(Logged("'boundary' not found."));
    EXPECT_TRUE(Logged("'data.multicursor.position' not found."));
}

TEST_F(HotspotRecordsTest, CollectAnimationSideAndActionRecords)
{
    // Names are matched in any case. Plain "camera" means the same as "Camera_Mid", code 5, and an
    // entry without the line gets 0.
    const std::vector<std::tuple<std::string, int>> animations = {
        {"\t\tcollectanim=Camera_High\n", 4}, {"\t\tcollectanim=shelf\n", 2},  {"", 0},
        {"\t\tcollectanim=TABLE\n", 3},       {"\t\tcollectanim=camera\n", 5}, {"\t\tcollectanim=camera_low\n", 6},
        {"\t\tcollectanim=Camera_Mid\n", 5}};
    for (const auto& [line, code] : animations) {
        QZHotspot* hotspot = Make(Entry("general", line));
        ASSERT_NE(hotspot, nullptr);
        EXPECT_EQ(hotspot->GetCollectAnimation(), code) << line;
    }

    // True stands for left. "orientation" goes before "side": with right in the first and left in
    // the second the result is false. With neither key it is false as well.
    const std::vector<std::tuple<std::string, bool>> sides = {{"\t\torientation=Left\n", true},
                                                              {"\t\tside=left\n", true},
                                                              {"\t\torientation=right\n\t\tside=left\n", false},
                                                              {"", false}};
    for (const auto& [lines, side] : sides)
        EXPECT_EQ(Make(Entry("general", lines))->GetSide(), side) << lines;

    // Three TABs place these keys inside the "look" and "collect" records, which are themselves
    // children of "multicursor".
    QZHotspot* hotspot = Make(Entry("general", "\t\toperatingid=knife\n\t\tlook\n\t\t\tenabled=script[false]\n"
                                               "\t\tcollect\n\t\t\tdoneevents=evt_a|evt_b\n"
                                               "\t\t\tstatechanges=sta_x|boolean|true\n"));
    ASSERT_NE(hotspot, nullptr);
    EXPECT_EQ(Narrow(*hotspot->GetOperatingItem()), "knife");
    EXPECT_EQ(hotspot->GetActionCursorPosition()->x, 600.0f);
    EXPECT_EQ(hotspot->GetActionCursorPosition()->y, 450.0f);
    // The record's own "script[false]" takes the place of the "script[true]" that a record gets
    // when nothing is given, as "use" shows below.
    EXPECT_FALSE(hotspot->GetAction(QZHotspot::kRecordLook)->fpEnabled->Evaluate());
    const QZHotspotAction* collect = hotspot->GetAction(QZHotspot::kRecordCollect);
    ASSERT_NE(collect->fpDoneEvents, nullptr);
    EXPECT_EQ(collect->fpDoneEvents->GetCount(), 2);
    // The count is of text parts, not of changes: sta_x|boolean|true is one change made of id,
    // type and value.
    EXPECT_EQ(collect->fpStateChanges->GetCount(), 3);
    // No "use" list: a record enabled by "script[true]", without lists.
    const QZHotspotAction* use = hotspot->GetAction(QZHotspot::kRecordUse);
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->fpEnabled->Evaluate());
    EXPECT_EQ(use->fpDoneEvents, nullptr);
    EXPECT_EQ(use->fpStateChanges, nullptr);
    EXPECT_EQ(hotspot->GetAction(5), nullptr);
}

TEST_F(HotspotRecordsTest, VoiceAndCutSceneListsExistOnlyWhereGiven)
{
    QZHotspot* hotspot =
        Make(Entry("general", "", "\tvoiceovers\n\t\tlook=door01|tarno\n\tcutscenes\n\t\tuse=movie1|-|lobby\n"));
    // Null occurs at two levels: the holder is null when its block is absent, and inside an
    // existing holder each list that was not given is null. Both need a test before use.
    ASSERT_NE(hotspot->GetVoiceOvers(), nullptr);
    EXPECT_EQ(hotspot->GetVoiceOvers()->Get(QZHotspotMediaLists::kLook)->GetCount(), 2);
    EXPECT_EQ(hotspot->GetVoiceOvers()->Get(QZHotspotMediaLists::kUse), nullptr);
    // The "-" counts as an entry of its own, so the places after it keep their meaning.
    EXPECT_EQ(hotspot->GetCutScenes()->Get(QZHotspotMediaLists::kUse)->GetCount(), 3);
    EXPECT_EQ(hotspot->GetCutScenes()->Get(QZHotspotMediaLists::kSatisfied), nullptr);
    EXPECT_EQ(Make(Entry("general"))->GetVoiceOvers(), nullptr);
}

TEST_F(HotspotRecordsTest, KindDataAndItsReports)
{
    auto* exit = static_cast<QZHotspotNavigate*>(
        Make(Entry("navigate", "", "typedata\n\tnavigate\n\t\tenabled=script[true]\n\t\tviewpointid=vp02\n"
                                   "\t\tcursordirection=TopLeft\n\t\ttargetpos=1|2\n")));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->GetNavigateData()->fCursorKind, 9);
    // The number stored for a direction is also the cursor's state number: TopLeft gives 9, and
    // state 9 is named "go_topleft". A change to one numbering has to be made in the other.
    EXPECT_EQ(Narrow(Cursor()->StateName(exit->GetNavigateData()->fCursorKind)), "go_topleft");
    ASSERT_NE(exit->GetNavigateData()->fpWalkTarget, nullptr);
    EXPECT_EQ(exit->GetNavigateData()->fpWalkTarget->y, 2.0f);
    EXPECT_EQ(exit->GetNavigateData()->fpCondition, nullptr);

    testlog::Clear();
    // One pass reports all three problems: "up" is no known direction, "enabled" is absent, and
    // the exit names neither a scene nor a viewpoint.
    Make(Entry("navigate", "", "typedata\n\tnavigate\n\t\tcursordirection=up\n"));
    EXPECT_TRUE(Logged("Cursor id not found."));
    EXPECT_TRUE(Logged("'type.navigate.enabled' not found."));
    EXPECT_TRUE(Logged("sceneid or viewpointid must be specified"));
    testlog::Clear();
    // With the block absent there is a single report for the block, under "typedata" and not under
    // the "type" prefix of the key reports.
    Make(Entry("navigate"));
    EXPECT_TRUE(Logged("'typedata.navigate' not found."));

    testlog::Clear();
    auto* witness = static_cast<QZHotspotInterview*>(
        Make(Entry("interview", "", "typedata\n\tinterview\n\t\tenabled=script[true]\n"
                                    "\t\tinterviewid=int_riverbank_witness\n\t\tseated=1\n")));
    ASSERT_NE(witness, nullptr);
    const QZHotspotInterviewData* data = witness->GetInterviewData();
    EXPECT_TRUE(Logged("'type.interview.position' not found."));
    // The missing position is reported and then replaced by the default (20, 200).
    EXPECT_EQ(data->fPosition.x, 20.0f);
    EXPECT_EQ(data->fPosition.y, 200.0f);
    EXPECT_TRUE(data->fSeated);
    // The entry does not contain this name; it gives only the interview id, so the name is found
    // outside the entry.
    EXPECT_EQ(Narrow(data->fWitness), "venn");
    EXPECT_EQ(data->fBargainingItem.GetLength(), 0);

    testlog::Clear();
    auto* safe = static_cast<QZHotspotTarget*>(
        Make(Entry("target", "", "typedata\n\ttarget\n\t\tsatisfied=brasskey|card\n")));
    EXPECT_TRUE(Logged("'type.target.enabled' not found."));
    // The missing "enabled" does not keep the list from being read: brasskey|card gives two items.
    EXPECT_EQ(safe->GetTargetData()->fSatisfied.GetCount(), 2);
    testlog::Clear();
    Make(Entry("target", "", "typedata\n\ttarget\n\t\tenabled=script[true]\n"));
    EXPECT_TRUE(Logged("'type.target.satisfied' not found."));
}

TEST_F(HotspotRecordsTest, HotspotsAreNotSaved)
{
    LMemoryStream stream(64, 64);
    QZHotspot* general = Make(Entry("general"));
    // Cleared after Make, so that the empty log checked below speaks for Write alone.
    testlog::Clear();
    EXPECT_FALSE(general->Write(stream));
    EXPECT_TRUE(testlog::Lines().empty());
    QZHotspot* exit = Make(Entry("navigate"));
    // This entry has no "typedata", which Make already reports; clearing here leaves just the
    // messages of Write and Read.
    testlog::Clear();
    EXPECT_FALSE(exit->Write(stream));
    EXPECT_FALSE(static_cast<LISerializable*>(exit)->Read(stream));
    EXPECT_TRUE(Logged("Write NYI."));
    EXPECT_TRUE(Logged("Read NYI."));
}

} // namespace VEXA_FILE_NAMESPACE
