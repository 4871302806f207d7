// QZInventorySpace: one grid box of an inventory subpanel and the item it
// holds (at most one, owned). The space is a drop target of the drag manager
// for its whole life, bounded by its box sprite: an item dropped on a free
// box moves there and frees the space it came from; a taken box refuses the
// drop, so the item goes back.
#pragma once

#include "Gdi/LIDragTarget.h"

class LSprite;
class QZInventoryItem;
class QZInventorySubpanel;

class QZInventorySpace : public LIDragTarget
{
public:
    QZInventorySpace();
    // Leaves the drag manager and deletes the item.
    virtual ~QZInventorySpace();
    QZInventorySpace(const QZInventorySpace&) = delete;
    QZInventorySpace& operator=(const QZInventorySpace&) = delete;

    bool Create(QZInventorySubpanel* apSubpanel, LSprite* apBox);
    // Takes the item into the empty space and moves its group onto the box.
    bool SetItem(QZInventoryItem* apItem);
    // Hands the item out (to *oppItem when given) and empties the space.
    bool RemoveItem(QZInventoryItem** oppItem);
    QZInventoryItem* GetItem() const { return fpItem; }
    LSprite* GetBox() const { return fpBox; }
    int GetIndex() const { return fIndex; }
    void SetIndex(int aIndex) { fIndex = aIndex; }

    void OnDragEvent(int aEvent, LDraggable* apDraggable) override;

private:
    LSprite* fpBox;
    QZInventorySubpanel* fpSubpanel;
    QZInventoryItem* fpItem;
    int fIndex;
    bool fRegistered;
};
