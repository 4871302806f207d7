// QZPhonePanel: the PDA's phone, the panel "phone". Opening it runs the
// message queue's trigger pass and shows the menu of "groups.g01-menu" with
// the buttons "directory" and "messages"; each shows its part in the phone
// group "phonepanel", one at a time. Closing the panel takes both parts out.
#pragma once

#include "Gdi/LButtonListener.h"
#include "pda/QZIPDAPanel.h"

class QZPhoneDirectoryPanel;
class QZPhoneMessagesPanel;

class QZPhonePanel : public QZIPDAPanel, public LButtonListener
{
public:
    QZPhonePanel();
    ~QZPhonePanel() override;

    // "[QZPhonePanel <address>]"
    LString ToString() const override;
    // Builds the menu and both parts from the phone layout (kept by the
    // PDA); true.
    bool Setup(LPropertyList* apLayout) override;
    bool Open() override;
    bool Close() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    LDisplayGroup* GetPhoneGroup() const { return fpPhoneGroup; }
    QZPhoneDirectoryPanel* GetDirectory() const { return fpDirectory; }
    QZPhoneMessagesPanel* GetMessages() const { return fpMessages; }

private:
    // Takes the part's group out of the phone group when it is there.
    void TakeOut(LDisplayGroup* apGroup);

    QZPhoneDirectoryPanel* fpDirectory;
    QZPhoneMessagesPanel* fpMessages;
    LDisplayGroup* fpPhoneGroup;
};
