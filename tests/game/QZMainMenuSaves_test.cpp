/*
 * Drives the main menu through the screen stack: two of its entries are clicked in turn, each must
 * put its own screen above the menu, and cancelling must bring the menu back for the next pass.
 */
#include "Input/LMouse.h"
#include "QZScreenManager.h"
#include "SaveLoadFixture.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveScreen.h"

namespace VEXA_FILE_NAMESPACE {

using MainMenuSavesTest = SaveLoadTest;

// The menu's buttons stand one under the other from y 150 in steps of 50.
TEST_F(MainMenuSavesTest, load_and_save_game_push_their_screens_and_the_music_plays_on)
{
    SetNumber("sta_selectedcase", 1);
    QZScreenManager* screens = QZScreenManager::Get();
    screens->PushScreen(QZMainMenu::Get());
    QZMainMenu::Get()->Enter();
    Frames(500, 50);

    struct Case
    {
        float y;
        QZScreen* screen;
    };
    // 270 is 20 below the third button's top at 150 + 2 * 50 = 250, and 320 sits likewise in the
    // fourth.
    for (const Case& c : {Case{270, QZLoadScreen::Get()}, Case{320, QZSaveScreen::Get()}}) {
        Click(400, c.y);
        Frames(1000, 50);
        EXPECT_EQ(screens->GetTopScreen(), c.screen);
        EXPECT_EQ(screens->GetCount(), 2);
        EXPECT_NE(QZMainMenu::Get()->GetMusic(), nullptr);
        Click(400, 480);  // "cancel" on both screens
        Click(140, 560);
        Frames(1000, 50);
        ASSERT_EQ(screens->GetTopScreen(), QZMainMenu::Get());
    }
}

} // namespace VEXA_FILE_NAMESPACE
