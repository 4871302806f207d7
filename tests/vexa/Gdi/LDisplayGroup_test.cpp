// Display groups: drawing order, refused members, paths, re-sorting,
// removal, hidden groups and the ownership of the subtree.
#include "GdiFixture.h"

#include "Gdi/LDisplayGroup.h"

#include <gmock/gmock.h>

#include <cmath>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// Builds small trees of Probe members, acts on the group that holds them, and then checks the
// order in which members draw, the counter Probe::sDestroyed and the logged lines. The log and the
// counter are shared state that also picks up what the setup does, so a test clears the log or
// zeroes the counter after its setup and before the step it measures. An expected log line must
// carry the source path held here.
const char* kSource = "vexa/Gdi/LDisplayGroup.cpp";

// Points each member at one local list, renders the group once and returns the list, so the result
// is the order of drawing and not just that of the table. The cast is unchecked: the group may
// hold Probe members only. The probes still point at the local list after the return, so render
// such a group again only through this helper, which sets the pointers anew.
std::vector<std::string> DrawOrder(LDisplayGroup& aGroup)
{
    std::vector<std::string> drawn;
    for (int i = 0; i < aGroup.GetMemberCount(); ++i)
        static_cast<Probe*>(aGroup.GetMemberAt(i))->fpDrawn = &drawn;
    aGroup.Render(nullptr);
    return drawn;
}

// The caller owns the new group until another group takes it. The id is set at once because
// AddMember refuses a member group that has none.
LDisplayGroup* NamedGroup(const char* apId)
{
    LDisplayGroup* group = new LDisplayGroup();
    group->SetId(LString(apId));
    return group;
}

using DisplayGroupTest = DisplayTest;

TEST_F(DisplayGroupTest, MembersDrawInRelativeZThenInOrderOfAddition)
{
    // The same steps run with both values of the sort flag: it may affect the lookup index but not
    // the order of drawing.
    for (bool sortIndex : {true, false}) {
        LDisplayGroup group;
        for (auto [id, z] : {std::pair{"a", 0.0f}, {"b", 5.0f}, {"c", 5.0f}, {"d", 10.0f}})
            ASSERT_TRUE(group.AddMember(new Probe(id, z), sortIndex));
        EXPECT_THAT(DrawOrder(group), ElementsAre("a", "b", "c", "d"));
        // e ties with b and c at 5, so it goes behind both and before d at 10. f at -1 is below
        // every z present and becomes the first.
        group.AddMember(new Probe("e", 5.0f), sortIndex);
        group.AddMember(new Probe("f", -1.0f), sortIndex);
        EXPECT_THAT(DrawOrder(group), ElementsAre("f", "a", "b", "c", "e", "d"));
        // Lookups work whether or not the adds sorted the index.
        EXPECT_NE(group.GetMember(LString(u"e")), nullptr);
        EXPECT_NE(group.GetMember(LString(u"f")), nullptr);
    }
    EXPECT_THAT(LogLines(), IsEmpty());
}

// A member's z set directly keeps its place, so the table may be out of z
// order: a new member still goes in front of the first member of greater z,
// however far from the end. A z that compares with nothing (NaN) is
// greater than nothing. Re-sorting puts the table in order again.
TEST_F(DisplayGroupTest, NewMembersGoBeforeTheFirstGreaterZInATableOutOfOrder)
{
    LDisplayGroup group;
    for (auto [id, z] : {std::pair{"a", 0.0f}, {"b", 5.0f}, {"c", 10.0f}})
        ASSERT_TRUE(group.AddMember(new Probe(id, z), true));
    ASSERT_TRUE(group.GetMember(LString(u"b"))->SetRelativeZ(20.0f));
    EXPECT_THAT(DrawOrder(group), ElementsAre("a", "b", "c"));
    // The table now holds z 0, 20, 10. d at 15 goes in front of b, the first greater z, which
    // gives 0, 15, 20, 10; e at 12 then goes in front of d. A search from the end would meet c at
    // 10 first and wrongly put both behind it.
    group.AddMember(new Probe("d", 15.0f), true);
    group.AddMember(new Probe("e", 12.0f), false);
    EXPECT_THAT(DrawOrder(group), ElementsAre("a", "e", "d", "b", "c"));

    // c re-sorted last: the table ascends again, 0 12 15 20 30.
    ASSERT_TRUE(group.SetMemberRelativeZ(LString(u"c"), 30.0f));
    // f at 13 goes before d at 15. No z is greater than the NaN of g, so g ends up last. h at 1
    // must still find its place in front of e at 12 with that NaN in the table.
    group.AddMember(new Probe("f", 13.0f), true);
    group.AddMember(new Probe("g", std::nanf("")), true);
    group.AddMember(new Probe("h", 1.0f), true);
    EXPECT_THAT(DrawOrder(group), ElementsAre("a", "h", "e", "f", "d", "b", "c", "g"));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(DisplayGroupTest, RefusedMembersLeaveGroupAndMemberAsTheyWere)
{
    LDisplayGroup group, other;
    group.AddMember(new Probe("a"), true);
    // One object for each reason to refuse, besides null: twin repeats the id of a member, unnamed
    // has no id, and owned already belongs to another group.
    Probe* twin = new Probe("a");
    LDisplayGroup* unnamed = new LDisplayGroup();
    Probe* owned = new Probe("owned");
    ASSERT_TRUE(other.AddMember(owned, true));
    testlog::Clear();

    EXPECT_FALSE(group.AddMember(nullptr, true));
    EXPECT_FALSE(group.AddMember(twin, true));
    EXPECT_EQ(twin->GetGroup(), nullptr);
    EXPECT_FALSE(group.AddMember(unnamed, true));
    // An object still in another group is refused, not put in two tables.
    EXPECT_FALSE(group.AddMember(owned, true));
    EXPECT_EQ(owned->GetGroup(), &other);
    // The count and the lookup show that the failed add of owned left no entry behind, neither in
    // the table nor in the index.
    EXPECT_EQ(group.GetMemberCount(), 1);
    EXPECT_EQ(group.GetMember(LString(u"owned")), nullptr);

    // One line for each refusal, in the order of the calls. The last comes from the object's own
    // source file, since it is the object that turns down a second group; AddMember has to pass
    // that failure on.
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Add member failure. apMember == NULL.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Add member failure. ID duplication: a")));
    EXPECT_THAT(lines[2], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "AddMember failure. ID not found.")));
    EXPECT_THAT(lines[3], MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LIDisplayObject.cpp",
                                                            "Set group failure. Group already assigned.")));
    // A refused member is not taken over, so these two still belong to the test. owned is deleted
    // with other.
    delete twin;
    delete unnamed;
}

TEST_F(DisplayGroupTest, DottedPathsLeadThroughNestedGroups)
{
    LDisplayGroup top;
    LDisplayGroup* menu = NamedGroup("menu");
    LDisplayGroup* buttons = NamedGroup("buttons");
    Probe* ok = new Probe("ok");
    buttons->AddMember(ok, true);
    menu->AddMember(buttons, true);
    menu->AddMember(new Probe("title"), true);
    top.AddMember(menu, true);
    testlog::Clear();

    LIDisplayObject* found = nullptr;
    EXPECT_TRUE(top.GetMember(LString(u"menu.buttons.ok"), &found));
    EXPECT_EQ(found, ok);
    // A path starts at the group asked: ok alone is not searched for in the nested groups. A path
    // that goes on past an object that is no group, such as menu.title.ok, finds nothing, and does
    // so without a log line.
    const struct { const char16_t* path; bool found; } cases[] = {
        {u"menu", true},          {u"menu.buttons", true},   {u"menu.missing.ok", false},
        {u"ok", false},           {u"menu.title.ok", false}, {u"menu.title", true},
        {u"menu.buttons.ok.x", false}, {u"", false},
    };
    for (const auto& c : cases) {
        // A non-null marker, never dereferenced, goes in before each lookup. A failed lookup must
        // therefore set the pointer to null itself and may not just leave it alone.
        found = reinterpret_cast<LIDisplayObject*>(1);
        EXPECT_EQ(top.GetMember(LString(c.path), &found), c.found);
        EXPECT_EQ(found != nullptr, c.found);
    }
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(DisplayGroupTest, RelativeZOfAMemberGroupMovesItInItsParent)
{
    LDisplayGroup top;
    top.AddMember(new Probe("a", 1.0f), true);
    LDisplayGroup* inner = NamedGroup("inner");
    top.AddMember(inner, true);
    top.AddMember(new Probe("b", 2.0f), true);
    testlog::Clear();
    // A group tells its parent about a new z, unlike a plain probe, which keeps its place. With a
    // at 1 and b at 2, z 5 puts inner last, at index 2; z 1 then brings it back between a and b,
    // at index 1.
    ASSERT_TRUE(inner->SetRelativeZ(5.0f));
    EXPECT_EQ(top.GetMemberAt(2), inner);
    ASSERT_TRUE(inner->SetRelativeZ(1.0f));
    // Placed after the member of equal z, still attached.
    EXPECT_EQ(top.GetMemberAt(1), inner);
    EXPECT_EQ(inner->GetGroup(), &top);
    EXPECT_THAT(LogLines(), IsEmpty());

    // With no parent there is no table to re-sort, so the value is just stored and the call
    // succeeds.
    LDisplayGroup parentless;
    EXPECT_TRUE(parentless.SetRelativeZ(3.0f));
    EXPECT_EQ(parentless.GetRelativeZ(), 3.0f);
    // Moving a member begins with taking it out of the table, so an unknown id is reported as a
    // failed removal.
    EXPECT_FALSE(top.SetMemberRelativeZ(LString(u"nobody"), 1.0f));
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(
                                testlog::LinePattern("ERROR: ", kSource, "Remove member failure: nobody"))));
}

TEST_F(DisplayGroupTest, RemovedMemberIsHandedBackUndeleted)
{
    LDisplayGroup first, second;
    Probe* a = new Probe("a");
    Probe* b = new Probe("b");
    first.AddMember(a, true);
    first.AddMember(b, true);
    Probe::sDestroyed = 0;
    // Removal by object and removal by id both hand the ownership back to the caller. The second
    // form also returns the object through the out pointer.
    ASSERT_TRUE(first.RemoveMember(a));
    EXPECT_EQ(a->GetGroup(), nullptr);
    LIDisplayObject* out = nullptr;
    ASSERT_TRUE(first.RemoveMember(LString(u"b"), &out));
    EXPECT_EQ(out, b);
    EXPECT_EQ(Probe::sDestroyed, 0);
    EXPECT_EQ(first.GetMemberCount(), 0);
    // This add works only because the removal cleared the member's group; an object with a group
    // still assigned would be refused.
    EXPECT_TRUE(second.AddMember(a, true));
    EXPECT_EQ(a->GetGroup(), &second);
    testlog::Clear();

    // A stranger that only shares an id is not taken for the member.
    Probe stranger("a");
    EXPECT_FALSE(second.RemoveMember(&stranger));
    EXPECT_EQ(a->GetGroup(), &second);
    EXPECT_FALSE(second.RemoveMember(nullptr));
    EXPECT_FALSE(second.RemoveMember(LString(u"zz"), &out));
    EXPECT_THAT(LogLines(),
                ElementsAre(MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Remove member failure: a")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "RemoveMember failure. NULL arg.")),
                            MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Remove member failure: zz"))));
    // a is deleted by second, its new owner. b is in no group and is left to the test.
    delete b;
}

TEST_F(DisplayGroupTest, HiddenOrInactiveGroupDrawsNoMember)
{
    for (int hide = 0; hide < 2; ++hide) {
        LDisplayGroup group;
        std::vector<std::string> drawn;
        Probe* member = new Probe("a", 0.0f, &drawn);
        // The member would answer false, so a true result from Render shows that it was not asked
        // at all.
        member->fAnswer = false;
        group.AddMember(member, true);
        if (hide == 0)
            group.SetVisible(false);
        else
            group.SetActive(false);
        EXPECT_TRUE(group.Render(nullptr));
        EXPECT_THAT(drawn, IsEmpty());
    }
    // A failing member makes the group fail, the others are drawn still.
    LDisplayGroup group;
    std::vector<std::string> drawn;
    Probe* failing = new Probe("a", 0.0f, &drawn);
    failing->fAnswer = false;
    group.AddMember(failing, true);
    group.AddMember(new Probe("b", 1.0f, &drawn), true);
    // a answers false and is drawn before b, so the failure must survive the later draw of b.
    EXPECT_FALSE(group.Render(nullptr));
    EXPECT_THAT(drawn, ElementsAre("a", "b"));
}

TEST_F(DisplayGroupTest, DestroyingAGroupDeletesEveryDescendantOnce)
{
    LDisplayGroup* keep = new LDisplayGroup();
    LDisplayGroup* top = NamedGroup("top");
    keep->AddMember(top, true);
    keep->AddMember(new Probe("sibling"), true);
    LDisplayGroup* inner = NamedGroup("inner");
    for (const char* id : {"a", "b", "c"})
        inner->AddMember(new Probe(id), false);
    top->AddMember(inner, true);
    top->AddMember(new Probe("d"), true);
    testlog::Clear();
    Probe::sDestroyed = 0;
    // top is deleted while it is still a member of keep, so it has to leave that table itself;
    // otherwise keep would delete it again later. The four probes are a, b and c in inner and d in
    // top. The groups are no probes and are not counted.
    delete top;
    EXPECT_EQ(Probe::sDestroyed, 4);
    EXPECT_EQ(keep->GetMemberCount(), 1);
    EXPECT_THAT(LogLines(), IsEmpty());
    delete keep;
    EXPECT_EQ(Probe::sDestroyed, 5);
}

// A member that deletes a sibling it made when it goes (as a widget deletes
// the tooltips it put beside itself): the sibling is deleted once.
TEST_F(DisplayGroupTest, AMemberMayDeleteASiblingWhileTheGroupIsDestroyed)
{
    struct Owner : public Probe
    {
        Owner() : Probe("owner") {}
        // Runs while the group is still working through its members. The sibling must leave the
        // group's table as it dies, or the group would delete it a second time.
        ~Owner() override { delete fpSibling; }
        Probe* fpSibling = nullptr;
    };
    LDisplayGroup* group = NamedGroup("group");
    Owner* owner = new Owner();
    group->AddMember(owner, true);
    // The sibling is made after its owner has joined and is added behind it, so it is still
    // waiting in the table when the owner is destroyed.
    owner->fpSibling = new Probe("made");
    group->AddMember(owner->fpSibling, true);
    group->AddMember(new Probe("other"), true);
    testlog::Clear();
    Probe::sDestroyed = 0;
    delete group;
    // owner, made and other, each counted once.
    EXPECT_EQ(Probe::sDestroyed, 3);
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(DisplayGroupTest, MembersDeletedWhileDrawingLeaveTheOthersDrawnOnce)
{
    // "c" deletes one member while it draws: itself, the one before it or
    // the one after it. Every member still there is drawn, each once.
    struct Deleter : public Probe
    {
        Deleter(std::vector<std::string>* apDrawn) : Probe("c", 0.0f, apDrawn) {}
        bool Render(LRenderer* apRenderer) override
        {
            // Draws first, so that c is on the list even when it is its own victim. After the
            // delete this object may be gone, so nothing of it may be touched; the result is a
            // constant for that reason.
            Probe::Render(apRenderer);
            delete fpVictim;
            return true;
        }
        LIDisplayObject* fpVictim = nullptr;
    };
    struct Case
    {
        const char* victim;
        std::vector<std::string> drawn;
    };
    // Deleting c or b moves d and e one place forward in the middle of the loop, which must not
    // skip d. b has already been drawn by then and stays on the list. d is gone before its turn
    // and is missing, but e must still follow.
    const Case cases[] = {
        {"c", {"a", "b", "c", "d", "e"}},
        {"b", {"a", "b", "c", "d", "e"}},
        {"d", {"a", "b", "c", "e"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> drawn;
        LDisplayGroup group;
        for (const char* id : {"a", "b"})
            group.AddMember(new Probe(id, 0.0f, &drawn), true);
        Deleter* deleter = new Deleter(&drawn);
        group.AddMember(deleter, true);
        for (const char* id : {"d", "e"})
            group.AddMember(new Probe(id, 0.0f, &drawn), true);
        // Looked up once all five members are in, because d joins after the deleter. For the first
        // case this is the deleter itself.
        deleter->fpVictim = group.GetMember(LString(c.victim));
        EXPECT_TRUE(group.Render(nullptr));
        EXPECT_EQ(drawn, c.drawn) << c.victim;
        // Five members less the victim.
        EXPECT_EQ(group.GetMemberCount(), 4) << c.victim;
    }
    EXPECT_THAT(LogLines(), IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
