/*
 * Takes the player's way from the intro to the main menu and back into a game, using simulated
 * keys, mouse clicks and frames. Each test pushes a screen on the screen manager, lets a counted
 * number of milliseconds pass, and checks which screen is on top and how many are stacked. Timing
 * matters throughout: input is sent between frames, and whether it has an effect depends on how
 * far the intro or the screen switch has come.
 */
#include "Gdi/LCursor.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LSprite.h"
#include "Input/LKeyboard.h"
#include "Input/LMouse.h"
#include "Input/LMouseListener.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "Sound/LISoundPlayer.h"
#include "menu/QZIntro.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIFileSystem.h"

#include <filesystem>

namespace VEXA_FILE_NAMESPACE {

using ::testing::ElementsAre;

// Stands in for any other mouse user: its count stays at zero while a screen holds the mouse
// locked.
class ClickCounter : public LMouseListener
{
public:
    void OnButtonDown(int) override { ++downs; }
    void OnMouseMove(const LVector2&) override {}
    void OnButtonUp(int) override {}
    int downs = 0;
};

class IntroMenuTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        fpScreens = QZScreenManager::Get();
        ASSERT_NE(fpScreens, nullptr);
    }

    // Gives null when the menu has no layout at the moment, and also when the named member is
    // absent or is not a menu button.
    QZMenuButton* Button(const char16_t* apId)
    {
        LDisplayGroup* layout = QZMainMenu::Get()->GetLayout();
        return layout != nullptr ? dynamic_cast<QZMenuButton*>(
                                       layout->GetMember(LString(u"mainmenu_buttons.") + apId))
                                 : nullptr;
    }
    // The assertion leaves only this helper, so after a missing button the calling test still runs
    // on.
    void Click(const char16_t* apId)
    {
        QZMenuButton* button = Button(apId);
        ASSERT_NE(button, nullptr);
        // Every button of the sample layout is 200 x 40 at its position.
        const LVector2 at = button->GetPosition();
        // Aims at the middle of the button, half of 200 by 40. The pointer stays there after the
        // click, which later shows in the button's state.
        LMouse::Get()->MoveTo(LVector2(at.x + 100, at.y + 20));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }
    void Space()
    {
        LKeyboard::Get()->KeyDown(LKeyboard::kSpace);
        LKeyboard::Get()->KeyUp(LKeyboard::kSpace);
    }

    QZScreenManager* fpScreens = nullptr;
    // A member rather than a local, so it outlives the screens in the test bodies that write to
    // it.
    std::vector<std::string> fNotes;
};

TEST_F(IntroMenuTest, SpaceEndsTheIntroOnlyAfterHalfASecond)
{
    QZIntro* intro = QZIntro::Get();
    ASSERT_TRUE(fpScreens->PushFade(intro));
    ASSERT_NE(intro->GetMovie(), nullptr);
    Frames(400, 50);
    // 400 ms in, still under the half second, so this press must be ignored.
    Space();
    LKeyboard::Get()->KeyUp(28); // another key never skips
    Frame(50);
    EXPECT_EQ(fpScreens->GetTopScreen(), intro);
    ASSERT_NE(intro->GetMovie(), nullptr);

    Frames(200, 50); // 0.65 s
    Space();
    // The key alone does not switch screens; the change comes with the next frame.
    EXPECT_EQ(fpScreens->GetTopScreen(), intro);
    Frame(10);
    EXPECT_EQ(intro->GetMovie(), nullptr);
    EXPECT_EQ(fpScreens->GetTopScreen(), QZMainMenu::Get());
    // The menu has replaced the intro rather than being laid over it.
    EXPECT_EQ(fpScreens->GetCount(), 1);
}

TEST_F(IntroMenuTest, TheMouseIsLockedToTheIntroButThePointerFollows)
{
    ClickCounter other;
    LMouse::Get()->AddListener(&other, -2000.0f);
    ASSERT_TRUE(fpScreens->PushFade(QZIntro::Get()));
    LMouse::Get()->ButtonDown(1);
    LMouse::Get()->MoveTo(LVector2(250, 100));
    // The press stopped at the intro's lock, yet the move still carried the cursor to 250.
    EXPECT_EQ(other.downs, 0);
    EXPECT_EQ(LCursor::Get()->GetCursorGroup()->GetPosition().x, 250.0f);
    EXPECT_THAT(LogLines(), ::testing::Not(::testing::Contains(::testing::HasSubstr("SetState failure"))));
    LMouse::Get()->RemoveListener(&other);
}

TEST_F(IntroMenuTest, WithoutTheLogoTheMenuIsTheOnlyScreen)
{
    // An empty folder is mounted as the data root before the push, so the intro finds no logo and
    // the menu is on top without a single frame passing.
    std::filesystem::create_directories("empty");
    LString cwd;
    LIFileSystem::Get()->GetWorkingDirectory(cwd);
    LIFileSystem::Get()->Mount(LString(u"//dataroot"), cwd + u"/empty");

    ASSERT_TRUE(fpScreens->PushFade(QZIntro::Get()));
    EXPECT_EQ(fpScreens->GetTopScreen(), QZMainMenu::Get());
    EXPECT_EQ(fpScreens->GetCount(), 1);
    // No lock stays: other listeners hear the mouse.
    ClickCounter other;
    LMouse::Get()->AddListener(&other, -2000.0f);
    LMouse::Get()->ButtonDown(1);
    EXPECT_EQ(other.downs, 1);
    // The counter is a local, so the mouse must let go of it before the test ends.
    LMouse::Get()->RemoveListener(&other);

    // Alone on the stack, resume and save are disabled and show "x".
    for (const char16_t* id : {u"resume_game", u"save_game"}) {
        QZMenuButton* button = Button(id);
        ASSERT_NE(button, nullptr);
        // State 0 is a disabled button, 4 an enabled one, and 5 an enabled one with the pointer
        // over it.
        EXPECT_EQ(button->GetState(), 0);
        EXPECT_TRUE(button->GetPicture('x')->IsLocalVisible());
        EXPECT_FALSE(button->GetPicture('n')->IsLocalVisible());
    }
    EXPECT_EQ(Button(u"new_game")->GetState(), 4);
    Frames(400, 50);
    Click(u"resume_game");
    // Gives a wrongly accepted click time to switch screens before the top one is checked.
    Frames(400, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), QZMainMenu::Get());
    ASSERT_NE(QZMainMenu::Get()->GetMusic(), nullptr);
}

TEST_F(IntroMenuTest, ResumeOverAGameReturnsToIt)
{
    NotedScreen game("game", &fNotes);
    QZMainMenu* menu = QZMainMenu::Get(); // listening from now on
    ASSERT_TRUE(fpScreens->PushFade(&game));
    Frames(400, 50);
    // The selected case is what enables resume and save later on, in contrast to the menu standing
    // alone.
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    // Setting this state is what pushes the menu, which is on top at once although the switch goes
    // on for more than 400 ms.
    LStateManager::Get()->SetState(LString(u"sta_mainmenu_active"), LString(u"boolean"), LString(u"true"), true);
    EXPECT_EQ(fpScreens->GetTopScreen(), menu);

    // A click while the screens switch is ignored.
    Frames(400, 50);
    ASSERT_NE(Button(u"resume_game"), nullptr);
    EXPECT_TRUE(fpScreens->IsBusy());
    Click(u"resume_game");
    EXPECT_EQ(fpScreens->GetTopScreen(), menu);
    Frames(400, 50);
    ASSERT_FALSE(fpScreens->IsBusy());

    // Setting the state again while the menu is shown pushes nothing.
    LStateManager::Get()->SetState(LString(u"sta_mainmenu_active"), LString(u"true"), true);
    EXPECT_EQ(fpScreens->GetCount(), 2);

    // With a case being played both are enabled (resume is under the pointer).
    EXPECT_EQ(Button(u"resume_game")->GetState(), 5);
    EXPECT_EQ(Button(u"save_game")->GetState(), 4);
    // Drops the note of the game's first entry, so the one left at the end is its return.
    fNotes.clear();
    Click(u"resume_game");
    // The music ends with the click itself, before any frame; the layout is checked only after the
    // switch has run.
    EXPECT_EQ(menu->GetMusic(), nullptr);
    Frames(800, 50);
    EXPECT_EQ(fpScreens->GetTopScreen(), &game);
    EXPECT_THAT(fNotes, ElementsAre("game.Enter"));
    EXPECT_EQ(menu->GetLayout(), nullptr);
    // The test never sets a skill, so "medium" is what the game itself has put there.
    LIState* skill = LStateManager::Get()->GetState(LString(u"sta_currentskillsetting"));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(*static_cast<LString*>(skill->GetValue()), LString(u"medium"));
}

} // namespace VEXA_FILE_NAMESPACE
