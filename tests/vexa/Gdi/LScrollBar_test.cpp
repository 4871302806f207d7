// Scroll bars: content and bar positions for travel 100 and range 300 (the
// sample layout's scroll bar), arrow repeat on the manual clock, dragging
// under the mouse lock, the shared active element, and the faults of a bar
// without travel and of a scroll bar destroyed while held.
#include "GdiFixture.h"
#include "SampleData.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LButton.h"
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LScrollBar.h"
#include "Gdi/LScrollBarListener.h"
#include "Gdi/LScrollBarSpec.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "Render/LTextureManager.h"
#include "container/LPropertyList.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Offsets : public LScrollBarListener
{
public:
    void OnScroll(int aOffset) override { heard.push_back(aOffset); }
    std::vector<int> heard;
};

class Moves : public LMouseListener
{
public:
    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2&) override { ++moves; }
    void OnButtonUp(int) override {}
    int moves = 0;
};

void Frame(int aMilliseconds)
{
    compat::testing::AdvanceManualTime(aMilliseconds);
    LFrameManager::Get()->NotifyListeners();
}

// A button named aId answering the pointer over (0, 0)..(10, 10).
LButton* Button(const char* apId)
{
    LButton* button = new LButton();
    button->SetId(LString(apId));
    Probe* face = new Probe((std::string(apId) + "_n").c_str());
    const LRectangle area(0, 0, 10, 10);
    face->SetBoundary(&area);
    button->AddButtonStateObject(XBTNSTATE_NORMAL, face);
    return button;
}

// The sample layout's screen on the display, with its scroll bar over a
// content group.
class ScrollBarTest : public DrawTest
{
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        compat::testing::SetManualTime(10000);
        ASSERT_NE(LITimer::Get(), nullptr);
        ASSERT_TRUE(sampledata::MountRoots());
        ASSERT_TRUE(LTextureManager::Get()->SetRoot(LString(u"//textures/test/layout/")));
        ASSERT_TRUE(fFile.LoadFromFile(LString(u"//textures/test/layout/layout.txt"), true));
        fpScreen = LLayoutBuilder::BuildGroup(fFile.GetList(LString(u"groups.g01-screen")), true);
        ASSERT_NE(fpScreen, nullptr);
        ASSERT_TRUE(LDisplayManager::Get()->AddMember(fpScreen));
        fpContent = new Probe("content");
        ASSERT_TRUE(fpScreen->AddMember(fpContent, true));
        LScrollBarSpec bars;
        ASSERT_TRUE(LLayoutBuilder::ReadScrollBarSpec(fFile.GetList(LString(u"scrollbar")), fpScreen, &bars));
        fpBar = bars.fpBar;
        fpUp = bars.fpUpArrow;
        fpDown = bars.fpDownArrow;
        fpScroll = std::make_unique<LScrollBar>();
        ASSERT_TRUE(fpScroll->Create(bars.fpDownArrow, bars.fpUpArrow, bars.fpBar, bars.fBarHeight,
                                     bars.fBarAreaHeight, bars.fContentHeight, bars.fContentStartPos.x,
                                     bars.fContentStartPos.y, bars.fScrollAreaHeight, bars.fScrollIncrement, false));
        ASSERT_TRUE(fpScroll->SetContentGroup(fpContent));
        ASSERT_TRUE(fpScroll->SetListener(&fOffsets));
        fpMouse = LMouse::Get();
        testlog::Clear();
    }
    void TearDown() override
    {
        fpScroll.reset();
        DrawTest::TearDown();
    }

    LPropertyList fFile;
    LDisplayGroup* fpScreen = nullptr;
    Probe* fpContent = nullptr;
    LButton* fpBar = nullptr;
    LButton* fpUp = nullptr;
    LButton* fpDown = nullptr;
    std::unique_ptr<LScrollBar> fpScroll;
    Offsets fOffsets;
    LMouse* fpMouse = nullptr;
};

TEST_F(ScrollBarTest, ContentAndBarMoveByTheirShares)
{
    EXPECT_EQ(fpScroll->GetScrollRange(), 300);
    EXPECT_EQ(fpBar->GetLocalPosition(), LVector2(400, 10));
    EXPECT_EQ(fpContent->GetLocalPosition(), LVector2(10, 20));

    fpScroll->SetScrollFraction(0.5f);
    EXPECT_EQ(fpScroll->GetBarOffset(), 50);
    EXPECT_EQ(fpBar->GetLocalPosition(), LVector2(400, 60));
    EXPECT_EQ(fpContent->GetLocalPosition(), LVector2(10, -130));
    EXPECT_THAT(fOffsets.heard, ElementsAre(150));

    // At the end a further step changes nothing and tells nothing.
    fpScroll->SetScrollFraction(1.0f);
    fpScroll->ScrollDown();
    EXPECT_EQ(fpScroll->GetContentOffset(), 300);
    EXPECT_THAT(fOffsets.heard, ElementsAre(150, 300));
    fpScroll->ScrollUp();
    EXPECT_EQ(fpScroll->GetContentOffset(), 290);
    EXPECT_EQ(fpScroll->GetBarOffset(), 96);
    fpScroll->ScrollToStart();
    EXPECT_EQ(fpBar->GetLocalPosition(), LVector2(400, 10));
    EXPECT_THAT(fOffsets.heard, ElementsAre(150, 300, 290, 0));

    // Content that fits the window: buttons off, everything at its start.
    fpScroll->SetScrollFraction(0.5f);
    fpScroll->SetContentHeight(100);
    EXPECT_FALSE(fpBar->IsButtonEnabled());
    EXPECT_EQ(fpScroll->GetScrollFraction(), 0.0f);
    EXPECT_EQ(fpBar->GetLocalPosition(), LVector2(400, 10));
    EXPECT_EQ(fpContent->GetLocalPosition(), LVector2(10, 20));
    fpScroll->SetScrollFraction(0.5f);
    EXPECT_EQ(fpScroll->GetContentOffset(), 0);
    // Refilled longer: the bar keeps its offset, the content follows it.
    fpScroll->SetContentHeight(700);
    EXPECT_TRUE(fpBar->IsButtonEnabled());
    fpScroll->SetScrollFraction(0.25f);
    fpScroll->SetContentHeight(400);
    EXPECT_EQ(fpScroll->GetBarOffset(), 25);
    EXPECT_EQ(fpScroll->GetContentOffset(), 75);
    EXPECT_EQ(fpScroll->ToString().Find(u"[LScrollBar <", 0), 0);

    testlog::Clear();
    LScrollBar empty;
    EXPECT_FALSE(empty.Create(nullptr, fpBar, fpBar, 1, 2, 3, 0, 0, 1, 1, false));
    EXPECT_FALSE(empty.SetContentGroup(nullptr));
    EXPECT_THAT(LogLines(), ElementsAre(::testing::HasSubstr("ERROR: vexa/Gdi/LScrollBar.cpp"),
                                        ::testing::HasSubstr("SetContentGroup failure. NULL arg.")));
    EXPECT_THAT(LogLines()[0], ::testing::EndsWith(": Invalid argument."));
}

TEST_F(ScrollBarTest, HeldArrowRepeatsOnTime)
{
    // The down arrow covers (500, 162)..(507, 169) on screen.
    fpMouse->MoveTo(LVector2(503, 165));
    fpMouse->ButtonDown(1);
    EXPECT_EQ(LScrollBar::GetActiveElement(), 2);
    Frame(0);
    EXPECT_EQ(fpScroll->GetContentOffset(), 10);
    Frame(290);
    EXPECT_EQ(fpScroll->GetContentOffset(), 10);
    Frame(20); // 0.31 s after the press
    EXPECT_EQ(fpScroll->GetContentOffset(), 20);
    Frame(20);
    EXPECT_EQ(fpScroll->GetContentOffset(), 20);
    Frame(20); // 0.04 s after the last step
    EXPECT_EQ(fpScroll->GetContentOffset(), 30);
    Frame(200); // never more than one step a frame
    EXPECT_EQ(fpScroll->GetContentOffset(), 40);
    // Off the arrow the steps pause; back on, they go on.
    fpMouse->MoveTo(LVector2(600, 300));
    Frame(100);
    EXPECT_EQ(fpScroll->GetContentOffset(), 40);
    fpMouse->MoveTo(LVector2(503, 165));
    Frame(100);
    EXPECT_EQ(fpScroll->GetContentOffset(), 50);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);
    Frame(100);
    EXPECT_EQ(fpScroll->GetContentOffset(), 50);
    EXPECT_THAT(fOffsets.heard, ElementsAre(10, 20, 30, 40, 50));

    // The up arrow at (500, 50) steps back.
    fpMouse->MoveTo(LVector2(502, 52));
    fpMouse->ButtonDown(1);
    Frame(16);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(fpScroll->GetContentOffset(), 40);

    // A click that ends before the next frame still takes its one step; a
    // press let go off the arrow takes none.
    fpMouse->ButtonDown(1);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(fpScroll->GetContentOffset(), 30);
    fpMouse->ButtonDown(1);
    fpMouse->MoveTo(LVector2(600, 300));
    fpMouse->ButtonUp(1);
    Frame(100);
    EXPECT_EQ(fpScroll->GetContentOffset(), 30);
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);
}

// Each arrow is greyed while the content stands at its end, whatever moved
// it there, and the bar while nothing scrolls; the down arrow held to the
// end stops there and lets go, though the button is still held down.
TEST_F(ScrollBarTest, AnArrowGreysAtItsEndAndAHeldArrowLetsGoThere)
{
    struct Case
    {
        const char* what;
        std::function<void()> move;
        int offset;
        bool up, down, bar;
    };
    const Case cases[] = {
        {"start", [] {}, 0, false, true, true},
        {"halfway", [this] { fpScroll->SetScrollFraction(0.5f); }, 150, true, true, true},
        {"end", [this] { fpScroll->SetScrollFraction(1.0f); }, 300, true, false, true},
        {"a step back", [this] { fpScroll->ScrollUp(); }, 290, true, true, true},
        {"dragged to the end", [this] {
             fpMouse->MoveTo(fpBar->GetGlobalPosition() + LVector2(3, 3));
             fpMouse->ButtonDown(1);
             fpMouse->MoveTo(LVector2(503, 300));
             Frame(16);
             fpMouse->ButtonUp(1);
         }, 300, true, false, true},
        {"back to the start", [this] { fpScroll->ScrollToStart(); }, 0, false, true, true},
        {"shorter, at the end", [this] {
             fpScroll->SetScrollFraction(1.0f);
             fpScroll->SetContentHeight(150);
         }, 50, true, false, true},
        {"fits", [this] { fpScroll->SetContentHeight(100); }, 0, false, false, false},
        {"longer again", [this] { fpScroll->SetContentHeight(400); }, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move();
        EXPECT_EQ(fpScroll->GetContentOffset(), c.offset);
        EXPECT_EQ(fpUp->IsButtonEnabled(), c.up);
        EXPECT_EQ(fpDown->IsButtonEnabled(), c.down);
        EXPECT_EQ(fpBar->IsButtonEnabled(), c.bar);
    }

    // The down arrow covers (500, 162)..(507, 169) on screen.
    fOffsets.heard.clear();
    fpMouse->MoveTo(LVector2(503, 165));
    fpMouse->ButtonDown(1);
    for (int i = 0; i < 60; ++i)
        Frame(40);
    EXPECT_EQ(fpScroll->GetContentOffset(), 300);
    EXPECT_EQ(fOffsets.heard.size(), 30u);
    EXPECT_EQ(fOffsets.heard.back(), 300);
    EXPECT_FALSE(fpDown->IsButtonEnabled());
    EXPECT_TRUE(fpUp->IsButtonEnabled());
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0) << "the hold ended at the end";
    // Let go, so the other arrow and the bar answer at once.
    fpMouse->MoveTo(LVector2(502, 52));
    fpMouse->ButtonUp(1);
    fpMouse->ButtonDown(1);
    Frame(16);
    fpMouse->ButtonUp(1);
    EXPECT_EQ(fpScroll->GetContentOffset(), 290);
    EXPECT_TRUE(fpDown->IsButtonEnabled());
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);
}

TEST_F(ScrollBarTest, DraggedBarHoldsTheMouseAndPinsAtItsEnds)
{
    Moves others;
    ASSERT_TRUE(fpMouse->AddListener(&others, -2000.0f));
    LButton a, b, c;
    a.SetId(LString(u"a2"));
    b.SetId(LString(u"b2"));
    c.SetId(LString(u"c2"));
    LScrollBar second;
    ASSERT_TRUE(second.Create(&a, &b, &c, 20, 120, 400, 0, 0, 100, 10, false));

    // The bar covers (500, 60)..(507, 67) on screen.
    fpMouse->MoveTo(LVector2(503, 63));
    fpMouse->ButtonDown(1);
    ASSERT_EQ(LScrollBar::GetActiveElement(), 3);
    others.moves = 0;
    fpMouse->MoveTo(LVector2(503, 93));
    Frame(16);
    EXPECT_EQ(fpScroll->GetBarOffset(), 30);
    EXPECT_EQ(fpScroll->GetContentOffset(), 90);
    EXPECT_EQ(fpBar->GetLocalPosition(), LVector2(400, 40));
    EXPECT_EQ(others.moves, 0);
    EXPECT_EQ(LCursor::Get()->GetCursorGroup()->GetLocalPosition(), LVector2(503, 93));

    // An arrow of any scroll bar is ignored while a bar is dragged.
    second.OnButtonEvent(LString(u"a2"), XBTNEVENT_ENTERED);
    second.OnButtonEvent(LString(u"a2"), XBTNEVENT_PRESSED);
    Frame(16);
    EXPECT_EQ(second.GetContentOffset(), 0);

    fpMouse->MoveTo(LVector2(520, 400));
    Frame(16);
    EXPECT_EQ(fpScroll->GetBarOffset(), 100);
    EXPECT_EQ(fpScroll->GetContentOffset(), 300);
    fpMouse->MoveTo(LVector2(503, 0));
    Frame(16);
    EXPECT_EQ(fpScroll->GetBarOffset(), 0);
    EXPECT_EQ(fpContent->GetLocalPosition(), LVector2(10, 20));
    fpMouse->MoveTo(LVector2(503, 113));
    Frame(16);
    EXPECT_EQ(fpScroll->GetContentOffset(), 150);

    fpMouse->ButtonUp(1);
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);
    fpMouse->MoveTo(LVector2(0, 0));
    Frame(16);
    EXPECT_EQ(others.moves, 1);
    EXPECT_EQ(fpScroll->GetContentOffset(), 150);
    EXPECT_THAT(fOffsets.heard, ElementsAre(90, 300, 0, 150));

    // Released, the other scroll bar's arrow answers again.
    second.OnButtonEvent(LString(u"a2"), XBTNEVENT_ENTERED);
    second.OnButtonEvent(LString(u"a2"), XBTNEVENT_PRESSED);
    Frame(16);
    EXPECT_EQ(second.GetContentOffset(), 10);
    second.OnButtonEvent(LString(u"a2"), XBTNEVENT_CLICKED);
    fpMouse->RemoveListener(&others);
}

class LooseScrollBarTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        compat::testing::SetManualTime(10000);
        ASSERT_NE(LITimer::Get(), nullptr);
        for (const char* id : {"down", "up", "bar"}) {
            fButtons.push_back(Button(id));
            fGroup.AddMember(fButtons.back(), true);
        }
        fGroup.SetId(LString(u"group"));
    }
    LScrollBar* Make(int aBarHeight)
    {
        auto* bar = new LScrollBar();
        bar->Create(fButtons[0], fButtons[1], fButtons[2], aBarHeight, 120, 400, 0, 0, 100, 10, false);
        return bar;
    }
    LDisplayGroup fGroup;
    std::vector<LButton*> fButtons;
};

TEST_F(LooseScrollBarTest, BarWithoutTravelStaysAtItsStart)
{
    std::unique_ptr<LScrollBar> scroll(Make(120));
    Probe content("content");
    scroll->SetContentGroup(&content);
    scroll->SetContentHeight(500);
    EXPECT_EQ(scroll->GetScrollFraction(), 0.0f);
    EXPECT_EQ(scroll->GetBarOffset(), 0);
    EXPECT_EQ(scroll->GetContentOffset(), 0);
    scroll->OnButtonEvent(LString(u"bar"), XBTNEVENT_PRESSED);
    LMouse::Get()->MoveTo(LVector2(0, 50));
    LFrameManager::Get()->NotifyListeners();
    EXPECT_EQ(scroll->GetContentOffset(), 0);
    // The arrows still step the content.
    scroll->ScrollDown();
    EXPECT_EQ(scroll->GetContentOffset(), 10);
    EXPECT_EQ(scroll->GetBarOffset(), 0);
    scroll->OnButtonEvent(LString(u"bar"), XBTNEVENT_CLICKED);
}

// Deleted while idle, a scroll bar was never a frame listener: it leaves the
// frame manager without a failure line; held, it leaves it quietly too.
TEST_F(LooseScrollBarTest, DestroyedItLeavesTheFrameManagerQuietly)
{
    LFrameManager::Get();
    for (bool held : {false, true}) {
        testlog::Clear();
        LScrollBar* scroll = Make(20);
        if (held)
            scroll->OnButtonEvent(LString(u"down"), XBTNEVENT_PRESSED);
        delete scroll;
        EXPECT_FALSE(testlog::AnyLineContains("Remove listener error.")) << held;
    }
}

TEST_F(LooseScrollBarTest, DestroyedWhileHeldLetsGo)
{
    Moves others;
    LMouse* mouse = LMouse::Get();
    ASSERT_TRUE(mouse->AddListener(&others, 0.0f));
    LScrollBar* scroll = Make(20);
    scroll->OnButtonEvent(LString(u"up"), XBTNEVENT_PRESSED);
    ASSERT_EQ(LScrollBar::GetActiveElement(), 1);
    delete scroll;
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);

    scroll = Make(20);
    scroll->OnButtonEvent(LString(u"bar"), XBTNEVENT_PRESSED);
    ASSERT_EQ(LScrollBar::GetActiveElement(), 3);
    mouse->MoveTo(LVector2(5, 5));
    EXPECT_EQ(others.moves, 0);
    delete scroll;
    EXPECT_EQ(LScrollBar::GetActiveElement(), 0);
    mouse->MoveTo(LVector2(6, 6));
    EXPECT_EQ(others.moves, 1);
    // Its buttons no longer report to it: they take a new listener.
    struct Quiet : LButtonListener
    {
        void OnButtonEvent(const LString&, int) override {}
    } quiet;
    for (LButton* button : fButtons) {
        EXPECT_TRUE(button->SetListener(&quiet));
        button->RemoveListener();
    }
    mouse->RemoveListener(&others);
}

TEST_F(LooseScrollBarTest, DestroyedScrollBarLeavesOtherListenersOfItsButtons)
{
    struct Heard : LButtonListener
    {
        // The clicks: its greying at the scroll bar's start is not one.
        void OnButtonEvent(const LString& aId, int aEvent) override
        {
            if (aEvent == XBTNEVENT_CLICKED)
                ids.push_back(Narrow(aId));
        }
        std::vector<std::string> ids;
    } owner;
    ASSERT_TRUE(fButtons[1]->SetListener(&owner));
    LScrollBar* scroll = Make(20);
    // Created twice over the same buttons: the two it took stay its own.
    scroll->Create(fButtons[0], fButtons[1], fButtons[2], 20, 120, 400, 0, 0, 100, 10, false);
    delete scroll;
    fButtons[1]->NotifyListener(XBTNEVENT_CLICKED);
    EXPECT_THAT(owner.ids, ElementsAre("up"));
    // The other two were let go and take a new listener.
    EXPECT_TRUE(fButtons[0]->SetListener(&owner));
    EXPECT_TRUE(fButtons[2]->SetListener(&owner));
    for (LButton* button : fButtons)
        button->RemoveListener();
}

TEST_F(LooseScrollBarTest, EachScrollBarTellsItsOwnListener)
{
    std::unique_ptr<LScrollBar> first(Make(20));
    LButton a, b, c;
    a.SetId(LString(u"a"));
    b.SetId(LString(u"b"));
    c.SetId(LString(u"c"));
    LScrollBar second;
    ASSERT_TRUE(second.Create(&a, &b, &c, 20, 120, 400, 0, 0, 100, 10, false));
    Offsets one, two;
    first->SetListener(&one);
    second.SetListener(&two);
    first->SetScrollFraction(0.5f);
    second.SetScrollFraction(0.5f);
    EXPECT_THAT(one.heard, ElementsAre(150));
    EXPECT_THAT(two.heard, ElementsAre(150));
    EXPECT_FALSE(second.RemoveListener(&one));
    EXPECT_TRUE(second.RemoveListener(&two));
    second.SetScrollFraction(0.0f);
    EXPECT_THAT(two.heard, ElementsAre(150));
}

} // namespace VEXA_FILE_NAMESPACE
