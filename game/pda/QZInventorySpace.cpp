/*
 * Holds one item at a grid box and turns drag events over that box into glow changes and moves. A
 * move goes through the subpanel, which calls back into RemoveItem on the old space and SetItem on
 * the new one, so the subpanel's id record and the spaces change together. Create has to come
 * first: until it has set the box and the subpanel, drag events are ignored.
 */
#include "pda/QZInventorySpace.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LDragManager.h"
#include "Gdi/LSprite.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventorySubpanel.h"
#include "stdlib/LLog.h"

QZInventorySpace::QZInventorySpace()
    : fpBox(nullptr), fpSubpanel(nullptr), fpItem(nullptr), fIndex(-1), fRegistered(false)
{
}

QZInventorySpace::~QZInventorySpace()
{
    // A space whose AddTarget failed has no registration to take back.
    if (fRegistered) {
        if (LDragManager* drags = LDragManager::Get())
            drags->RemoveTarget(this);
    }
    delete fpItem;
    fpItem = nullptr;
}

bool QZInventorySpace::Create(QZInventorySubpanel* apSubpanel, LSprite* apBox)
{
    if (apSubpanel == nullptr || apBox == nullptr) {
        LERROR(u"Create failure. NULL arg.");
        return false;
    }
    fpSubpanel = apSubpanel;
    fpBox = apBox;
    LDragManager* drags = LDragManager::Get();
    fRegistered = drags != nullptr && drags->AddTarget(this);
    return SetBoundaryObject(apBox) && fRegistered;
}

bool QZInventorySpace::SetItem(QZInventoryItem* apItem)
{
    if (apItem == nullptr) {
        LERROR(u"SetItem failure. NULL arg.");
        return false;
    }
    if (fpItem != nullptr) {
        LERROR(u"SetItem failure. Space already filled.");
        return false;
    }
    fpItem = apItem;
    if (LDisplayGroup* group = apItem->GetGroup(); group != nullptr && fpBox != nullptr)
        group->SetPosition(fpBox->GetLocalPosition());
    apItem->UpdateVisibility();
    return true;
}

bool QZInventorySpace::RemoveItem(QZInventoryItem** oppItem)
{
    if (fpItem == nullptr) {
        LERROR(u"RemoveItem failure. No item defined.");
        return false;
    }
    // The item is not deleted here. Ownership passes to the caller, who must already hold the
    // pointer when passing null.
    if (oppItem != nullptr)
        *oppItem = fpItem;
    fpItem = nullptr;
    return true;
}

void QZInventorySpace::OnDragEvent(int aEvent, LDraggable* apDraggable)
{
    if (fpSubpanel == nullptr || fpBox == nullptr)
        return;
    if (aEvent == XDRAGEVENT_ENTERED) {
        if (fpItem == nullptr)
            fpSubpanel->ActivateGlow(this, fpBox->GetLocalPosition());
    } else if (aEvent == XDRAGEVENT_LEFT) {
        fpSubpanel->DeactivateGlow(this);
    } else if (aEvent == XDRAGEVENT_DROPPED) {
        auto* item = dynamic_cast<QZInventoryItem*>(apDraggable);
        // Only an item of this subpanel moves here; a taken box sends it back.
        if (fpItem != nullptr || item == nullptr || fpSubpanel->GetItem(item->GetID()) != item)
            return;
        fpSubpanel->DeactivateGlow(this);
        if (LDisplayGroup* group = item->GetGroup())
            group->SetPosition(fpBox->GetLocalPosition());
        item->fDropAccepted = true;
        // The old record goes first, because AddItemToSpace refuses an id that is still listed. A
        // drag from box 3 to box 7 empties 3, then fills 7; between the two calls only the local
        // pointer keeps the item.
        fpSubpanel->RemoveItem(item->GetID(), nullptr);
        fpSubpanel->AddItemToSpace(item, this);
    }
}
