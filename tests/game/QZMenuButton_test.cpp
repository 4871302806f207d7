/*
 * Tests a menu button built from a property list text. The fixture parses the text, creates the
 * button with a recorder as its listener and puts it in the display tree; the tests then feed it
 * mouse moves, presses and frames. Results are read in three ways: the state number, the letters
 * of the visible pictures and the recorded events. State 4 is the button at rest, 5 has the
 * pointer over it and 1 has it held down.
 */
#include "Gdi/LButtonListener.h"
#include "Gdi/LDisplayManager.h"
#include "Gdi/LSprite.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "Render/LTextureManager.h"
#include "ShellFixture.h"
#include "TestText.h"
#include "container/LPropertyList.h"
#include "menu/QZMenuButton.h"

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Clicks : public LButtonListener
{
public:
    void OnButtonEvent(const LString& aId, int aEvent) override
    {
        // Id and event code joined by a colon, so one string comparison checks both.
        events.push_back(Narrow(aId) + ":" + std::to_string(aEvent));
    }
    std::vector<std::string> events;
};

// A button at (300, 150) whose area is the 200 x 40 rectangle there.
const char* const kEntry =
    "id=play\n"
    "position=300|150\n"
    "activearea=300|150|500|150|500|190|300|190\n"
    "states\n"
    "\tst01\n\t\ttype=n\n\t\tid=play_n\n\t\ttexture=button_new_game_n.tga\n"
    "\tst02\n\t\ttype=o\n\t\tid=play_o\n\t\ttexture=button_new_game_o.tga\n"
    "\tst03\n\t\ttype=d\n\t\tid=play_d\n\t\ttexture=button_new_game_d.tga\n"
    "\tst04\n\t\ttype=x\n\t\tid=play_x\n\t\ttexture=button_new_game_x.tga\n";

class MenuButtonTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LTextureManager::Get()->SetRoot(LString(u"//textures/menu"));
        ASSERT_TRUE(fList.Parse(LString(kEntry)));
        fpButton = new QZMenuButton();
        // The list and the listener are passed by address; both are fixture members and so outlive
        // the button, which TearDown deletes.
        ASSERT_TRUE(fpButton->Create(&fList, &fClicks));
        LDisplayManager::Get()->AddMember(fpButton);
    }
    void TearDown() override
    {
        delete fpButton;
        ShellTest::TearDown();
    }

    static void MoveTo(float aX, float aY) { LMouse::Get()->MoveTo(LVector2(aX, aY)); }
    bool Visible(char aType) const { return fpButton->GetPicture(aType)->IsLocalVisible(); }
    // Gives the types of the visible pictures in the fixed order n, o, d, x, so a result of "n"
    // also proves the other three hidden.
    std::string Shown() const
    {
        std::string shown;
        for (char type : {'n', 'o', 'd', 'x'})
            if (Visible(type))
                shown += type;
        return shown;
    }

    LPropertyList fList;
    Clicks fClicks;
    QZMenuButton* fpButton = nullptr;
};

TEST_F(MenuButtonTest, ClickInsideReportsOnce)
{
    EXPECT_EQ(Shown(), "n");
    MoveTo(400, 170);
    EXPECT_EQ(fpButton->GetState(), 5);
    LMouse::Get()->ButtonDown(1);
    EXPECT_EQ(fpButton->GetState(), 1);
    LMouse::Get()->ButtonUp(1);
    EXPECT_EQ(fpButton->GetState(), 5);
    // The 4 is the event code, not a state: the button is back in state 5 by now.
    EXPECT_THAT(fClicks.events, ElementsAre("play:4"));
}

TEST_F(MenuButtonTest, PressOutsideOrDragOutGivesNoClick)
{
    // Here the press begins outside and ends inside; further down it begins inside and ends
    // outside. A click needs both ends in the area.
    MoveTo(100, 100);
    LMouse::Get()->ButtonDown(1);
    MoveTo(400, 170);
    LMouse::Get()->ButtonUp(1);
    EXPECT_THAT(fClicks.events, IsEmpty());

    Frames(500, 30); // "o" fully faded in
    LMouse::Get()->ButtonDown(1);
    MoveTo(600, 170);
    LMouse::Get()->ButtonUp(1);
    EXPECT_THAT(fClicks.events, IsEmpty());
    EXPECT_EQ(fpButton->GetState(), 4);
    EXPECT_TRUE(fpButton->IsFading());

    // The over picture fades out in ten steps, each after more than 0.025 s.
    LSprite* over = fpButton->GetPicture('o');
    EXPECT_FLOAT_EQ(over->GetLocalBlend(), 1.0f);
    // 20 ms is less than a step's 25 ms, so the blend must not move yet.
    Frame(20);
    EXPECT_FLOAT_EQ(over->GetLocalBlend(), 1.0f);
    int steps = 0;
    // The limit of 20 ends the loop if the fade never finishes; the check for at most 11 steps
    // then fails.
    while (fpButton->IsFading() && steps < 20) {
        Frame(26);
        ++steps;
    }
    // Ten steps of 0.1 down; the sum of tenths may reach below 0 one step
    // before the eleventh would.
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11);
    EXPECT_FALSE(Visible('o'));
    EXPECT_EQ(Shown(), "n");
}

TEST_F(MenuButtonTest, AreaStaysWhereTheFileSaysAndDisablingShowsOnlyX)
{
    // The position moved the pictures, not the area.
    fpButton->SetPosition(LVector2(0, 0));
    // Inside the file's area, 300 to 500 by 150 to 190. An area that had followed the pictures to
    // (0, 0) would miss this point.
    MoveTo(310, 160);
    EXPECT_EQ(fpButton->GetState(), 5);
    Frames(60, 30);
    fpButton->SetEnabled(false);
    EXPECT_EQ(Shown(), "x");
    MoveTo(320, 160);
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    Frames(200, 30);
    EXPECT_EQ(Shown(), "x");
    EXPECT_THAT(fClicks.events, IsEmpty());
    fpButton->SetEnabled(true);
    EXPECT_EQ(Shown(), "n");
}

TEST_F(MenuButtonTest, NoInputWhileItsScreenIsDisabled)
{
    // The button moves from the root into a group, and only the group is disabled: the button must
    // heed its parent's setting.
    LDisplayManager::Get()->RemoveMember(fpButton);
    LDisplayGroup screen;
    screen.SetId(LString(u"screen"));
    screen.AddMember(fpButton, true);
    screen.SetEnabled(false);
    MoveTo(400, 170);
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->ButtonUp(1);
    EXPECT_EQ(fpButton->GetState(), 4);
    EXPECT_THAT(fClicks.events, IsEmpty());
    // The group is a local and goes at the end of the test, while the button lives until TearDown,
    // so it is taken out first.
    screen.RemoveMember(fpButton);
}

TEST_F(MenuButtonTest, MissingRequiredKeysRefuseTheButton)
{
    // The texts lack, in turn, the id, the active area and the states.
    for (const char* text : {"position=1|2\nactivearea=0|0|1|0|1|1\nstates\n\tst01\n\t\ttype=n\n",
                             "id=a\nstates\n\tst01\n\t\ttype=n\n", "id=a\nactivearea=0|0|1|0|1|1\n"}) {
        LPropertyList list;
        ASSERT_TRUE(list.Parse(LString(text)));
        QZMenuButton button;
        EXPECT_FALSE(button.Create(&list, &fClicks)) << text;
    }
}

} // namespace VEXA_FILE_NAMESPACE
