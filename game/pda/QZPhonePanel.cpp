/*
 * Puts the phone's menu into the PDA and swaps the directory and the messages in and out beneath
 * it. Setup builds the menu and both parts but leaves the parts' groups unattached; ShowPart and
 * the menu buttons attach the chosen one and take the other out and hide it. fPart remembers the
 * last choice across Close, so Open brings that part back, or the menu alone before a first
 * choice.
 */
#include "pda/QZPhonePanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "memory/LMemoryManager.h"
#include "pda/QZPhone.h"
#include "pda/QZPhoneDirectoryPanel.h"
#include "pda/QZPhoneMessagesPanel.h"
#include "stdlib/LLog.h"

QZPhonePanel::QZPhonePanel()
    : QZIPDAPanel(LString(u"phone")), fpDirectory(nullptr), fpMessages(nullptr), fpPhoneGroup(nullptr),
      fPart(kMenuOnly)
{
}

QZPhonePanel::~QZPhonePanel()
{
    // The parts' groups may sit in the phone group: they leave it before it goes.
    if (fpDirectory != nullptr)
        TakeOut(fpDirectory->GetGroup());
    if (fpMessages != nullptr)
        TakeOut(fpMessages->GetPromptGroup());
    delete fpDirectory;
    delete fpMessages;
    delete fpPhoneGroup;
}

LString QZPhonePanel::ToString() const
{
    return FormatDump("QZPhonePanel", this);
}

bool QZPhonePanel::Setup(LPropertyList* apLayout)
{
    fpPhoneGroup = LNEW LDisplayGroup();
    // The parts stay null on this path, so ShowPart and OnButtonEvent check for them before doing
    // anything.
    if (fpPhoneGroup == nullptr)
        return true;
    fpPhoneGroup->SetId(LString(u"phonepanel"));
    LPropertyList* menuList = apLayout != nullptr ? apLayout->GetList(LString(u"groups.g01-menu")) : nullptr;
    LDisplayGroup* menu = menuList != nullptr ? LLayoutBuilder::BuildGroup(menuList, true) : nullptr;
    if (menu != nullptr && !fpPhoneGroup->AddMember(menu, true)) {
        delete menu;
        menu = nullptr;
    }
    fpPhoneGroup->SetActive(false);
    for (const char16_t* id : {u"directory", u"messages"}) {
        // A missing button leaves its part out of reach.
        LButton* button = menu != nullptr ? dynamic_cast<LButton*>(menu->GetMember(LString(id))) : nullptr;
        if (button == nullptr)
            LASSERT_FAILURE(u"");
        else
            button->SetListener(this);
    }
    fpDirectory = LNEW QZPhoneDirectoryPanel();
    if (fpDirectory != nullptr)
        fpDirectory->Create(apLayout);
    fpMessages = LNEW QZPhoneMessagesPanel();
    if (fpMessages != nullptr)
        fpMessages->Create(apLayout);
    if (fpGroup == nullptr || !fpGroup->AddMember(fpPhoneGroup, true))
        LASSERT_FAILURE(u"");
    return true;
}

bool QZPhonePanel::Open()
{
    // Comes before ShowPart, so the messages part reads its count after the triggers have been
    // checked.
    if (QZPhone* phone = QZPhone::Get())
        phone->CheckTriggers();
    const bool opened = QZIPDAPanel::Open();
    if (fpPhoneGroup != nullptr)
        fpPhoneGroup->SetActive(true);
    ShowPart(fPart);
    return opened;
}

bool QZPhonePanel::Close()
{
    // Both parts are taken out and hidden whichever one was showing. fPart is left as it is for
    // the next Open.
    if (fpDirectory != nullptr) {
        TakeOut(fpDirectory->GetGroup());
        fpDirectory->Hide();
    }
    if (fpMessages != nullptr) {
        TakeOut(fpMessages->GetPromptGroup());
        fpMessages->Hide();
    }
    const bool closed = QZIPDAPanel::Close();
    if (fpPhoneGroup != nullptr)
        fpPhoneGroup->SetActive(false);
    return closed;
}

void QZPhonePanel::TakeOut(LDisplayGroup* apGroup)
{
    // Only a direct member of the phone group is removed, so calling this for a part that is not
    // attached does nothing.
    if (apGroup != nullptr && fpPhoneGroup != nullptr && apGroup->GetGroup() == fpPhoneGroup)
        fpPhoneGroup->RemoveMember(apGroup);
}

void QZPhonePanel::ShowPart(Part aPart)
{
    if (fpDirectory == nullptr || fpMessages == nullptr || fpPhoneGroup == nullptr)
        return;
    if (aPart == kDirectory) {
        TakeOut(fpMessages->GetPromptGroup());
        fpMessages->Hide();
        // Attached only while it has no parent, so showing the same part twice does not add its
        // group twice.
        if (fpDirectory->GetGroup() != nullptr && fpDirectory->GetGroup()->GetGroup() == nullptr)
            fpPhoneGroup->AddMember(fpDirectory->GetGroup(), true);
        // A call under way shows its progress; its end lists the entries.
        if (!fpDirectory->IsCalling())
            fpDirectory->ShowDirectory();
    } else if (aPart == kMessages) {
        TakeOut(fpDirectory->GetGroup());
        fpDirectory->Hide();
        if (fpMessages->GetPromptGroup() != nullptr && fpMessages->GetPromptGroup()->GetGroup() == nullptr)
            fpPhoneGroup->AddMember(fpMessages->GetPromptGroup(), true);
        // When messages are already showing, a second click comes here without a Hide, so playback
        // goes on and only the prompt is refreshed.
        fpMessages->Show();
    }
}

void QZPhonePanel::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != XBTNEVENT_CLICKED || fpDirectory == nullptr || fpMessages == nullptr || fpPhoneGroup == nullptr)
        return;
    if (aButtonId == LString(u"directory")) {
        // A second click builds the list anew.
        fPart = kDirectory;
        // These steps repeat ShowPart except for its IsCalling check: a click lists the entries
        // even during a call, while reopening the phone leaves the call's progress in place.
        TakeOut(fpMessages->GetPromptGroup());
        fpMessages->Hide();
        if (fpDirectory->GetGroup() != nullptr && fpDirectory->GetGroup()->GetGroup() == nullptr)
            fpPhoneGroup->AddMember(fpDirectory->GetGroup(), true);
        fpDirectory->ShowDirectory();
    } else if (aButtonId == LString(u"messages")) {
        fPart = kMessages;
        ShowPart(kMessages);
    } else {
        // Other ids leave before the mouse click is consumed.
        return;
    }
    if (LMouse* mouse = LMouse::Get())
        mouse->Consume();
}
