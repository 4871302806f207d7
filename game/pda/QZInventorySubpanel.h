// QZInventorySubpanel: one of the inventory's 16 pages (a kind of item in
// one case): a group of 56 grid boxes in rows of four, 58 apart across and
// 49 down, each a QZInventorySpace, and a glow shown over a free box while an
// item is dragged onto it. Items are recorded by their display id, so the
// same result added as "knife_CL" and read back as "knife_cl" is one item,
// and a drop finds the space an item left.
#pragma once

#include "LVector2.h"
#include "container/LHashKeyList.h"
#include "container/LString.h"
#include "object/LBase.h"

#include <vector>

class LDisplayGroup;
class LPropertyList;
class LRectangle;
class LSprite;
class LVectorInt;
class LVectorString;
class QZInventoryItem;
class QZInventorySpace;

class QZInventorySubpanel : public LBase
{
public:
    static constexpr int kSpaceCount = 56;

    QZInventorySubpanel();
    // Deletes the spaces (and so the items) and the group.
    ~QZInventorySubpanel() override;
    QZInventorySubpanel(const QZInventorySubpanel&) = delete;
    QZInventorySubpanel& operator=(const QZInventorySubpanel&) = delete;

    LString ToString() const override;

    // Builds the group (inactive), the glow and the grid from the layout,
    // which is not owned and must outlive the subpanel.
    bool Create(const LString& aId, LPropertyList* apLayout);
    // Places the item (which the subpanel then owns) in the first free space
    // and shows it; false, placing nothing, when every space is taken or the
    // item's display id is already recorded.
    bool AddItem(QZInventoryItem* apItem);
    // Places the item in the space of that index; false, placing nothing,
    // for an index outside the grid, a taken space or a recorded display id.
    bool AddItemAtIndex(QZInventoryItem* apItem, int aIndex);
    // The space takes the item and the record points at it; false for a
    // display id recorded already.
    bool AddItemToSpace(QZInventoryItem* apItem, QZInventorySpace* apSpace);
    // Forgets the display id and empties its space (handed out when asked).
    bool RemoveItem(const LString& aId, QZInventorySpace** oppSpace);
    QZInventoryItem* GetItem(const LString& aId) const;
    // Display ids and space indices in ascending space index.
    void GetItems(LVectorString& aIds, LVectorInt& aIndices) const;
    int GetItemCount() const { return fItems.GetCount(); }
    bool IsFull() const;

    void ActivateGlow(QZInventorySpace* apSpace, const LVector2& aPosition);
    void DeactivateGlow(QZInventorySpace* apSpace);

    void Show();
    void Hide();
    void UpdateItems();
    // Deletes every item.
    void Clear();

    LDisplayGroup* GetGroup() const { return fpGroup; }
    // The rows down to the last one holding an item (one row when empty):
    // the PDA scrolls no further, so empty rows below give it nothing to
    // scroll. Moving or taking items out leaves the height of the page on
    // show as it is until it is shown again, so a drag never shifts it.
    int GetContentHeight() const;
    QZInventorySpace* GetSpace(int aIndex) const;
    // The screen rectangles of the box that holds the item (oOwn) and of
    // the boxes that hold the other items (oOthers); false, with oOwn left
    // alone, when no box of this page holds the item.
    bool GetItemBoxes(const QZInventoryItem* apItem, LRectangle& oOwn, std::vector<LRectangle>& oOthers) const;
    LSprite* GetGlow() const { return fpGlow; }

private:
    QZInventorySpace* FirstFreeSpace() const;
    bool Place(QZInventoryItem* apItem, QZInventorySpace* apSpace);
    // Gives the PDA's scroll bar the content height while this page shows.
    void TellContentHeight();

    LPropertyList* fpLayout;
    LDisplayGroup* fpGroup;
    std::vector<QZInventorySpace*> fSpaces;
    LHashKeyList fItems;
    LSprite* fpGlow;
    QZInventorySpace* fpGlowSpace;
};
