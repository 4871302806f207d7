// QZPhonePanel: the PDA's phone, the panel "phone". Opening it runs the
// message queue's trigger pass and shows the menu of "groups.g01-menu" with
// the buttons "directory" and "messages"; each shows its part in the phone
// group "phonepanel", one at a time. Closing the panel takes both parts out;
// opening it again shows the part last shown (the menu alone until one was
// chosen), so the PDA reopened after a call shows the directory again.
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
    enum Part { kMenuOnly, kDirectory, kMessages };

    // Takes the part's group out of the phone group when it is there.
    void TakeOut(LDisplayGroup* apGroup);
    // Shows that part in the phone group in place of the other.
    void ShowPart(Part aPart);

    QZPhoneDirectoryPanel* fpDirectory;
    QZPhoneMessagesPanel* fpMessages;
    LDisplayGroup* fpPhoneGroup;
    Part fPart;
};
