#include "multicursor/QZMultiCursor.h"
#include "multicursor/QZMultiCursorListener.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LFontManager.h"
#include "Gdi/LSRectangle.h"
#include "Gdi/LTextArea.h"
#include "LRectangle.h"
#include "TextReading.h"
#include "container/LColor.h"
#include "memory/LMemoryManager.h"
#include "Gdi/LToolTip.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "ShellFixture.h"
#include "TestLog.h"
#include "time/LGameClock.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VEXA_FILE_NAMESPACE {

class Actions : public QZMultiCursorListener
{
public:
    void OnAction(int aAction) override { codes.push_back(aAction); }
    std::vector<int> codes;
};

// Colours of the generated texture: button cell (row, column), away from
// the action's name in its middle, and strips. Disabled cells (column 0)
// are grey.
uint32_t Cell(int aRow, int aColumn)
{
    if (aColumn == 0)
        return uint32_t(50 + 6 * aRow) * 0x010101u;
    if (aColumn == 2)
        return uint32_t(16 + 22 * aRow) << 16 | 66u << 8 | 118u;
    return uint32_t(24 + 20 * aRow) << 16 | 78u << 8 | 132u;
}
const uint32_t kStrip0 = 0xFAFA00;
const uint32_t kStrip1 = 0x00FAFA;
const uint32_t kWhite = 0xFFFFFF;

// The cursor opened at (600, 450), which places it at (600, 300); frames of
// 20 ms, each one fade step.
class MultiCursorTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpCursor = QZMultiCursor::Get();
        ASSERT_NE(fpCursor, nullptr);
        fpCursor->SetListener(&fActions);
        // Away from where the buttons lie before the first Open (the
        // group's origin), and from the pixels read.
        LMouse::Get()->MoveTo(LVector2(400, 590));
    }
    void OpenFully()
    {
        fpCursor->Open(LVector2(600, 450));
        Frames(240, 20);
        ASSERT_TRUE(fpCursor->IsOpen());
    }
    static void Click(float aX, float aY)
    {
        LMouse::Get()->MoveTo(LVector2(aX, aY));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }

    QZMultiCursor* fpCursor = nullptr;
    Actions fActions;
};

TEST_F(MultiCursorTest, OpensClampedAndShowsCellsOfBothSides)
{
    EXPECT_EQ(DrawnPixel(610, 310), kWhite);
    OpenFully();
    EXPECT_EQ(fpCursor->GetLocalPosition().x, 600.0f);
    EXPECT_EQ(fpCursor->GetLocalPosition().y, 300.0f);
    // Side 0: look enabled "_o" at (0, 0), use disabled "_n" at (20, 52),
    // the strip at (19, 38) between use and collect.
    EXPECT_EQ(DrawnPixel(610, 310), Cell(0, 1));
    EXPECT_EQ(DrawnPixel(660, 390), Cell(1, 0));
    EXPECT_EQ(DrawnPixel(622, 405), kStrip0);
    EXPECT_EQ(DrawnPixel(605, 560), Cell(4, 0));
    // Under the pointer look shows "_d"; enabling use shows its "_o".
    // (The engine cursor is drawn at the pointer, below and right of it.)
    LMouse::Get()->MoveTo(LVector2(640, 340));
    EXPECT_EQ(DrawnPixel(610, 310), Cell(0, 2));
    EXPECT_TRUE(fpCursor->SetActionEnabled(1, true));
    EXPECT_TRUE(fpCursor->SetActionEnabled(6, true));
    EXPECT_EQ(DrawnPixel(660, 390), Cell(1, 1));

    // Side 1: look at (27, 0), collect at (0, 107), the strip at (10, 38).
    fpCursor->SetOrientation(1);
    LMouse::Get()->MoveTo(LVector2(400, 590));
    EXPECT_EQ(DrawnPixel(670, 310), Cell(0, 1));
    EXPECT_EQ(DrawnPixel(605, 430), Cell(2, 0));
    EXPECT_EQ(DrawnPixel(655, 405), kStrip1);
}

TEST_F(MultiCursorTest, FadesInTenStepsLongerThanTheTick)
{
    fpCursor->Open(LVector2(600, 450));
    // 10 ms frames are too short for a step: nothing shows yet.
    Frames(10, 10);
    EXPECT_EQ(DrawnPixel(610, 310), kWhite);
    Frames(100, 20);
    // Five steps: the look cell is partly blended over the white clear.
    uint32_t half = DrawnPixel(610, 310);
    uint32_t full = Cell(0, 1);
    for (int shift : {16, 8, 0}) {
        int value = int((half >> shift) & 0xFF);
        EXPECT_GT(value, int((full >> shift) & 0xFF)) << shift;
        EXPECT_LT(value, 255) << shift;
    }
    Frames(80, 20);
    EXPECT_FALSE(fpCursor->IsOpen());
    Frames(40, 20);
    EXPECT_TRUE(fpCursor->IsOpen());
    EXPECT_EQ(DrawnPixel(610, 310), full);
    // Open while visible does nothing.
    fpCursor->Open(LVector2(100, 100));
    Frames(40, 20);
    EXPECT_EQ(fpCursor->GetLocalPosition().x, 600.0f);
    EXPECT_EQ(DrawnPixel(610, 310), full);
}

TEST_F(MultiCursorTest, PressesReportActionsOnceAndOutsideCloses)
{
    fpCursor->SetActionEnabled(1, true);
    OpenFully();
    float before = LGameClock::Get()->GetTime();
    Click(660, 390);
    EXPECT_EQ(fActions.codes, std::vector<int>({1}));
    EXPECT_FLOAT_EQ(LGameClock::Get()->GetTime() - before, 1.0f);
    // Collect is disabled: no report, and not a press outside.
    Click(640, 420);
    EXPECT_EQ(fActions.codes, std::vector<int>({1}));
    EXPECT_TRUE(fpCursor->IsOpen());
    testlog::Clear();
    Click(100, 100);
    EXPECT_EQ(fActions.codes, std::vector<int>({1, 0}));
    Frames(240, 20);
    EXPECT_EQ(DrawnPixel(610, 310), kWhite);
    EXPECT_FALSE(fpCursor->IsLocalVisible());
    // The press outside and the fade-out it starts log nothing, and the
    // cursor opens again afterwards.
    EXPECT_THAT(testlog::Lines(), ::testing::IsEmpty());
    OpenFully();
}

// What lies behind the cursor: counts the left presses that reach it.
class Behind : public LMouseListener
{
public:
    void OnButtonDown(int aButton) override { presses += aButton == 1 ? 1 : 0; }
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    int presses = 0;
};

// A choice closes the cursor: while it fades out and once it is hidden, a
// press where its buttons were is no choice and reaches what lies behind.
TEST_F(MultiCursorTest, AClosedCursorsButtonsTakeNoPress)
{
    Behind behind;
    LMouse::Get()->AddListener(&behind, 100.0f);
    fpCursor->SetActionEnabled(2, true);
    OpenFully();
    const float before = LGameClock::Get()->GetTime();
    Click(640, 420); // collect
    ASSERT_EQ(fActions.codes, std::vector<int>({2}));
    EXPECT_EQ(behind.presses, 0);
    fpCursor->Close(false);
    Frame(20);
    EXPECT_TRUE(fpCursor->IsLocalVisible());
    Click(640, 420);
    Frames(240, 20);
    EXPECT_FALSE(fpCursor->IsLocalVisible());
    Click(640, 420);
    Click(610, 310); // look
    EXPECT_EQ(fActions.codes, std::vector<int>({2}));
    EXPECT_EQ(behind.presses, 3);
    EXPECT_FLOAT_EQ(LGameClock::Get()->GetTime() - before, 1.0f);
    LMouse::Get()->RemoveListener(&behind);
}

// Dismissed, an open cursor is gone at once: its listener hears a click
// outside, no tooltip shows, and the next press reaches what lies behind; a
// cursor fading out is gone at once as well.
TEST_F(MultiCursorTest, DismissedTheCursorIsGoneAtOnceAndTakesNoPress)
{
    Behind behind;
    LMouse::Get()->AddListener(&behind, 100.0f);
    OpenFully();
    LMouse::Get()->MoveTo(LVector2(610, 310));
    Frames(500, 20);
    fpCursor->Dismiss();
    EXPECT_FALSE(fpCursor->IsLocalVisible());
    EXPECT_FALSE(fpCursor->IsOpen());
    EXPECT_EQ(fActions.codes, std::vector<int>({0}));
    Frames(1000, 20);
    EXPECT_EQ(fpCursor->GetShownToolTip(), nullptr);
    Click(610, 310);
    EXPECT_EQ(behind.presses, 1);
    EXPECT_EQ(fActions.codes, std::vector<int>({0}));

    fpCursor->SetListener(&fActions);
    OpenFully();
    fpCursor->Close(false);
    Frame(20);
    ASSERT_TRUE(fpCursor->IsLocalVisible());
    fpCursor->Dismiss();
    EXPECT_FALSE(fpCursor->IsLocalVisible());
    Click(610, 310);
    EXPECT_EQ(behind.presses, 2);
    LMouse::Get()->RemoveListener(&behind);
}

// A tooltip shows a second after the pointer comes to rest on a button,
// beside the button on its own rows: right of it, or left of it near the
// screen's right edge.
TEST_F(MultiCursorTest, TooltipShowsAfterASecondBesideItsButton)
{
    const auto beside = [this](int aAction, bool aRight) {
        LToolTip* tip = fpCursor->GetShownToolTip();
        ASSERT_NE(tip, nullptr);
        const LVector2 button = fpCursor->GetButton(aAction)->GetGlobalPosition();
        const LRectangle* box = tip->GetBackground()->GetRectangle();
        const LVector2 at = tip->GetLocalPosition();
        if (aRight)
            EXPECT_GE(at.x, button.x + 51.0f);
        else
            EXPECT_LE(at.x + box->width, button.x);
        EXPECT_GE(at.y, button.y);
        EXPECT_LE(at.y + box->height, button.y + 51.0f);
    };
    OpenFully();
    LMouse::Get()->MoveTo(LVector2(610, 310));
    Frames(980, 20);
    EXPECT_EQ(fpCursor->GetShownToolTip(), nullptr);
    Frames(60, 20);
    LToolTip* look = fpCursor->GetShownToolTip();
    beside(5, true);
    // To another button: hidden at once, the next one a second later.
    LMouse::Get()->MoveTo(LVector2(660, 390));
    Frame(20);
    EXPECT_EQ(fpCursor->GetShownToolTip(), nullptr);
    EXPECT_TRUE(look->IsFadingOut());
    Frames(1040, 20);
    ASSERT_NE(fpCursor->GetShownToolTip(), nullptr);
    EXPECT_NE(fpCursor->GetShownToolTip(), look);
    beside(1, true); // use
    fpCursor->Close(true);
    Frames(240, 20);

    fpCursor->Open(LVector2(770, 10));
    Frames(240, 20);
    LMouse::Get()->MoveTo(LVector2(780, 20));
    Frames(1100, 20);
    beside(5, false);
}

// The cursor made after the sample's fonts, so that its tooltips have
// theirs.
class MultiCursorTooltipTest : public MultiCursorTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(LFontManager::Get()->CreateFonts(LString(u"//dataroot/textures/fonts/fonts.txt"),
                                                     LString(u"//dataroot/textures/fonts/")));
        fpCursor = QZMultiCursor::Get();
        ASSERT_NE(fpCursor, nullptr);
        fpCursor->SetListener(&fActions);
        LMouse::Get()->MoveTo(LVector2(400, 590));
    }
};

// Pointing anywhere on a button down to its name, the name stays in view:
// the tooltip that shows a second later above the pointer lies clear of the
// name's letters, which stand clear of the button's bottom edge,
// for the button enabled and greyed. The look button is the one at the
// group's origin on side 0. (The sample opens no action cursor within 50
// pixels of the screen's top, where a tooltip shows below the pointer.)
TEST_F(MultiCursorTooltipTest, ATooltipLeavesItsButtonsNameInView)
{
    struct Opening {
        LVector2 at;
        // Where the look button stands, on side 0 and on side 1.
        LVector2 group;
        int side;
    };
    const Opening openings[] = {{LVector2(600, 450), LVector2(600, 300), 0},
                                {LVector2(200, 250), LVector2(227, 250), 1}};
    for (const Opening& opening : openings) {
        fpCursor->SetOrientation(opening.side);
        fpCursor->Open(opening.at);
        Frames(240, 20);
        ASSERT_TRUE(fpCursor->IsOpen());
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << opening.group.y << (enabled ? " enabled" : " greyed"));
            fpCursor->SetActionEnabled(5, enabled);
            LMouse::Get()->MoveTo(LVector2(400, 590));
            Frames(100, 20);
            // The name's letters: white on the coloured cells (under the
            // pointer too), light grey on the grey one.
            const int gx = int(opening.group.x), gy = int(opening.group.y);
            const uint32_t letter = enabled ? kWhite : 0xE0E0E0u;
            Frame(0);
            std::vector<std::pair<int, int>> name;
            for (int y = 0; y < 51; ++y)
                for (int x = 0; x < 51; ++x)
                    if (Pixel(gx + x, gy + y) == letter)
                        name.emplace_back(x, y);
            ASSERT_GT(name.size(), 20u);
            // Down to the name's last row: a pointer on the rows of plate
            // under the name puts the tooltip's lowest rows over it.
            int last = 0;
            for (const auto& [x, y] : name)
                last = std::max(last, y);
            ASSERT_LT(last, 48);
            for (int py = 0; py <= last; ++py) {
                LMouse::Get()->MoveTo(LVector2(gx + 25.0f, gy + float(py)));
                Frames(1100, 20);
                ASSERT_NE(fpCursor->GetShownToolTip(), nullptr) << py;
                Frames(300, 20);
                // The pointer itself lies over what it points at.
                LIDisplayObject* pointer = LDisplayManager::Get()->GetRoot()->GetMember(LString(u"cursorgroup"));
                if (pointer != nullptr)
                    pointer->SetVisible(false);
                Frame(0);
                if (pointer != nullptr)
                    pointer->SetVisible(true);
                int hidden = 0;
                for (const auto& [x, y] : name)
                    hidden += Pixel(gx + x, gy + y) != letter;
                EXPECT_EQ(hidden, 0) << "pointer at row " << py;
                LMouse::Get()->MoveTo(LVector2(400, 590));
                Frames(400, 20);
            }
        }
        fpCursor->Close(true);
        Frames(240, 20);
    }
}

// A tooltip reads over the darkest picture, a greyed action's translucent
// grey box included: its black letters stand on a light band of their own.
TEST_F(MultiCursorTooltipTest, EveryTooltipReadsOverADarkPicture)
{
    auto* dark = LNEW LSRectangle();
    dark->SetId(LString(u"dark_picture"));
    dark->SetRectangle(LRectangle(0.0f, 0.0f, 800.0f, 600.0f));
    dark->SetFilled(true);
    dark->SetFillColor(LColor(1.0f, 0.0f, 0.0f, 0.0f));
    dark->SetRelativeZ(-100.0f);
    ASSERT_TRUE(LDisplayManager::Get()->AddMember(dark));
    fpCursor->Open(LVector2(600, 450));
    Frames(240, 20);
    const std::function<void()> draw = [] { Frame(0); };
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "greyed");
        fpCursor->SetActionEnabled(5, enabled);
        LMouse::Get()->MoveTo(LVector2(400, 590));
        Frames(100, 20);
        LMouse::Get()->MoveTo(LVector2(625, 320));
        Frames(1400, 20);
        ASSERT_NE(fpCursor->GetShownToolTip(), nullptr);
        const std::vector<std::pair<LTextArea*, std::string>> texts = textreading::DrawnAreas();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_THAT(textreading::Faults(draw), ::testing::IsEmpty());
    }
    fpCursor->Close(true);
    Frames(240, 20);
    LDisplayManager::Get()->RemoveMember(dark);
    delete dark;
}

} // namespace VEXA_FILE_NAMESPACE
