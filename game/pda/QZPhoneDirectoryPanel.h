// QZPhoneDirectoryPanel: the phone's list of the people the detective can
// call in the selected case ("groups.g07-directory_content.case<N>" of the
// phone layout). Every entry takes a row of 20 pixels from y 18, listed or
// not: an entry whose "enabled" script holds shows its name (x 10) and
// number (x 140) in "LucindaSans10" and its call button (x 220). The list
// is the PDA's scroll content (255 high) while the directory shows, with
// the overlay "groups.g02-directory.overlay" over the PDA. Calls are not
// placed yet: a call button only takes its click.
#pragma once

#include "Gdi/LButtonListener.h"
#include "object/LBase.h"

class LDisplayGroup;
class LPropertyList;
class LSprite;

class QZPhoneDirectoryPanel : public LBase, public LButtonListener
{
public:
    QZPhoneDirectoryPanel();
    // Takes the overlay out of the PDA and deletes it and the list.
    ~QZPhoneDirectoryPanel() override;
    QZPhoneDirectoryPanel(const QZPhoneDirectoryPanel&) = delete;
    QZPhoneDirectoryPanel& operator=(const QZPhoneDirectoryPanel&) = delete;

    // "[QZPhoneDirectoryPanel <address>]"
    LString ToString() const override;
    // Keeps the layout, makes the directory group and the overlay; true.
    bool Create(LPropertyList* apLayout);
    // Builds the list anew and shows it.
    void ShowDirectory();
    // Takes the list and the overlay down.
    void Hide();

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    LDisplayGroup* GetGroup() const { return fpGroup; }
    LDisplayGroup* GetContent() const { return fpContent; }
    LSprite* GetOverlay() const { return fpOverlay; }

private:
    void DeleteContent();

    LPropertyList* fpLayout;
    LDisplayGroup* fpGroup;
    LDisplayGroup* fpContent;
    LSprite* fpOverlay;
};
