// A save game and what the game then does with its states: the input is
// written as save 1 and loaded as the load screen loads it; the load screen
// then takes the game to the saved scene, viewpoint and player position (a
// scene that cannot load gives the main menu); the case selection shows the
// saved case, and a cut scene that returns to the saved scene ends with the
// saved case selected.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "QZScreenManager.h"
#include "container/LString.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZSaveGame.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "ui/QZCutScenePlayer.h"

namespace {

LString Text(const char16_t* apId)
{
    LIState* state = LStateManager::Get()->GetState(LString(apId));
    if (state == nullptr || state->GetType() != LIState::TYPE_STRING || state->GetValue() == nullptr)
        return LString();
    return *static_cast<const LString*>(state->GetValue());
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    static bool sSetUp = false;
    if (!sSetUp) {
        fuzzgame::SetUp();
        sSetUp = true;
    }
    if (!fuzz::WriteFile("data/game/game1.dat", apData, aSize))
        return;
    QZScreenManager* screens = QZScreenManager::Get();
    QZMainMenu* menu = QZMainMenu::Get();
    QZLoadScreen* load = QZLoadScreen::Get();
    if (QZSaveGame::Load(1) && screens != nullptr && menu != nullptr && load != nullptr) {
        // The load screen over the main menu, at the end of its fade to black.
        screens->PushScreen(menu);
        screens->PushScreen(load);
        load->OnFade(2);
        fuzzgame::Frames(5);
        const LString scene = Text(u"sta_currentscene");
        const LString viewpoint = Text(u"sta_currentviewpoint");

        screens->Clear();
        if (QZCaseSelection* selection = QZCaseSelection::Get()) {
            screens->PushScreen(selection);
            selection->Enter();
            fuzzgame::Frames(5);
            selection->Exit();
            screens->Clear();
        }

        if (QZCutScenePlayer* cutScenes = QZCutScenePlayer::Get()) {
            cutScenes->SetTarget(scene, viewpoint);
            cutScenes->PlayMovie(LString(u"016_all.bik"));
            for (int frame = 0; frame < 60 && cutScenes->GetPlaying().GetLength() > 0; frame += 10)
                fuzzgame::Frames(10);
            fuzzgame::Frames(5);
        }
    }
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET(Step)
