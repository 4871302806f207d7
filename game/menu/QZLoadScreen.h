// QZLoadScreen: the screen that lists the saves of ".filelist", six to a
// page in two rows of three, lets the player pick one and loads it. Every
// save has one slot (a save without a picture shows none); the page moves
// by a row of three with "up_arrow" and "down_arrow", from the first row
// down to the page whose bottom row holds the last save; an arrow is lit
// only while the page can move its way (greyed, it takes no click). "load" opens the
// chosen file before anything is removed: a file that cannot be read leaves
// the game and the screen as they were. A load fades to black, takes this
// screen and the main menu off the stack, loads the saved scene, puts the
// player back and fades in. "cancel" and "load" act only while the screen
// manager is idle, and only once.
#pragma once

#include "Gdi/LButtonListener.h"
#include "Gdi/LScrollExtent.h"
#include "Input/LMouseListener.h"
#include "QZScreen.h"
#include "QZScreenWork.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "object/LBase.h"

#include <vector>

class LDisplayGroup;
class LPolygon;
class LSprite;
class LTextArea;

class QZLoadScreen : public LBase,
                     public QZScreen,
                     public LButtonListener,
                     public LMouseListener,
                     public QZScreenWork
{
public:
    static constexpr int kSlots = 6;
    static constexpr int kColumns = 3;

    // Made on first use and handed to QZCleaner.
    static QZLoadScreen* Get();
    ~QZLoadScreen() override;

    void Deactivate() override;
    void Exit() override;
    void Enter() override;
    // Fills the six slots from the save at index first.
    void ShowPage();

    void OnButtonEvent(const LString& aButtonId, int aEvent) override;
    void OnButtonDown(int aButton) override;
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int aButton) override;
    // At the black of a load: the menu screens leave, the saved scene comes.
    void AtBlack(int aTag) override;

    LDisplayGroup* GetLayout() const { return fpLayout; }
    int GetFirst() const { return fFirst; }
    int GetSelected() const { return fSelected; }
    int GetSaveCount() const { return static_cast<int>(fNumbers.size()); }
    // The slot's text (empty when the slot shows no save).
    LString GetSlotText(int aSlot) const;
    // The save number whose picture shows in the slot, 0 for none.
    int GetSlotSave(int aSlot) const;
    LSprite* GetBracket(int aSlot) const { return aSlot >= 0 && aSlot < kSlots ? fpBrackets[aSlot] : nullptr; }

    LString ToString() const override;

private:
    QZLoadScreen();
    void HideBrackets();
    void ClearSaves();
    void StartLoad();

    LDisplayGroup* fpLayout;
    // Per listed save, in list order: its number, picture (null: none) and description.
    std::vector<int> fNumbers;
    std::vector<LSprite*> fPictures;
    LVectorString fDescriptions;
    LVectorString fThumbnails;
    LTextArea* fpTexts[kSlots];
    int fFirst;
    LSprite* fpBrackets[kSlots];
    LPolygon* fpAreas[kSlots];
    int fSelected;
    // The arrows: the pages' rows, the page's first row.
    LScrollExtent fPages;
    bool fBusy;
    bool fListening;

    static QZLoadScreen* sInstance;
};
