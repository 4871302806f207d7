// A save game and the PDA's panels after it: the input is written as save 1
// and loaded as the load screen loads it (the inventory record, then the
// events, the states and the clocks). When it loads, the PDA is opened and
// each panel's button pressed (past the PDA's input guard), the phone's
// directory shown and a call to no one of the list started; the PDA is
// hidden and drawn; then the case-bound expert interviews of the sample and
// an id of another case are preloaded and the cache cleared. All of these
// read the saved "sta_selectedcase". tools/fuzz.sh takes the seeds from the
// sample's test saves.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "container/LString.h"
#include "interview/QZInterviewManager.h"
#include "menu/QZSaveGame.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhonePanel.h"

namespace {

void OpenPanels()
{
    QZPDA* pda = QZPDA::Get();
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    if (pda == nullptr || bar == nullptr)
        return;
    bar->Maximize(false);
    for (const char16_t* panel : {u"inventory", u"map", u"log", u"phone"}) {
        fuzzgame::Tick(600); // past the PDA's input guard
        pda->OnButtonEvent(LString(panel), 0);
    }
    if (auto* phone = dynamic_cast<QZPhonePanel*>(pda->GetPanel(LString(u"phone")))) {
        phone->OnButtonEvent(LString(u"directory"), 4);
        if (QZPhoneDirectoryPanel* directory = phone->GetDirectory())
            directory->StartCall(LString(u"fuzz_nobody"));
    }
    pda->Hide();
    fuzzgame::Frames(1);
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    if (!fuzz::WriteFile("data/game/game1.dat", apData, aSize))
        return;
    if (QZSaveGame::Load(1)) {
        OpenPanels();
        if (QZInterviewManager* interviews = QZInterviewManager::Get()) {
            for (const char16_t* id : {u"1CLcrimelab", u"1SUsurveillance", u"2REfuzz"})
                interviews->PreloadInterview(LString(id));
            interviews->ClearCache();
        }
    }
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, [] { fuzzgame::SetUpAndRunEmpty(Step); })
