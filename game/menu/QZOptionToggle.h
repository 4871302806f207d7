// QZOptionToggle: a pair of buttons for one option flag, exactly one of them
// hilighted: the first ("on") in state 0, the second in state 1. A click on
// "on" gives state 0, a click on the other button state 1. The buttons live
// in a group of the screen's layout, which owns them.
#pragma once

#include "Gdi/LButtonListener.h"
#include "object/LBase.h"

class LButton;
class LDisplayGroup;
class LPropertyList;

class QZOptionToggle : public LBase, public LButtonListener
{
public:
    QZOptionToggle();

    // The entry's "id" names a new group holding the buttons built from the
    // entry's second and third entries; the group goes into apParent.
    bool Create(const LPropertyList* apEntry, LDisplayGroup* apParent);
    // 0 or 1 hilights the matching button; another value is only stored.
    void SetState(int aState);
    int GetState() const { return fState; }
    LButton* GetFirst() const { return fpFirst; }
    LButton* GetSecond() const { return fpSecond; }

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;

    LString ToString() const override;

private:
    int fState;
    LButton* fpFirst;
    LButton* fpSecond;
};
