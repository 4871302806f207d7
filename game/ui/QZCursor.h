// QZCursor: the game's layer over the engine cursor LCursor. It loads the
// cursor states from the cursor lists and the inventory items at creation,
// selects them by kind (0 "default", 1 "hand", 2 "rollover", 3 "crosshair",
// 4 "target", 5..12 the "go_" directions, 13 the held item, 14 the held item
// with the hilight, 15 "empty"), remembers which owner set the cursor so
// that only that owner can restore it, shows and hides the cursor, and moves
// a hilight sprite with the mouse while kind 14 is shown.
//
// A held item's state name drops a final "_cl", "_re" or "_su" (any case):
// knife_cl and knife share the state knife.
#pragma once

#include "Input/LMouseListener.h"
#include "container/LString.h"
#include "object/LBase.h"

class LCursor;
class LPropertyList;
class LSprite;

class QZCursor : public LBase, public LMouseListener
{
public:
    static constexpr int kKindCount = 16;
    static constexpr int kHeldItem = 13;
    static constexpr int kHeldItemHilight = 14;

    // Made on first call and handed to QZCleaner; null (after "QZCursor
    // creation failure.") when it cannot be made.
    static QZCursor* Get();
    // The cursor if made and not yet deleted; makes nothing.
    static QZCursor* GetExisting() { return sInstance; }

    // Leaves the mouse, shows the engine cursor again when it was hidden and
    // deletes the hilight sprite.
    ~QZCursor() override;

    // A kind outside 0..15 is refused (false, the current kind kept). False
    // also when LCursor has no state of that name.
    bool SetCursor(int aKind, const LString& aOwner);
    // Only for an empty owner or the owner of the last SetCursor: shows the
    // default kind.
    bool RestoreCursor(const LString& aOwner);
    void SetDefaultCursor(int aKind) { fDefaultKind = aKind; }
    // The item's cursor becomes the default and shows at once.
    bool SetHeldItem(const LString& aItem);
    LString GetHeldItem() const { return fHeldItem; }
    void ShowCursor(bool aShow);
    bool IsShown() const { return fShown; }
    void SetHilight(bool aOn);

    int GetCurrentKind() const { return fCurrentKind; }
    int GetDefaultKind() const { return fDefaultKind; }
    // Whether the player's hand holds an item: the held item is the default
    // cursor, whatever hover cursor the pointer shows for the moment.
    bool HoldsItem() const
    {
        return fDefaultKind == kHeldItem || fCurrentKind == kHeldItem || fCurrentKind == kHeldItemHilight;
    }
    bool IsHilightOn() const { return fHilightOn; }
    LSprite* GetHilight() const { return fpHilight; }
    // The state name a kind shows: the table's, or the held item's for 13
    // and 14; empty outside 0..15.
    LString StateName(int aKind) const;

    bool LoadCursors(const LString& aFileName);
    bool LoadItemCursors();
    bool LoadHilight(const LString& aFileName);

    void OnButtonDown(int) override {}
    void OnMouseMove(const LVector2& aPosition) override;
    void OnButtonUp(int) override {}

    LString ToString() const override;

private:
    QZCursor();
    // Hands the sprite to the engine cursor under its id; deletes it when
    // the cursor refuses it.
    void AddState(LSprite* apSprite);

    LCursor* fpCursor;
    int fCurrentKind;
    int fDefaultKind;
    LString fHeldItem;
    bool fShown;
    LSprite* fpHilight;
    bool fHilightOn;
    LString fOwner;

    static QZCursor* sInstance;
};
