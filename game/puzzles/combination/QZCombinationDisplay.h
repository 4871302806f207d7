// QZCombinationDisplay: the keypad's display of up to seven digits. It holds
// the keys entered in order and shows, for each position p (1 to 7), its
// member sprite "dsp_0" + p + "_" + key, when the layout has one.
#pragma once

#include "Gdi/LDisplayGroup.h"
#include "container/LVectorString.h"

class LPropertyList;
class LSprite;

class QZCombinationDisplay : public LDisplayGroup
{
public:
    static constexpr int kPositions = 7;

    QZCombinationDisplay();

    // Builds every entry of the list as a hidden member sprite; true.
    bool Create(const LPropertyList* apSprites);
    // Appends the key unless seven are held, then refreshes.
    void AddDigit(const LString& aText);
    // Forgets the keys and hides what was shown.
    void Clear();
    // The keys joined in order, without separators.
    LString GetText() const;
    int GetCount() const { return fDigits.GetCount(); }

    // Shows the sprites of the keys held, then updates the group.
    void UpdateAll() override;
    LString ToString() const override;

private:
    void Refresh();
    void HideShown();

    LVectorString fDigits;
    LSprite* fShown[kPositions];
};
