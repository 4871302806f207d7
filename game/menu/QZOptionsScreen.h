// QZOptionsScreen: edits the player's options: skill with three radio
// buttons, the six option flags with one toggle each and the master volume
// with a slider (x 340 silent .. 655 full) that the title music follows at
// once. "save" stores everything and returns to the menu; "back" returns
// without storing. Layout pieces that are missing are left out, and "save"
// then keeps the stored value of what they would have set.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "object/LBase.h"

class LDisplayGroup;
class LSprite;
class QZMenuButton;
class QZOptionToggle;

class QZOptionsScreen : public LBase, public QZScreen, public LButtonListener, public LMouseListener
{
public:
    static constexpr int kToggleCount = 6;
    static constexpr float kSliderLeft = 340.0f;
    static constexpr float kSliderRight = 655.0f;

    // Made on first use and handed to QZCleaner.
    static QZOptionsScreen* Get();

    // Leaves the mouse; deletes the toggles and the layout.
    ~QZOptionsScreen() override;

    void Deactivate() override {}
    void Enter() override;
    void Exit() override;

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;

    LDisplayGroup* GetLayout() const { return fpLayout; }
    LSprite* GetSlider() const { return fpSlider; }
    QZOptionToggle* GetToggle(int aIndex) const;
    QZMenuButton* GetSkillButton(int aSkill) const;

    LString ToString() const override;

private:
    QZOptionsScreen();
    void Build();
    void ChooseSkill(int aSkill);
    void DeleteToggles();
    void ListenToMouse(bool aListen);

    LDisplayGroup* fpLayout;
    QZMenuButton* fpSkillButtons[3];
    int fSkill;
    QZOptionToggle* fpToggles[kToggleCount];
    LSprite* fpSlider;
    bool fDragging;
    bool fOnMouse;

    static QZOptionsScreen* sInstance;
};
