// Display objects: defaults, derived values through the tree, positions,
// rotations and hit areas, clip rectangles, attaching and detaching.
#include "GdiFixture.h"

#include "Gdi/LDisplayGroup.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "stdlib/LMemoryStream.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;

// Sets local values on Probe objects, alone or inside groups, and reads back what is derived from
// them through the parents: flags, blend, scale, rotation, screen position, hit area and clip
// rectangle. Several tests read a value, change something and read again, so a derived value must
// follow changes to the object, to a parent and to its membership in a group. Refused calls are
// checked by their answer and by the log, whose lines must carry the path held here.
const char* kSource = "vexa/Gdi/LIDisplayObject.cpp";

// A parentless group holding one probe.
struct Pair
{
    Pair() : group(new LDisplayGroup()), child(new Probe("child"))
    {
        group->SetId(LString(u"group"));
        group->AddMember(child, true);
    }
    // The group deletes the child with it, unless the child was removed or moved to another group
    // before.
    ~Pair() { delete group; }
    LDisplayGroup* group;
    Probe* child;
};

::testing::AssertionResult Near(const LVector2& aActual, float aX, float aY)
{
    // Compares each coordinate within a thousandth, because positions that went through a rotation
    // need not land exactly on whole numbers.
    if (std::abs(aActual.x - aX) < 1e-3f && std::abs(aActual.y - aY) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << aActual.x << ", " << aActual.y << ") is not (" << aX << ", "
                                         << aY << ")";
}

using DisplayObjectTest = DisplayTest;

TEST_F(DisplayObjectTest, NewObjectIsActiveVisibleOpaqueAndUnmoved)
{
    Probe object("a");
    EXPECT_TRUE(object.IsActive());
    EXPECT_TRUE(object.IsVisible());
    EXPECT_TRUE(object.IsEnabled());
    EXPECT_EQ(object.GetBlend(), 1.0f);
    EXPECT_EQ(object.GetRotation(), 0.0f);
    LVector2 scale;
    object.GetScale(scale);
    EXPECT_TRUE(Near(scale, 1, 1));
    EXPECT_TRUE(Near(object.GetGlobalPosition(), 0, 0));
    EXPECT_EQ(object.GetGroup(), nullptr);
    // With no clip rectangle and no boundary set there is nothing to report, and no point hits,
    // not even the object's own origin.
    LRectangle clip;
    EXPECT_FALSE(object.GetClipRect(clip));
    EXPECT_FALSE(object.HitTest(LVector2(0, 0)));
    // A default-constructed id is refused without a log line, and the old id stays.
    EXPECT_FALSE(object.SetId(LString()));
    EXPECT_EQ(object.GetId(), LString(u"a"));
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DisplayObjectTest, BlendIsClampedToOpacity)
{
    // 1.5 is cut to 1 and -0.2 is raised to 0, while values within the range, the bound 1
    // included, are stored as given. With no parent the derived blend equals the local one.
    const struct { float set, stored; } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        Probe object("a");
        EXPECT_TRUE(object.SetBlend(c.set));
        EXPECT_EQ(object.GetLocalBlend(), c.stored) << c.set;
        EXPECT_EQ(object.GetBlend(), c.stored) << c.set;
    }
}

TEST_F(DisplayObjectTest, GlobalValuesCombineWithTheParent)
{
    Pair pair;
    // Rotations add up along the tree: 30 + 15 = 45.
    pair.group->SetRotation(30);
    pair.child->SetRotation(15);
    EXPECT_FLOAT_EQ(pair.child->GetRotation(), 45.0f);

    // Scales multiply for each axis on its own: 2 * 0.5 = 1 for x and 1 * 3 = 3 for y.
    pair.group->SetScale(2, 1);
    pair.child->SetScale(0.5f, 3);
    LVector2 scale;
    pair.child->GetScale(scale);
    EXPECT_TRUE(Near(scale, 1, 3));

    // A false local flag answers false; a true one asks the parent.
    pair.group->SetActive(false);
    EXPECT_FALSE(pair.child->IsActive());
    EXPECT_TRUE(pair.child->IsLocalActive());
    pair.group->SetActive(true);
    // Flags work downwards only: a disabled child leaves its group enabled.
    pair.child->SetEnabled(false);
    EXPECT_FALSE(pair.child->IsEnabled());
    EXPECT_TRUE(pair.group->IsEnabled());
    pair.group->SetVisible(false);
    EXPECT_FALSE(pair.child->IsVisible());
    pair.group->SetVisible(true);
    EXPECT_TRUE(pair.child->IsVisible());
}

TEST_F(DisplayObjectTest, BlendMultipliesDownThreeLevels)
{
    LDisplayGroup* top = new LDisplayGroup();
    LDisplayGroup* middle = new LDisplayGroup();
    middle->SetId(LString(u"middle"));
    Probe* leaf = new Probe("leaf");
    middle->AddMember(leaf, true);
    top->AddMember(middle, true);
    top->SetBlend(0.5f);
    middle->SetBlend(0.5f);
    leaf->SetBlend(0.8f);
    // The product along the path: 0.8 * 0.5 * 0.5 = 0.2. This read comes before the change at the
    // top on purpose, so that a result kept from it would show up in the next check.
    EXPECT_FLOAT_EQ(leaf->GetBlend(), 0.2f);
    // Invalidating the top reaches the leaf.
    top->SetBlend(1.0f);
    // 0.8 * 0.5 * 1 = 0.4; a stale result would still be 0.2.
    EXPECT_FLOAT_EQ(leaf->GetBlend(), 0.4f);
    delete top;
}

TEST_F(DisplayObjectTest, PositionsCentresScalesAndRotations)
{
    // Global position = where the object's own origin lands on screen.
    struct Case
    {
        LVector2 groupPosition;
        float groupScale, groupRotation;
        LVector2 position, center;
        float scale, rotation;
        LVector2 global;
    };
    // The centre, scaled and turned, is taken off the position; the group then scales, turns and
    // shifts the result. Row 1: 100 - 10 = 90 and 50 - 10 = 40. Row 2: 100 + 2 * 10 = 120 and 100
    // + 2 * 5 = 110. Row 3: 100 - 2 * 10 = 80 and 50 - 2 * 10 = 30. In the last row the group's
    // turn carries a point 10 to the right of its origin to 10 above it, from (50, 50) to (50,
    // 40).
    const Case cases[] = {
        {{0, 0}, 1, 0, {100, 50}, {10, 10}, 1, 0, {90, 40}},
        {{100, 100}, 2, 0, {10, 5}, {0, 0}, 1, 0, {120, 110}},
        {{0, 0}, 1, 0, {100, 50}, {10, 10}, 2, 0, {80, 30}},
        // A positive angle turns counter-clockwise on screen: the origin,
        // 10 left of the centre, swings below it.
        {{0, 0}, 1, 0, {100, 100}, {10, 0}, 1, 90, {100, 110}},
        {{50, 50}, 1, 90, {10, 0}, {0, 0}, 1, 0, {50, 40}},
    };
    for (const Case& c : cases) {
        Pair pair;
        pair.group->SetPosition(c.groupPosition);
        pair.group->SetScale(c.groupScale);
        pair.group->SetRotation(c.groupRotation);
        pair.child->SetPosition(c.position);
        pair.child->SetCenter(c.center);
        pair.child->SetScale(c.scale);
        pair.child->SetRotation(c.rotation);
        EXPECT_TRUE(Near(pair.child->GetGlobalPosition(), c.global.x, c.global.y))
            << c.position.x << "," << c.position.y << " rot " << c.rotation;
    }

    // GetPosition is the place in the parent, before the parent's transform.
    Pair pair;
    pair.group->SetPosition(300, 300);
    pair.child->SetPosition(100, 50);
    pair.child->SetCenter(10, 10);
    // 100 - 10 = 90 and 50 - 10 = 40 within the parent; the parent's 300 is added only in the
    // global position, giving 390 and 340.
    EXPECT_TRUE(Near(pair.child->GetPosition(), 90, 40));
    EXPECT_TRUE(Near(pair.child->GetGlobalPosition(), 390, 340));
    // A later change of the centre moves it at the next read.
    pair.child->SetCenter(0, 0);
    // With no centre to take off, 300 + 100 = 400 and 300 + 50 = 350. The position was read
    // before, so the change of centre must cause a new calculation.
    EXPECT_TRUE(Near(pair.child->GetGlobalPosition(), 400, 350));
}

TEST_F(DisplayObjectTest, RectangleHitAreaIsHalfOpen)
{
    Probe object("a");
    object.SetPosition(20, 30);
    // The area is given in the object's own space. With the object at (20, 30) it covers x from 20
    // to 30 and y from 30 to 40 on screen.
    LRectangle area(0, 0, 10, 10);
    ASSERT_TRUE(object.SetBoundary(&area));
    ASSERT_NE(object.GetBoundary(), nullptr);
    EXPECT_TRUE(object.GetBoundary()->IsPolygon());
    // Left and top edges belong to the area, right and bottom do not.
    const struct { float x, y; bool hit; } cases[] = {
        {20, 30, true}, {29.9f, 39.9f, true}, {20, 35, true}, {25, 30, true},
        {30, 35, false}, {25, 40, false}, {19.9f, 35, false}, {25, 29.9f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.HitTest(LVector2(c.x, c.y)), c.hit) << c.x << "," << c.y;

    LPolygon placed;
    ASSERT_TRUE(object.GetBoundaryPolygon(placed));
    ASSERT_EQ(placed.GetNumPoints(), 4);
    // The points come back placed on screen: the corner (0, 0) lands on (20, 30), and the opposite
    // one, (10, 10), on (30, 40).
    EXPECT_TRUE(Near(placed.GetPoint(0), 20, 30));
    EXPECT_TRUE(Near(placed.GetPoint(2), 30, 40));

    // A new boundary after a hit test is used by the next one.
    LRectangle wider(0, 0, 50, 10);
    object.SetBoundary(&wider);
    // x 60 is outside the first area, which ended at 30, and inside the wider one, which reaches
    // 70.
    EXPECT_TRUE(object.HitTest(LVector2(60, 35)));
}

TEST_F(DisplayObjectTest, HitAreaTurnsAndScalesWithTheObject)
{
    Pair pair;
    pair.group->SetPosition(100, 100);
    pair.group->SetScale(2);
    LRectangle area(0, 0, 10, 20);
    pair.child->SetBoundary(&area);
    // The group's scale makes the area 20 by 40 on screen, from (100, 100) to (120, 140), so x 119
    // is inside and x 121 is not.
    EXPECT_TRUE(pair.child->HitTest(LVector2(119, 139)));
    EXPECT_FALSE(pair.child->HitTest(LVector2(121, 139)));
    // Turned a quarter counter-clockwise about its origin: the area now
    // lies above and to the right of it.
    pair.child->SetRotation(90);
    // The turned area covers x from 100 to 140 and y from 80 to 100. (130, 90) was outside before
    // the turn and is inside now; (105, 110) is the other way round.
    EXPECT_TRUE(pair.child->HitTest(LVector2(130, 90)));
    EXPECT_FALSE(pair.child->HitTest(LVector2(105, 110)));
}

TEST_F(DisplayObjectTest, HitTestSkipsInactiveAndDisabledButNotInvisible)
{
    Probe object("a");
    LRectangle area(0, 0, 10, 10);
    object.SetBoundary(&area);
    object.SetVisible(false);
    // The point lies in the area at every step, so the flags alone decide the answers.
    EXPECT_TRUE(object.HitTest(LVector2(5, 5)));
    object.SetEnabled(false);
    EXPECT_FALSE(object.HitTest(LVector2(5, 5)));
    // Enabled again first, so that the next refusal can come only from the object being inactive.
    object.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(object.HitTest(LVector2(5, 5)));
}

TEST_F(DisplayObjectTest, ClipRectangleFollowsTheGlobalPositionOnly)
{
    // The 100 by 50 rectangle moves with the object and is cut at the left and top of the screen:
    // at x -10 it starts at 0 and 90 of its width remain. At -120 it ends at -20 and there is no
    // result. At -100 it ends exactly at 0, which still counts, with width 0.
    const struct { float x, y; bool has; LRectangle screen; } cases[] = {
        {-10, 5, true, {0, 5, 90, 50}},
        {-120, 0, false, {}},
        {-100, 0, true, {0, 0, 0, 50}},
        {30, 40, true, {30, 40, 100, 50}},
        {0, -60, false, {}},
    };
    for (const auto& c : cases) {
        Probe object("a");
        LRectangle clip(0, 0, 100, 50);
        ASSERT_TRUE(object.SetClipRect(&clip));
        object.SetPosition(c.x, c.y);
        // Neither this scale nor the rotation may show in the result: the expected sizes come from
        // the unscaled, upright rectangle.
        object.SetScale(3);
        object.SetRotation(45);
        // Scale and rotation about the default centre leave the origin.
        LRectangle screen;
        ASSERT_EQ(object.GetClipRect(screen), c.has) << c.x << "," << c.y;
        if (!c.has)
            continue;
        EXPECT_FLOAT_EQ(screen.x, c.screen.x);
        EXPECT_FLOAT_EQ(screen.y, c.screen.y);
        EXPECT_FLOAT_EQ(screen.width, c.screen.width);
        EXPECT_FLOAT_EQ(screen.height, c.screen.height);
    }
}

TEST_F(DisplayObjectTest, RefusedArgumentsAreReported)
{
    Probe object("a");
    EXPECT_FALSE(object.SetBoundary(nullptr));
    EXPECT_FALSE(object.SetClipRect(nullptr));
    EXPECT_FALSE(object.SetGroup(nullptr));
    LMemoryStream stream(16, 16);
    EXPECT_FALSE(object.Read(stream));
    EXPECT_FALSE(object.Write(stream));
    std::vector<std::string> lines = LogLines();
    // Five refusals log one line each, in the order of the calls. The count is asserted first, so
    // a shorter log ends the test here instead of being read past its end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[0], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "NULL arg.")));
    EXPECT_THAT(lines[1], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "NULL arg.")));
    EXPECT_THAT(lines[2],
                MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Set group failure. apGroup == NULL.")));
    EXPECT_THAT(lines[3], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Read NYI.")));
    EXPECT_THAT(lines[4], MatchesRegex(testlog::LinePattern("ERROR: ", kSource, "Write NYI.")));
}

TEST_F(DisplayObjectTest, SecondGroupIsRefusedAndTheFirstKept)
{
    Pair first, second;
    testlog::Clear();
    // Called on the object directly, not through AddMember: the object itself guards its single
    // group, so neither way can put it under two parents.
    EXPECT_FALSE(first.child->SetGroup(second.group));
    EXPECT_EQ(first.child->GetGroup(), first.group);
    EXPECT_THAT(LogLines(), ElementsAre(MatchesRegex(testlog::LinePattern(
                                "ERROR: ", kSource, "Set group failure. Group already assigned."))));
}

TEST_F(DisplayObjectTest, MovedObjectDerivesFromItsNewGroup)
{
    Pair first, second;
    first.group->SetBlend(0.5f);
    first.group->SetVisible(false);
    first.group->SetPosition(100, 0);
    first.group->SetRotation(10);
    second.group->SetBlend(0.25f);
    second.group->SetPosition(0, 50);
    Probe* moved = first.child;
    // These reads make the object work out its values under the first group. If the removal failed
    // to drop them, they would turn up in the checks after it.
    EXPECT_FLOAT_EQ(moved->GetBlend(), 0.5f);
    EXPECT_FALSE(moved->IsVisible());
    // The child sits at the group's origin, so the group's rotation does not move it.
    EXPECT_TRUE(Near(moved->GetGlobalPosition(), 100, 0));

    // Detached, it stands alone.
    ASSERT_TRUE(first.group->RemoveMember(moved));
    EXPECT_EQ(moved->GetGroup(), nullptr);
    EXPECT_FLOAT_EQ(moved->GetBlend(), 1.0f);
    EXPECT_TRUE(moved->IsVisible());
    EXPECT_FLOAT_EQ(moved->GetRotation(), 0.0f);
    EXPECT_TRUE(Near(moved->GetGlobalPosition(), 0, 0));

    // In the second group it takes that group's values.
    moved->SetId(LString(u"moved"));
    // After the removal no group owned the object; from here on it is deleted along with the
    // second group.
    ASSERT_TRUE(second.group->AddMember(moved, true));
    EXPECT_FLOAT_EQ(moved->GetBlend(), 0.25f);
    EXPECT_TRUE(moved->IsVisible());
    EXPECT_TRUE(Near(moved->GetGlobalPosition(), 0, 50));
}

} // namespace VEXA_FILE_NAMESPACE
