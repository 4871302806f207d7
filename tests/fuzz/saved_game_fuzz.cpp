// A save game and what the game then does with its states: the input is
// written as save 1 and loaded as the load screen loads it; the load screen
// then takes the game to the saved scene, viewpoint and player position (a
// scene that cannot load gives the main menu), and the case selection shows
// the saved case.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "QZScreenManager.h"
#include "container/LString.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveGame.h"

namespace {

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    if (!fuzz::WriteFile("data/game/game1.dat", apData, aSize))
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    QZLoadScreen* load = QZLoadScreen::Get();
    if (QZSaveGame::Load(1) && screens != nullptr && menu != nullptr && load != nullptr) {
        // The load screen over the main menu, at the black of its load.
        screens->PushScreen(menu);
        screens->PushScreen(load);
        load->AtBlack(0);
        fuzzgame::Frames(2);

        screens->Clear();
        if (QZCaseSelection* selection = QZCaseSelection::Get()) {
            screens->PushScreen(selection);
            selection->Enter();
            fuzzgame::Frames(2);
            selection->Exit();
            screens->Clear();
        }
    }
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
