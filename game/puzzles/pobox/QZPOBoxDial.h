// QZPOBoxDial: one dial of the post-office box. Its group (a member of the
// puzzle's root group, which owns it) holds the dial's picture, turned by
// -36 degrees per digit, and the button that takes its clicks.
#pragma once

#include "Gdi/LButtonListener.h"
#include "object/LBase.h"

class LDisplayGroup;
class LPropertyList;
class LSprite;
class QZPOBoxPuzzle;

class QZPOBoxDial : public LBase, public LButtonListener
{
public:
    QZPOBoxDial();
    ~QZPOBoxDial() override = default;

    // Builds the group from the dial's entry: id, position, picture, button.
    bool Create(const LPropertyList* apEntry, QZPOBoxPuzzle* apPuzzle);
    // Shows the digit (above 9: 0) and tests the combination.
    void SetValue(int aValue);
    // A click turns the dial one digit on, 9 to 0.
    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    LString ToString() const override;

    LDisplayGroup* GetGroup() const { return fpGroup; }
    LSprite* GetPicture() const { return fpPicture; }
    int GetValue() const { return fValue; }

private:
    void Show(int aValue);

    LDisplayGroup* fpGroup;
    LSprite* fpPicture;
    QZPOBoxPuzzle* fpPuzzle;
    int fValue;
};
