/*
 * Drives the main menu with simulated mouse clicks and stepped frames, and checks the game once
 * the new-game fade has reached black. A click only starts the fade; the reset and the switch to
 * the cut scene player happen while later frames run, so the tests click, advance time and then
 * look. One test lets another user take the fader midway. The other first fills the game with old
 * states, events, times, an item and a message, then follows the opening movie until a recorded
 * call shows that the precinct was loaded.
 */
#include "Doubles.h"
#include "pda/QZInventoryPanel.h"
#include "pda/QZPDA.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LTextArea.h"
#include "Input/LMouse.h"
#include "LVector2.h"
#include "QZScreenManager.h"
#include "ShellFixture.h"
#include "TestText.h"
#include "event/LEventManager.h"
#include "menu/QZMainMenu.h"
#include "menu/QZMenuButton.h"
#include "pda/QZPhone.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "time/LGameClock.h"
#include "ui/QZCutScenePlayer.h"
#include "ui/QZScreenFader.h"
#include "ui/QZSubtitle.h"

#include <algorithm>

namespace VEXA_FILE_NAMESPACE {

class NewGameTest : public ShellTest
{
protected:
    // Finds the button through the main menu's live layout, so the menu has to be on screen first.
    // The press lands 100 right and 20 down from the button's own position, so the test follows
    // the layout if the button moves.
    void Click(const char16_t* apId)
    {
        LDisplayGroup* layout = QZMainMenu::Get()->GetLayout();
        ASSERT_NE(layout, nullptr);
        auto* button = dynamic_cast<QZMenuButton*>(layout->GetMember(LString(u"mainmenu_buttons.") + apId));
        ASSERT_NE(button, nullptr);
        const LVector2 at = button->GetPosition();
        LMouse::Get()->MoveTo(LVector2(at.x + 100, at.y + 20));
        LMouse::Get()->ButtonDown(1);
        LMouse::Get()->ButtonUp(1);
    }

    static std::string BarText(const char16_t* apId)
    {
        auto* area = dynamic_cast<LTextArea*>(QZSubtitle::Get()->GetMember(LString(u"textGroup.") + apId));
        return area != nullptr ? Narrow(area->GetText()) : std::string("<none>");
    }
};

// The new game's fade that another user of the fader takes still reaches
// its black: the menu leaves and the opening cut scene plays.
TEST_F(NewGameTest, ANewGameWhoseFadeIsTakenStillStarts)
{
    QZScreenManager* screens = QZScreenManager::Get();
    for (bool takerOut : {true, false}) {
        SCOPED_TRACE(takerOut ? "taken by a fade-out" : "taken by a fade-in");
        // The second pass starts with what the first left on the singletons, so the stack is
        // emptied before the menu is pushed again.
        screens->Clear();
        ASSERT_TRUE(screens->PushFade(QZMainMenu::Get()));
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 2000, 50));
        Click(u"new_game");
        // Lets the fade get under way but not finish, so that the taker interrupts it while the
        // menu is still leaving.
        Frame(100);
        FaderTaker taker;
        taker.Start(takerOut);
        QZCutScenePlayer* player = QZCutScenePlayer::Get();
        // Both conditions are needed: the taker's own fade must be over as well before the fader
        // can be expected to be clear.
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle() && !taker.busy; }, 3000, 50));
        EXPECT_EQ(screens->GetTopScreen(), player);
        EXPECT_EQ(screens->FindScreen(QZMainMenu::Get()), -1);
        EXPECT_EQ(QZMainMenu::Get()->GetLayout(), nullptr);
        EXPECT_EQ(Narrow(player->GetPlaying()), "000_all.bik");
        EXPECT_TRUE(QZScreenFader::Get()->IsClear());
        // Its end loads the precinct (a double here), over an emptied stack.
        player->Finish();
        ASSERT_TRUE(FramesUntil([&] { return screens->IsIdle(); }, 3000, 50));
    }
}

TEST_F(NewGameTest, NewGameResetsTheGameAndPlaysTheOpeningCutScene)
{
    QZScreenManager* screens = QZScreenManager::Get();
    LStateManager* states = LStateManager::Get();
    ASSERT_TRUE(screens->PushFade(QZMainMenu::Get()));
    Frames(400, 50);
    states->SetState(LString(u"sta_old"), LString(u"boolean"), LString(u"true"), false);
    states->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    // The knife is added while case 1 is selected, and case 3 is selected afterwards. The later
    // check of inventory 1 therefore shows that the reset reaches more than the currently selected
    // case.
    ASSERT_TRUE(QZPDA::Get()->GetInventoryPanel()->AddItem(LString(u"knife")));
    states->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"3"), false);
    LEventManager::Get()->AddEvent(LString(u"evt_old"), 0, false);
    LGameClock* clock = LGameClock::Get();
    clock->SetCurrentClock(3);
    // Clock 3 is current but clock 2 gets the time, so the reset has to restore both the times and
    // the current clock, which goes back to 1.
    clock->AdvanceTime(2, 5.0f, false);
    QZPhone* phone = QZPhone::Get();
    LEventManager::Get()->AddEvent(LString(u"evt_knife_cl_r"), 0, true);
    // Confirms that the event really produced a message; without it the later count of 0 would
    // prove nothing.
    ASSERT_EQ(phone->GetMessageCount(), 1);
    // Drops the calls recorded during the set-up, so the search for the scene load sees just what
    // follows the click.
    doubles::Calls().clear();

    Click(u"new_game");
    EXPECT_EQ(screens->GetTopScreen(), QZMainMenu::Get()); // the rest happens at black
    Frames(400, 50);

    EXPECT_EQ(states->GetState(LString(u"sta_old")), nullptr);
    LIState* selected = states->GetState(LString(u"sta_selectedcase"));
    ASSERT_NE(selected, nullptr);
    // The value comes back as an untyped pointer, so the type is asserted before the cast to
    // float.
    ASSERT_EQ(selected->GetType(), LIState::TYPE_NUMBER);
    EXPECT_EQ(*static_cast<const float*>(selected->GetValue()), 0.0f);
    LIState* skill = states->GetState(LString(u"sta_currentskillsetting"));
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->GetType(), LIState::TYPE_STRING);
    EXPECT_EQ(Narrow(*static_cast<const LString*>(skill->GetValue())), "medium");
    EXPECT_EQ(LEventManager::Get()->GetCount(), 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(clock->GetTime(i), 0.0f) << i;
    EXPECT_EQ(clock->GetCurrentClock(), 1);
    // A reference and not a copy: the search further down must see calls that are recorded after
    // this point.
    const auto& calls = doubles::Calls();
    EXPECT_TRUE(doubles::Inventory(1).empty());
    EXPECT_EQ(phone->GetMessageCount(), 0);

    QZCutScenePlayer* player = QZCutScenePlayer::Get();
    EXPECT_EQ(screens->GetTopScreen(), player);
    EXPECT_EQ(screens->GetCount(), 1);
    EXPECT_EQ(Narrow(player->GetPlaying()), "000_all.bik");
    EXPECT_EQ(Narrow(player->GetTargetScene()), "precinct");
    EXPECT_EQ(QZMainMenu::Get()->GetMusic(), nullptr);

    // The opening is the sample's own, not the cut-scene tests' fixture (a
    // grey picture under "First line" and "Added line"): 4 s in, the
    // riverbank at dawn, a warm sky over the brick river wall, under the
    // opening's first two lines.
    for (int i = 0; i < 100 && player->GetMovie() == nullptr; ++i)
        Frame(10);
    ASSERT_NE(player->GetMovie(), nullptr);
    // Counted from the frame in which the movie appeared, since the loop above may use up to 100
    // frames of 10 ms waiting for it.
    Frames(4000, 50);
    EXPECT_THAT(BarText(u"subtitle"), ::testing::StartsWith("Dawn at the river."));
    EXPECT_THAT(BarText(u"subtitle_appended"), ::testing::StartsWith("Edwin Venn found him"));
    EXPECT_EQ(DrawnPixel(30, 325), 0x8C3E2Eu); // a brick of the wall
    const uint32_t sky = DrawnPixel(400, 120);
    // Tests only that the sky is warm, with red more than 40 above blue, where the brick above
    // must match exactly.
    EXPECT_GT(Red(sky), Blue(sky) + 40) << std::hex << sky;

    // The opening movie ends with the precinct loaded behind the black.
    const auto loaded = [&calls]() {
        return std::find(calls.begin(), calls.end(), "QZSceneManager::LoadScene(precinct,0,0)") != calls.end();
    };
    // Stops at the first frame with the load recorded and gives up after 400 frames of 50 ms,
    // which is 20 seconds of stepped time.
    for (int i = 0; i < 400 && !loaded(); ++i)
        Frame(50);
    EXPECT_TRUE(loaded());
    EXPECT_EQ(screens->GetCount(), 0);
}

} // namespace VEXA_FILE_NAMESPACE
