// The PDA's layouts and the case log: the input is a bundle (see
// GameFuzzSupport.h) whose sections replace "textures/pda/pda_layout.txt",
// the panels' layouts (inventory, map, log, phone) and "logdata.txt". The
// PDA is built anew from them with case 1 selected and opened; each panel's
// button is pressed (past the PDA's input guard), the phone's directory and
// messages buttons and the first call buttons are clicked, the messages
// prompt answered; then the PDA is hidden, drawn and deleted. tools/fuzz.sh
// makes the seed from the sample's files.
#include "FuzzSupport.h"
#include "GameFuzzSupport.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "container/LString.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhoneMessagesPanel.h"
#include "pda/QZPhonePanel.h"
#include "state/LStateManager.h"
#include "stdlib/LCleaner.h"

#include <string>
#include <vector>

namespace {

constexpr int kCalls = 3;

std::string Accept(const std::string& aPath)
{
    static const char* const kFiles[] = {
        "textures/pda/pda_layout.txt",   "textures/pda/inventory_layout.txt", "textures/pda/map_layout.txt",
        "textures/pda/log_layout.txt",   "textures/pda/phone_layout.txt",     "textures/pda/logdata.txt",
    };
    for (const char* file : kFiles)
        if (aPath == file)
            return aPath;
    return std::string();
}

// The PDA made anew: it reads its layouts once, when it is built.
void DeletePDA()
{
    QZPDA* pda = QZPDA::GetExisting();
    if (pda == nullptr)
        return;
    pda->Hide();
    if (LCleaner* cleaner = LCleaner::Get())
        cleaner->RemoveInstance(pda);
    delete pda;
}

void ClickPhone(QZPhonePanel* apPhone)
{
    QZPhoneDirectoryPanel* directory = apPhone->GetDirectory();
    QZPhoneMessagesPanel* messages = apPhone->GetMessages();
    apPhone->OnButtonEvent(LString(u"directory"), 4);
    std::vector<LString> calls;
    LDisplayGroup* content = directory != nullptr ? directory->GetContent() : nullptr;
    for (int i = 0; content != nullptr && i < content->GetMemberCount() && calls.size() < kCalls; ++i)
        if (dynamic_cast<LButton*>(content->GetMemberAt(i)) != nullptr)
            calls.push_back(content->GetMemberAt(i)->GetId());
    // A click hides the list (and deletes its buttons): it is shown again
    // before the next.
    for (const LString& call : calls) {
        apPhone->OnButtonEvent(LString(u"directory"), 4);
        directory->OnButtonEvent(call, 4);
    }
    apPhone->OnButtonEvent(LString(u"messages"), 4);
    if (messages != nullptr) {
        messages->OnButtonEvent(LString(u"listen_yes"), 4);
        messages->OnButtonEvent(LString(u"listen_no"), 4);
    }
}

void Step(const std::uint8_t* apData, std::size_t aSize)
{
    fuzzgame::WriteBundle(fuzz::Text(apData, aSize), &Accept);
    LStateManager::Get()->SetState(LString(u"sta_selectedcase"), LString(u"number"), LString(u"1"), false);
    DeletePDA();
    QZPDA* pda = QZPDA::Get();
    QZPDAMinimized* bar = QZPDAMinimized::Get();
    if (pda != nullptr && bar != nullptr) {
        bar->Maximize(false);
        for (const char16_t* panel : {u"map", u"inventory", u"log", u"phone"}) {
            fuzzgame::Tick(600); // past the PDA's input guard
            pda->OnButtonEvent(LString(panel), 0);
        }
        if (auto* phone = dynamic_cast<QZPhonePanel*>(pda->GetPanel(LString(u"phone"))))
            ClickPhone(phone);
        fuzzgame::Frames(1);
    }
    DeletePDA();
    fuzzgame::Reset();
}

} // namespace

VEXA_FUZZ_TARGET_SET_UP(Step, [] { fuzzgame::SetUpAndRunEmpty(Step); })
