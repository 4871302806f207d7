// Drag and drop: the object following the pointer, entered and left once per
// crossing, drops accepted or snapped back, inactive and overlapping targets,
// the target list, and a draggable without object or parent.
#include "GdiFixture.h"
#include "TestText.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDragManager.h"
#include "Gdi/LDraggable.h"
#include "Gdi/LIDragTarget.h"
#include "Input/LMouse.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Target : public LIDragTarget
{
public:
    void OnDragEvent(int aEvent, LDraggable* apDraggable) override
    {
        events.push_back(aEvent);
        if (aEvent == XDRAGEVENT_DROPPED && accept)
            apDraggable->fDropAccepted = true;
        if (leaveOnEnter && aEvent == XDRAGEVENT_ENTERED)
            LDragManager::Get()->RemoveTarget(this);
    }
    std::vector<int> events;
    bool accept = false;
    bool leaveOnEnter = false;
};

Probe* Area(const char* apId, float aX, float aY, float aSize)
{
    Probe* probe = new Probe(apId);
    const LRectangle area(0, 0, aSize, aSize);
    probe->SetBoundary(&area);
    probe->SetPosition(aX, aY);
    return probe;
}

// A panel at (100, 50) holding the item at (10, 10) and two drop slots: A at
// screen (300, 50)..(350, 100), B overlapping A's right half.
class DragTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        fPanel.SetId(LString(u"panel"));
        fPanel.SetPosition(100, 50);
        fpItem = Area("item", 10, 10, 20);
        fpSlotA = Area("slotA", 200, 0, 50);
        fpSlotB = Area("slotB", 225, 0, 50);
        for (LIDisplayObject* object : {static_cast<LIDisplayObject*>(fpItem), static_cast<LIDisplayObject*>(fpSlotA),
                                        static_cast<LIDisplayObject*>(fpSlotB)})
            fPanel.AddMember(object, true);
        fA.SetBoundaryObject(fpSlotA);
        fB.SetBoundaryObject(fpSlotB);
        fpMouse = LMouse::Get();
        fpDrag = std::make_unique<LDraggable>();
        fpDrag->SetDisplayObject(fpItem);
        fpDrag->SetDraggable(true);
        LDragManager::Get()->AddTarget(&fA);
    }
    void TearDown() override
    {
        LDragManager::Get()->RemoveTarget(&fA);
        LDragManager::Get()->RemoveTarget(&fB);
        fpDrag.reset();
        DisplayTest::TearDown();
    }
    void Press(float aX, float aY)
    {
        fpMouse->MoveTo(LVector2(aX, aY));
        fpDrag->BeginDrag();
    }
    bool Move(float aX, float aY)
    {
        fpMouse->MoveTo(LVector2(aX, aY));
        return fpDrag->Drag(LVector2(-1, -1));
    }

    LDisplayGroup fPanel;
    Probe* fpItem = nullptr;
    Probe* fpSlotA = nullptr;
    Probe* fpSlotB = nullptr;
    Target fA, fB;
    LMouse* fpMouse = nullptr;
    std::unique_ptr<LDraggable> fpDrag;
};

TEST_F(DragTest, GrabbedPointStaysUnderThePointer)
{
    // Grabbed 10 right of and 5 below the item's screen origin (110, 60).
    Press(120, 65);
    EXPECT_TRUE(Move(150, 80));
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(40, 25));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(140, 75));
    EXPECT_TRUE(Move(30, 200));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(20, 195));
    LVector2 recorded;
    fpDrag->GetMousePosition(recorded);
    EXPECT_EQ(recorded, LVector2(30, 200));
    // Dropped outside every target: back where it was at the press.
    EXPECT_TRUE(fpDrag->EndDrag());
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(10, 10));
    EXPECT_THAT(fA.events, IsEmpty());
    EXPECT_FALSE(fpDrag->IsDragging());
}

TEST_F(DragTest, ItemWithACentreFollowsAndSnapsBackExactly)
{
    // Centre (4, 6): position (10, 10) puts the origin at (6, 4) in the
    // panel, (106, 54) on screen; grabbed 10 right of and 5 below it.
    fpItem->SetCenter(LVector2(4, 6));
    Press(116, 59);
    EXPECT_TRUE(Move(150, 80));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(140, 75));
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(44, 31));
    EXPECT_TRUE(fpDrag->EndDrag());
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(10, 10));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(106, 54));
}

TEST_F(DragTest, PressAndReleaseWithoutMoveOrPermissionDoNothing)
{
    Press(115, 65);
    EXPECT_TRUE(fpDrag->EndDrag());
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(10, 10));
    fpDrag->SetDraggable(false);
    Press(115, 65);
    EXPECT_TRUE(Move(320, 70));
    EXPECT_TRUE(fpDrag->EndDrag());
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(10, 10));
    EXPECT_THAT(fA.events, IsEmpty());
    EXPECT_FALSE(fA.IsInside());
    // A move without a press starts nothing.
    fpDrag->SetDraggable(true);
    EXPECT_TRUE(Move(320, 70));
    EXPECT_FALSE(fpDrag->IsDragging());
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(DragTest, CrossingsAreToldOnceAndDropsKeptOnlyWhenAccepted)
{
    Press(115, 65);
    Move(200, 70);
    Move(310, 60);
    Move(320, 70);
    Move(340, 90);
    Move(400, 90);
    Move(305, 55);
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_ENTERED, XDRAGEVENT_LEFT, XDRAGEVENT_ENTERED));
    // Not accepted: the target hears the drop, the item goes back.
    EXPECT_TRUE(fpDrag->EndDrag());
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_ENTERED, XDRAGEVENT_LEFT, XDRAGEVENT_ENTERED, XDRAGEVENT_DROPPED));
    EXPECT_EQ(fpItem->GetLocalPosition(), LVector2(10, 10));

    // Accepted: it stays, and the flag is clear for the next drag. The target
    // is still "inside", so a drag starting in it is not told as entered.
    EXPECT_TRUE(fA.IsInside());
    fA.accept = true;
    fA.events.clear();
    Press(115, 65);
    Move(310, 60);
    fpDrag->EndDrag();
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_DROPPED));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(305, 55));
    EXPECT_FALSE(fpDrag->fDropAccepted);
    fA.accept = false;
    // One starting elsewhere is told as left at its first move.
    fA.events.clear();
    fpMouse->MoveTo(LVector2(310, 60));
    fpDrag->BeginDrag();
    Move(500, 500);
    fpDrag->EndDrag();
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_LEFT));
    EXPECT_EQ(fpItem->GetGlobalPosition(), LVector2(305, 55));
}

TEST_F(DragTest, InactiveAndOverlappingTargets)
{
    LDragManager* manager = LDragManager::Get();
    ASSERT_TRUE(manager->AddTarget(&fB));
    // Both hear the same move and the same drop, even when one leaves the
    // list while the move is passed on.
    fA.leaveOnEnter = true;
    Press(115, 65);
    Move(340, 70);
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_ENTERED));
    EXPECT_THAT(fB.events, ElementsAre(XDRAGEVENT_ENTERED));
    EXPECT_EQ(manager->GetTargetCount(), 1);
    ASSERT_TRUE(manager->AddTarget(&fA));
    fpDrag->EndDrag();
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_ENTERED, XDRAGEVENT_DROPPED));
    EXPECT_THAT(fB.events, ElementsAre(XDRAGEVENT_ENTERED, XDRAGEVENT_DROPPED));

    // An inactive area is not tested and keeps its inside flag.
    fpSlotB->SetActive(false);
    fA.events.clear();
    fB.events.clear();
    Press(115, 65);
    Move(500, 500);
    fpDrag->EndDrag();
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_LEFT));
    EXPECT_THAT(fB.events, ElementsAre(XDRAGEVENT_DROPPED));
    EXPECT_TRUE(fB.IsInside());
}

TEST_F(DragTest, TargetListAndRefusals)
{
    LDragManager* manager = LDragManager::Get();
    EXPECT_TRUE(manager->AddTarget(&fA));
    EXPECT_EQ(manager->GetTargetCount(), 1);
    EXPECT_FALSE(manager->RemoveTarget(&fB));
    EXPECT_FALSE(manager->AddTarget(nullptr));
    EXPECT_FALSE(manager->RemoveTarget(nullptr));
    EXPECT_FALSE(fpDrag->SetDisplayObject(nullptr));
    EXPECT_FALSE(fA.SetBoundaryObject(nullptr));
    Target loose;
    EXPECT_FALSE(loose.SetDragged(fpDrag.get()));
    // An area without a boundary contains nothing, after its line.
    Probe bare("bare");
    loose.SetBoundaryObject(&bare);
    EXPECT_TRUE(loose.SetDragged(fpDrag.get()));
    EXPECT_FALSE(loose.IsInside());
    EXPECT_EQ(manager->ToString().Find(u"[LDragManager <", 0), 0);
    using testlog::LinePattern;
    EXPECT_THAT(LogLines(),
                ElementsAre(::testing::MatchesRegex(LinePattern("ERROR: ", "vexa/Gdi/LDragManager.cpp", "Invalid arg.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", "vexa/Gdi/LDragManager.cpp", "Invalid arg.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", "vexa/Gdi/LDraggable.cpp",
                                                                "SetDisplayObject failure. NULL arg.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", "vexa/Gdi/LIDragTarget.cpp",
                                                                "SetBoundaryObject failure. NULL arg.")),
                            ::testing::MatchesRegex(LinePattern("ASSERT FAILURE: ", "vexa/Gdi/LIDragTarget.cpp",
                                                                "SetDragged failure."))));
}

TEST_F(DragTest, WithoutObjectOrParent)
{
    LDraggable empty;
    empty.SetDraggable(true);
    EXPECT_FALSE(empty.BeginDrag());
    EXPECT_FALSE(empty.Drag(LVector2()));
    EXPECT_FALSE(empty.EndDrag());

    // A parentless object is placed as if its parent stood at (0, 0).
    Probe* lone = Area("lone", 300, 300, 10);
    LDraggable drag;
    drag.SetDisplayObject(lone);
    drag.SetDraggable(true);
    fpMouse->MoveTo(LVector2(305, 302));
    ASSERT_TRUE(drag.BeginDrag());
    fpMouse->MoveTo(LVector2(320, 60));
    EXPECT_TRUE(drag.Drag(LVector2()));
    EXPECT_EQ(lone->GetLocalPosition(), LVector2(315, 58));
    EXPECT_THAT(fA.events, ElementsAre(XDRAGEVENT_ENTERED));
    drag.EndDrag();
    EXPECT_EQ(lone->GetLocalPosition(), LVector2(300, 300));
    delete lone;
}

} // namespace VEXA_FILE_NAMESPACE
