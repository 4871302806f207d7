// The mouse cursor: its group last in the root and drawn on top, one state
// object active at a time, following the pointer before any other listener,
// showing and hiding, and shut-down after the mouse.
#include "GdiFixture.h"
#include "TestText.h"

#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "stdlib/LCleaner.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> RootIds()
{
    std::vector<std::string> ids;
    LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
    for (int i = 0; i < root->GetMemberCount(); ++i)
        ids.push_back(Narrow(root->GetMemberAt(i)->GetId()));
    return ids;
}

// Consumes every move, to show the cursor heard it first.
class Greedy : public LMouseListener
{
public:
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override { LMouse::Get()->Consume(); }
    void OnButtonUp(int) override {}
};

using CursorTest = DisplayTest;

TEST_F(CursorTest, StatesAreActiveOneAtATime)
{
    LMouse::Get()->MoveTo(LVector2(30, 40));
    LCursor* cursor = LCursor::Get();
    ASSERT_NE(cursor, nullptr);
    LDisplayGroup* group = cursor->GetCursorGroup();
    EXPECT_TRUE(group->IsLocalActive());
    EXPECT_EQ(group->GetLocalPosition(), LVector2(30, 40));
    EXPECT_EQ(group->GetRelativeZ(), 10000.0f);

    Probe* arrow = new Probe("arrow");
    Probe* hand = new Probe("hand");
    Probe* cross = new Probe("cross");
    ASSERT_TRUE(cursor->AddState(LString(u"default"), arrow));
    ASSERT_TRUE(cursor->AddState(LString(u"grab"), hand));
    ASSERT_TRUE(cursor->AddState(LString(u"aim"), cross));
    // New states keep their own flags until the next SetState.
    EXPECT_TRUE(arrow->IsLocalActive() && hand->IsLocalActive() && cross->IsLocalActive());
    EXPECT_TRUE(cursor->SetState(LString(u"grab")));
    EXPECT_FALSE(arrow->IsLocalActive());
    EXPECT_TRUE(hand->IsLocalActive());
    EXPECT_FALSE(cross->IsLocalActive());
    EXPECT_TRUE(cursor->SetState(LString(u"aim")));
    EXPECT_FALSE(hand->IsLocalActive());
    EXPECT_TRUE(cross->IsLocalActive());

    EXPECT_FALSE(cursor->SetState(LString(u"wait")));
    EXPECT_TRUE(cross->IsLocalActive());
    EXPECT_THAT(LogLines(), ElementsAre(::testing::MatchesRegex(
                                testlog::LinePattern("ERROR: ", "vexa/Gdi/LCursor.cpp", "SetState failure. Invalid id:wait"))));

    // A state id used twice is reported; the second object still joins.
    testlog::Clear();
    Probe* spare = new Probe("spare");
    EXPECT_TRUE(cursor->AddState(LString(u"aim"), spare));
    EXPECT_EQ(spare->GetGroup(), group);
    EXPECT_THAT(LogLines(), ::testing::Contains(::testing::MatchesRegex(
                                testlog::LinePattern("ASSERT FAILURE: ", "vexa/Gdi/LCursor.cpp", ""))));
    // An object the group refuses is not kept under the new id.
    testlog::Clear();
    EXPECT_FALSE(cursor->AddState(LString(u"again"), hand));
    EXPECT_FALSE(cursor->SetState(LString(u"again")));
    EXPECT_FALSE(cursor->AddState(LString(u"none"), nullptr));

    // Removing: unknown ids quietly false; a known one hands the object back.
    testlog::Clear();
    LIDisplayObject* out = nullptr;
    EXPECT_FALSE(cursor->RemoveState(LString(u"nothing"), &out));
    EXPECT_THAT(LogLines(), IsEmpty());
    EXPECT_TRUE(cursor->RemoveState(LString(u"grab"), &out));
    EXPECT_EQ(out, hand);
    EXPECT_EQ(hand->GetGroup(), nullptr);
    delete hand;
    EXPECT_EQ(cursor->ToString().Find(u"[LCursor <", 0), 0);
}

TEST_F(CursorTest, FollowsThePointerFirstAndWhenShownAgain)
{
    Greedy greedy;
    LMouse* mouse = LMouse::Get();
    LCursor* cursor = LCursor::Get();
    LDisplayGroup* group = cursor->GetCursorGroup();
    // A listener of the usual order 0 cannot keep the move from the cursor.
    ASSERT_TRUE(mouse->AddListener(&greedy, 0.0f));
    mouse->MoveTo(LVector2(120, 80));
    EXPECT_EQ(group->GetLocalPosition(), LVector2(120, 80));

    EXPECT_TRUE(cursor->Show(false));
    EXPECT_FALSE(group->IsLocalActive());
    EXPECT_TRUE(cursor->Show(false));
    EXPECT_FALSE(cursor->IsShown());
    // The hidden cursor still follows; Show(true) puts it at the pointer anyway.
    mouse->MoveTo(LVector2(300, 200));
    group->SetPosition(LVector2(0, 0));
    EXPECT_TRUE(cursor->Show(true));
    EXPECT_TRUE(group->IsLocalActive());
    EXPECT_EQ(group->GetLocalPosition(), LVector2(300, 200));
    mouse->RemoveListener(&greedy);
}

class CursorDrawTest : public DrawTest
{
};

TEST_F(CursorDrawTest, CursorGroupIsDrawnLastAtThePointer)
{
    LMouse::Get()->MoveTo(LVector2(50, 60));
    LCursor* cursor = LCursor::Get();
    ASSERT_NE(cursor, nullptr);
    const unsigned int red = Texture("red", MakeOpaqueImage(8, 8, 0xFF0000));
    const unsigned int white = Texture("white", MakeOpaqueImage(64, 64, 0xFFFFFF));
    const unsigned int green = Texture("green", MakeOpaqueImage(8, 8, 0x00FF00));
    auto sprite = [](const char* apId, unsigned int aHandle) {
        LSprite* s = new LSprite();
        s->SetId(LString(apId));
        s->SetTexture(aHandle, nullptr, nullptr);
        return s;
    };
    ASSERT_TRUE(cursor->AddState(LString(u"red"), sprite("r", red)));
    LSprite* other = sprite("g", green);
    other->SetPosition(4, 4);
    ASSERT_TRUE(cursor->AddState(LString(u"green"), other));
    ASSERT_TRUE(cursor->SetState(LString(u"red")));
    // A screen added later, below 10000, is drawn under the cursor.
    LDisplayGroup* screen = new LDisplayGroup();
    screen->SetId(LString(u"screen"));
    screen->SetRelativeZ(500);
    screen->AddMember(sprite("panel", white), true);
    ASSERT_TRUE(LDisplayManager::Get()->AddMember(screen));
    EXPECT_THAT(RootIds(), ElementsAre("screen", "cursorgroup"));

    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(0xFF0000, 0, 0, 100, 100), (Box{50, 60, 57, 67}));
    EXPECT_EQ(Find(0x00FF00, 0, 0, 100, 100).right, -1);
    EXPECT_EQ(Pixel(40, 40), 0xFFFFFFu);

    LMouse::Get()->MoveTo(LVector2(10, 20));
    ASSERT_TRUE(cursor->SetState(LString(u"green")));
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(0x00FF00, 0, 0, 100, 100), (Box{14, 24, 21, 31}));
    EXPECT_EQ(Find(0xFF0000, 0, 0, 100, 100).right, -1);

    // Moved below the screen, it is hidden by it.
    ASSERT_TRUE(cursor->SetRelativeZ(100));
    EXPECT_THAT(RootIds(), ElementsAre("cursorgroup", "screen"));
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(Find(0x00FF00, 0, 0, 100, 100).right, -1);
}

TEST_F(CursorTest, DestroyedAfterTheMouseMakesNoNewOne)
{
    LCursor* cursor = LCursor::Get();
    LMouse* mouse = LMouse::Get();
    LCleaner::Get()->RemoveInstance(mouse);
    delete mouse;
    ASSERT_EQ(LMouse::GetExisting(), nullptr);
    LCleaner::Get()->RemoveInstance(cursor);
    delete cursor;
    EXPECT_EQ(LMouse::GetExisting(), nullptr);
    EXPECT_EQ(LCursor::Get(), nullptr);
    EXPECT_THAT(RootIds(), IsEmpty());
}

} // namespace VEXA_FILE_NAMESPACE
