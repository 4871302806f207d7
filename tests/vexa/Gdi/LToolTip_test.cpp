// Tooltips: fades on the manual clock (in, out, reversed mid-fade, hidden),
// the box measured from the font, the manager's table and the display root,
// shut-down, and one tooltip drawn with a sample font.
#include "GdiFixture.h"
#include "SampleData.h"
#include "TestText.h"
#include "testing.h"

#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LIFont.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LTextArea.h"
#include "Gdi/LToolTip.h"
#include "Gdi/LToolTipManager.h"
#include "stdlib/LFrameManager.h"
#include "stdlib/LITimer.h"

#include <gmock/gmock.h>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives tooltips by hand: Frame moves the manual clock and then notifies the frame listeners, and
// the blend read back must match the time passed over the fade length. The fixture makes one
// tooltip through the manager with a font of fixed measures, so fades and box sizes can be worked
// out on paper. The manager's table and the display root are checked side by side, because
// creating, removing and deleting a tooltip must keep the two in step. The drawing test at the end
// uses a real font and reads the pixels.
const char* kSource = "vexa/Gdi/LToolTip.cpp";

// Size 11, every glyph 10 wide; draws nothing.
class TenFont : public LIFont
{
public:
    int GetAlignment() override { return 0; }
    float GetBlend() override { return fBlend; }
    LVector2 GetScale() override { return fScale; }
    float GetSize() override { return 11.0f; }
    // Width depends on length alone, so "Hello" measures 50, a number the box test builds on.
    float GetStringWidth(const LString& aText) override { return 10.0f * aText.GetLength(); }
    float GetCharWidth(char16_t) override { return 10.0f; }
    bool Render(LRenderer*, const LString&) override { return true; }
    bool Render(LRenderer*, char16_t) override { return true; }
    bool SetAlignment(int) override { return true; }
    bool SetBlend(float aBlend) override { fBlend = aBlend; return true; }
    bool SetPosition(const LVector2&) override { return true; }
    bool SetPosition(float, float) override { return true; }
    bool SetScale(const LVector2& aScale) override { fScale = aScale; return true; }
    bool SetScale(float aX, float aY) override { fScale = LVector2(aX, aY); return true; }
    bool SetScale(float aScale) override { fScale = LVector2(aScale, aScale); return true; }
};

void Frame(int aMilliseconds)
{
    // The clock has to move first: listeners work out their blend from the time they find when
    // notified.
    compat::testing::AdvanceManualTime(aMilliseconds);
    LFrameManager::Get()->NotifyListeners();
}

std::vector<std::string> Ids(LDisplayGroup* apGroup)
{
    std::vector<std::string> ids;
    // Ids come in member order, so the tests can check the stacking as well as the membership.
    for (int i = 0; i < apGroup->GetMemberCount(); ++i)
        ids.push_back(Narrow(apGroup->GetMemberAt(i)->GetId()));
    return ids;
}

class ToolTipTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The clock is put under manual control before the timer is fetched and any tooltip
        // exists, so every fade starts from a known time.
        compat::testing::SetManualTime(10000);
        ASSERT_NE(LITimer::Get(), nullptr);
        // The last argument places the tooltip among the root's members: 50 puts it between "low"
        // at 10 and "top" at 100 in the manager test.
        fpTip = LToolTipManager::Get()->CreateToolTip(&fFont, LString(u"tip"), 50.0f);
        ASSERT_NE(fpTip, nullptr);
        // Drops whatever the set-up logged, so tests can expect an empty log or an exact list.
        testlog::Clear();
    }
    // A member of the fixture, so it outlives the test body and TearDown, while tooltips may still
    // point to it.
    TenFont fFont;
    // Not deleted by the fixture. A test may delete it itself; otherwise it stays in the display
    // tree, whose root deletes it at shut-down.
    LToolTip* fpTip = nullptr;
};

TEST_F(ToolTipTest, FadesInAndOutAlongItsLength)
{
    EXPECT_TRUE(fpTip->IsLocalVisible());
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 1.0f);
    ASSERT_TRUE(fpTip->FadeIn());
    // The tooltip was shown at full blend and idle, so the fade in begins at 0 rather than where
    // the blend stood.
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.0f);
    Frame(100);
    // The fade length here is 0.25 s, so 100 ms gives 100/250 = 0.4, and 150 ms more reaches the
    // end.
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.4f);
    Frame(150);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 1.0f);
    EXPECT_FALSE(fpTip->IsFadingIn());
    // No longer registered: a frame changes nothing.
    fpTip->SetBlend(0.7f);
    Frame(100);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.7f);

    ASSERT_TRUE(fpTip->FadeOut());
    Frame(125);
    // A fade out from idle starts at 1, not at the 0.7 set by hand: 1 - 125/250 = 0.5. Starting at
    // 0.7 would give 0.2.
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.5f);
    Frame(125);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.0f);
    // Reaching 0 also hides the tooltip, and that state is what the next FadeOut looks at.
    EXPECT_FALSE(fpTip->IsLocalVisible());
    // Invisible: fading out again does nothing.
    EXPECT_TRUE(fpTip->FadeOut());
    // The call above answered true although no fade was started, so true does not mean that a fade
    // is running.
    EXPECT_FALSE(fpTip->IsFadingOut());
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(ToolTipTest, FadeTurnsRoundAtTheBlendReached)
{
    ASSERT_TRUE(fpTip->FadeIn());
    Frame(100);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.4f);
    // Out from 0.4: the end is 0.1 s away.
    ASSERT_TRUE(fpTip->FadeOut());
    EXPECT_FALSE(fpTip->IsFadingIn());
    Frame(50);
    // From 0.4, 50 ms take off 50/250 = 0.2. The reversal keeps the speed of the fade and not its
    // full length.
    EXPECT_NEAR(fpTip->GetLocalBlend(), 0.2f, 1e-5);
    // And in again from 0.2: its end 0.2 s away.
    ASSERT_TRUE(fpTip->FadeIn());
    Frame(100);
    EXPECT_NEAR(fpTip->GetLocalBlend(), 0.6f, 1e-5);
    // From 0.6 the end is 100 ms away; the extra millisecond makes sure it is passed in spite of
    // float rounding.
    Frame(101);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 1.0f);
    EXPECT_FALSE(fpTip->IsFadingIn());

    ASSERT_TRUE(fpTip->FadeOut());
    Frame(100);
    ASSERT_TRUE(fpTip->FadeIn());
    Frame(1);
    // After 100 ms out the blend is 0.6, so one millisecond in gives about 0.604 and the fade must
    // still be running. It would be over if the turn had taken the wrong remaining time.
    EXPECT_TRUE(fpTip->IsFadingIn());
    Frame(101);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 1.0f);
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(ToolTipTest, RefusedCallsAndHide)
{
    ASSERT_TRUE(fpTip->FadeIn());
    EXPECT_FALSE(fpTip->FadeIn());
    EXPECT_FALSE(fpTip->SetFadeLength(1.0f));
    Frame(100);
    // Neither refused call touched the running fade. A restart would not show here, as no time had
    // passed, but a length of 1 s would have given 0.1 instead of 0.4.
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.4f);
    // Turning round is allowed at any time; only asking again for the direction already running is
    // refused.
    ASSERT_TRUE(fpTip->FadeOut());
    EXPECT_FALSE(fpTip->FadeOut());
    // Hide ends the fade where it is.
    EXPECT_TRUE(fpTip->Hide());
    EXPECT_FALSE(fpTip->IsLocalVisible());
    EXPECT_FALSE(fpTip->IsFadingOut());
    Frame(100);
    // The blend stays at 0.4 after another 100 ms, so Hide stopped the fade and did not run it to
    // its end.
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.4f);
    // A frame step while idle is a logic error.
    fpTip->OnFrame();
    using testlog::LinePattern;
    // The exact list in order: one line for each refused call, then two from the idle OnFrame,
    // which finds no fade and then tries to remove a listener that is not registered.
    EXPECT_THAT(LogLines(),
                ElementsAre(::testing::MatchesRegex(LinePattern("ERROR: ", kSource, "FadeIn failure. Already fading in.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", kSource, "SetFadeLength failure. Currently fading.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", kSource, "FadeOut failure. Already fading out.")),
                            ::testing::MatchesRegex(LinePattern("ERROR: ", kSource, "Logic error! Invalid code path.")),
                            ::testing::HasSubstr("Remove listener error.")));

    // With a new length, shown and idle, a fade in starts again from 0.
    testlog::Clear();
    EXPECT_TRUE(fpTip->SetFadeLength(0.5f));
    ASSERT_TRUE(fpTip->FadeIn());
    Frame(500);
    ASSERT_TRUE(fpTip->FadeIn());
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.0f);
    // 250 ms of the new 500 ms length gives 0.5, so the length set while idle is the one in use.
    Frame(250);
    EXPECT_FLOAT_EQ(fpTip->GetLocalBlend(), 0.5f);
}

// Hiding a tip that does not fade (as a new radial cursor does with each of
// its tips) takes no frame listener away, and says nothing.
TEST_F(ToolTipTest, HidingATipThatDoesNotFadeLogsNothing)
{
    testlog::Clear();
    EXPECT_TRUE(fpTip->Hide());
    ASSERT_TRUE(fpTip->FadeIn());
    // Far longer than the fade, so it has ended and its listener is already gone when Hide is
    // called.
    Frame(1000);
    EXPECT_TRUE(fpTip->Hide());
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(ToolTipTest, BoxIsMeasuredFromTheFont)
{
    // The tooltip holds one inner group, which holds the text and later the box, so both move and
    // fade together.
    EXPECT_THAT(Ids(fpTip), ElementsAre("tooltipgroup"));
    EXPECT_THAT(Ids(fpTip->GetInnerGroup()), ElementsAre("tooltiptext"));
    EXPECT_EQ(fpTip->GetTextArea()->GetLocalPosition(), LVector2(2, 2));
    EXPECT_EQ(fpTip->GetBackground(), nullptr);
    ASSERT_TRUE(fpTip->SetBackgroundColor(LColor(1.0f, 0.0f, 0.0f, 1.0f)));
    ASSERT_TRUE(fpTip->SetText(LString(u"Hello")));
    LSRectangle* box = fpTip->GetBackground();
    ASSERT_NE(box, nullptr);
    const LRectangle* area = box->GetRectangle();
    EXPECT_EQ(area->x, 0.0f);
    EXPECT_EQ(area->y, 0.0f);
    // Five characters of 10 plus a margin of 2 on each side: 50 + 4 = 54. The height is the font
    // size plus the same margins: 11 + 4 = 15.
    EXPECT_EQ(area->width, 54.0f);
    EXPECT_EQ(area->height, 15.0f);
    EXPECT_TRUE(box->IsFilled());
    // Opaque white is the border until SetBorderColor is called.
    EXPECT_EQ(box->GetStrokeColor(), LColor(1.0f, 1.0f, 1.0f, 1.0f));
    // The box is placed ahead of the text although it was made later, so the text is drawn over
    // it.
    EXPECT_THAT(Ids(fpTip->GetInnerGroup()), ElementsAre("tooltip_bg", "tooltiptext"));
    EXPECT_EQ(Narrow(fpTip->GetTextArea()->GetText()), "Hello");
    ASSERT_TRUE(fpTip->SetBorderColor(LColor(1.0f, 0.0f, 1.0f, 0.0f)));
    // A new border colour changes the existing box, so a pointer fetched earlier still holds.
    EXPECT_EQ(fpTip->GetBackground(), box);
    EXPECT_EQ(box->GetStrokeColor(), LColor(1.0f, 0.0f, 1.0f, 0.0f));
}

TEST_F(ToolTipTest, ManagerKeepsTooltipsByIdInTheRoot)
{
    LToolTipManager* manager = LToolTipManager::Get();
    LDisplayGroup* root = LDisplayManager::Get()->GetRoot();
    LDisplayGroup* top = new LDisplayGroup();
    top->SetId(LString(u"top"));
    top->SetRelativeZ(100.0f);
    LDisplayManager::Get()->AddMember(top);
    LToolTip* low = manager->CreateToolTip(&fFont, LString(u"low"), 10.0f);
    ASSERT_NE(low, nullptr);
    // "low" was made last and yet comes first: members are ordered by depth, not by the time they
    // were added.
    EXPECT_THAT(Ids(root), ElementsAre("low", "tip", "top"));
    EXPECT_EQ(manager->GetToolTip(LString(u"tip")), fpTip);

    EXPECT_EQ(manager->CreateToolTip(&fFont, LString(u"tip"), 0.0f), nullptr);
    EXPECT_THAT(Ids(root), ElementsAre("low", "tip", "top"));
    EXPECT_EQ(manager->GetToolTip(LString(u"none")), nullptr);
    EXPECT_FALSE(manager->RemoveToolTip(LString(u"none"), nullptr));
    // Only the duplicate id is logged; looking up or removing an unknown id is answered quietly.
    EXPECT_THAT(LogLines(), ElementsAre(::testing::MatchesRegex(testlog::LinePattern(
                                "ERROR: ", "vexa/Gdi/LToolTipManager.cpp", "CreateToolTip failure. Duplicate id:tip"))));

    // Removed, it is the caller's; deleting it then asks nothing more.
    testlog::Clear();
    LToolTip* out = nullptr;
    EXPECT_TRUE(manager->RemoveToolTip(LString(u"low"), &out));
    EXPECT_EQ(out, low);
    // RemoveToolTip takes the tooltip out of the root as well as the table, so the caller has to
    // delete it.
    EXPECT_EQ(low->GetGroup(), nullptr);
    EXPECT_EQ(manager->GetToolTip(LString(u"low")), nullptr);
    // A newer tooltip under the same id outlives the old one's deletion.
    LToolTip* newer = manager->CreateToolTip(&fFont, LString(u"low"), 10.0f);
    ASSERT_NE(newer, nullptr);
    delete low;
    // The old tooltip still carries the id "low" when it is deleted. Cleaning up by id alone would
    // take the newer one out of the table or the root.
    EXPECT_EQ(manager->GetToolTip(LString(u"low")), newer);
    EXPECT_THAT(Ids(root), ElementsAre("low", "tip", "top"));
    EXPECT_EQ(root->GetMember(LString(u"low")), newer);
    delete newer;
    // Deleting one in the tree takes it out of the table and the root.
    delete fpTip;
    EXPECT_EQ(manager->GetToolTip(LString(u"tip")), nullptr);
    EXPECT_THAT(Ids(root), ElementsAre("top"));
    EXPECT_THAT(LogLines(), IsEmpty());
}

TEST_F(ToolTipTest, AnIdOfATopLevelGroupLeavesThatGroupInTheRoot)
{
    LDisplayGroup* pda = new LDisplayGroup();
    pda->SetId(LString(u"pda"));
    LDisplayManager::Get()->AddMember(pda);
    EXPECT_EQ(LToolTipManager::Get()->CreateToolTip(&fFont, LString(u"pda"), 0.0f), nullptr);
    // The root refuses the second "pda", and undoing the failed creation must not take out the
    // group that owns the id.
    EXPECT_EQ(pda->GetGroup(), LDisplayManager::Get()->GetRoot());
    EXPECT_EQ(LDisplayManager::Get()->GetRoot()->GetMember(LString(u"pda")), pda);
    EXPECT_EQ(LToolTipManager::Get()->GetToolTip(LString(u"pda")), nullptr);
    // Two lines in this order: the group's refusal, then the manager giving up.
    EXPECT_THAT(LogLines(),
                ElementsAre(::testing::MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LDisplayGroup.cpp",
                                                                         "Add member failure. ID duplication: pda")),
                            ::testing::MatchesRegex(testlog::LinePattern("ERROR: ", "vexa/Gdi/LToolTipManager.cpp",
                                                                         "AddGroup failure:pda"))));
}

TEST_F(ToolTipTest, ShutDownMakesNoNewFrameManager)
{
    // The frame manager is made after the display manager, so it goes first.
    ASSERT_TRUE(fpTip->FadeIn());
    // The fade is still running here, so the tooltip is destroyed while it counts as a frame
    // listener. Its clean-up must cope with a frame manager that is already gone.
    ShutDown();
    // GetExisting shows whether one is there without making it, which is the very thing being
    // tested.
    EXPECT_EQ(LFrameManager::GetExisting(), nullptr);
    EXPECT_EQ(LToolTipManager::Get()->GetToolTip(LString(u"tip")), nullptr);
    // The root deleting a tooltip still in the tree reports nothing.
    EXPECT_FALSE(testlog::AnyLineContains("ERROR"));
    EXPECT_FALSE(testlog::AnyLineContains("ASSERT"));
}

// Built on DrawTest for reading pixels back, so the test sets the manual clock and makes its
// tooltip itself.
class ToolTipDrawTest : public DrawTest
{
};

TEST_F(ToolTipDrawTest, TextIsDrawnOverItsBox)
{
    compat::testing::SetManualTime(10000);
    ASSERT_TRUE(sampledata::MountRoots());
    LFontManager* fonts = LFontManager::Get();
    ASSERT_TRUE(fonts->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                   LString(u"//dataroot/textures/fonts/")));
    LIFont* font = fonts->GetFont(LString(u"tahoma10"));
    ASSERT_NE(font, nullptr);
    LToolTip* tip = LToolTipManager::Get()->CreateToolTip(font, LString(u"drawn"), 0.0f);
    ASSERT_NE(tip, nullptr);
    tip->SetBackgroundColor(LColor(1.0f, 0.0f, 0.0f, 1.0f));
    tip->SetBorderColor(LColor(1.0f, 0.0f, 0.0f, 1.0f));
    tip->SetText(LString(u"HI"));
    tip->SetPosition(100, 100);
    // The 4 is the margin of 2 on both sides, the same sum as in the box test but with a real
    // font's measures.
    const float width = font->GetStringWidth(LString(u"HI")) + 4.0f;
    const float height = font->GetSize() + 4.0f;
    ASSERT_TRUE(DrawFrame());
    const Box box = Find(0x0000FF, 90, 90, 150, 130);
    // The outline may take the pixel row and column before the box.
    EXPECT_NEAR(box.left, 100, 1);
    EXPECT_NEAR(box.top, 100, 1);
    // The edges found are inclusive, hence the + 1. The tolerance of 2 leaves room for the outline
    // on both sides.
    EXPECT_NEAR(box.right - box.left + 1, width, 2.0);
    EXPECT_NEAR(box.bottom - box.top + 1, height, 2.0);
    // White glyphs inside the box, none above or left of (102, 102).
    const Box text = Find(0xFFFFFF, 90, 90, 150, 130);
    EXPECT_GE(text.left, 102);
    EXPECT_GE(text.top, 102);
    EXPECT_LT(text.right, 100 + int(width));

    // Half faded in: the box is half blue over black.
    ASSERT_TRUE(tip->SetFadeLength(1.0f));
    ASSERT_TRUE(tip->FadeIn());
    // Half of the 1 s length set above, so the blend is 0.5.
    Frame(500);
    ASSERT_TRUE(DrawFrame());
    // The point (101, 101) lies in the margin, inside the box but before the first glyph, so only
    // the box's colour counts: 255 x 0.5 is about 0x7F.
    EXPECT_TRUE(PixelNear(Pixel(101, 101), 0x00007F, 2));
}

} // namespace VEXA_FILE_NAMESPACE
