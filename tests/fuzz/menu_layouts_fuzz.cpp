// Cursor and menu layouts: the input is a bundle (see GameFuzzSupport.h)
// whose sections replace text files under "textures/" (the cursor lists,
// the menus' and the case selection's layouts, the credits, the thumbnail
// list, the message box's layout). The cursor manager is made, then each
// menu screen in turn is pushed, entered, run for some frames, exited and
// popped; each is deleted again for the next input.
// tools/fuzz.sh makes the seeds from the sample's files.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "QZScreen.h"
#include "QZScreenManager.h"
#include "container/LString.h"
#include "menu/QZCaseSelection.h"
#include "menu/QZCreditsScreen.h"
#include "menu/QZLoadScreen.h"
#include "menu/QZMainMenu.h"
#include "menu/QZOptionsScreen.h"
#include "menu/QZSaveScreen.h"
#include "ui/QZCursor.h"

#include <string>

namespace {

std::string Accept(const std::string& aPath)
{
    if (aPath.compare(0, 9, "textures/") != 0 || aPath.size() > 80 || aPath.find("..") != std::string::npos ||
        aPath.size() < 13 || aPath.compare(aPath.size() - 4, 4, ".txt") != 0 || aPath.find("/fonts/") != std::string::npos)
        return std::string();
    for (char c : aPath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '-' || c == '/';
        if (!plain)
            return std::string();
    }
    return aPath;
}

void Run(QZScreen* apScreen)
{
    QZScreenManager* screens = QZScreenManager::Get();
    if (apScreen == nullptr || screens == nullptr || !screens->PushScreen(apScreen))
        return;
    apScreen->Enter();
    fuzzgame::Frames(3);
    apScreen->Exit();
    screens->Clear();
    delete apScreen;
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzz::Text(apData, aSize), &Accept);
    // Each is made anew from the input's files and deleted again.
    if (QZCursor* cursor = QZCursor::Get()) {
        cursor->SetCursor(1, LString());
        fuzzgame::Frames(2);
        delete cursor;
    }
    Run(QZMainMenu::Get());
    Run(QZCaseSelection::Get());
    Run(QZLoadScreen::Get());
    Run(QZSaveScreen::Get());
    Run(QZOptionsScreen::Get());
    Run(QZCreditsScreen::Get());
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, fuzzgame::SetUp)
