/*
 * Keeps a page's items in two linked places: the space owns its item, and fItems maps the display
 * id to that space. Adding checks fItems for a duplicate, fills the space, then records it;
 * removing goes from the record to the space, so the two agree. Create must run before anything
 * can be placed, as it makes the group and the spaces. Place, Show and Clear also report the
 * scroll height to the PDA, while the calls a drop uses, RemoveItem and AddItemToSpace, do not.
 */
#include "pda/QZInventorySubpanel.h"

#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Gdi/LSprite.h"
#include "LPolygon.h"
#include "LRectangle.h"
#include "container/LPropertyList.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventorySpace.h"
#include "pda/QZPDA.h"
#include "stdlib/LLog.h"

namespace {

constexpr float kColumnStep = 58.0f;
constexpr float kRowStep = 49.0f;
constexpr int kColumns = 4;
constexpr int kBelowLastRow = 54;

} // namespace

QZInventorySubpanel::QZInventorySubpanel()
    : fpLayout(nullptr), fpGroup(nullptr), fItems(7, false), fpGlow(nullptr), fpGlowSpace(nullptr)
{
}

QZInventorySubpanel::~QZInventorySubpanel()
{
    fItems.Clear();
    // Spaces go before the group: they hold pointers to box sprites that the group deletes, and
    // are drag targets bounded by them.
    for (QZInventorySpace*& space : fSpaces) {
        delete space;
        space = nullptr;
    }
    fSpaces.clear();
    // The group's destructor leaves the parent and deletes the boxes and the glow.
    delete fpGroup;
    fpGroup = nullptr;
}

LString QZInventorySubpanel::ToString() const
{
    return FormatDump("QZInventorySubpanel", this);
}

bool QZInventorySubpanel::Create(const LString& aId, LPropertyList* apLayout)
{
    fpLayout = apLayout;
    fpGroup = LNEW LDisplayGroup();
    if (fpGroup == nullptr)
        return false;
    fpGroup->SetId(aId);
    fpGroup->SetActive(false);

    LPropertyList* glow = apLayout != nullptr ? apLayout->GetList(LString(u"misc.glow")) : nullptr;
    if (glow == nullptr)
        LASSERT_FAILURE(u"'misc.glow' not found.");
    fpGlow = glow != nullptr ? LLayoutBuilder::BuildSprite(glow) : nullptr;
    if (fpGlow == nullptr) {
        LASSERT_FAILURE(u"Glow sprite creation failure.");
    } else {
        fpGlow->SetActive(false);
        fpGlow->SetRelativeZ(5.0f);
        // A sprite the group did not take still belongs to this method, so it is deleted here; the
        // null pointer then makes the result false below.
        if (!fpGroup->AddMember(fpGlow, true)) {
            delete fpGlow;
            fpGlow = nullptr;
        }
    }

    LPropertyList* box = apLayout != nullptr ? apLayout->GetList(LString(u"misc.contentareasprite")) : nullptr;
    if (box == nullptr)
        LASSERT_FAILURE(u"'misc.contentareasprite' not found.");
    // A missing glow makes the result false, yet the grid is still built. A failure partway
    // through the loop keeps the spaces made so far.
    bool built = fpGlow != nullptr && box != nullptr;
    for (int i = 0; box != nullptr && i < kSpaceCount; ++i) {
        LSprite* sprite = LLayoutBuilder::BuildSprite(box);
        if (sprite == nullptr) {
            built = false;
            break;
        }
        sprite->SetId(LString(u"gridbox_") + i);
        // Index 6 is column 6 % 4 = 2 and row 6 / 4 = 1, so its box sits at x = 116, y = 49.
        sprite->SetPosition(kColumnStep * static_cast<float>(i % kColumns), kRowStep * static_cast<float>(i / kColumns));
        // With the glow at 5 and items at 10, the glow lies between a box and an item in depth.
        sprite->SetRelativeZ(-5.0f);
        if (!fpGroup->AddMember(sprite, false)) {
            delete sprite;
            built = false;
            break;
        }
        QZInventorySpace* space = LNEW QZInventorySpace();
        if (space == nullptr) {
            built = false;
            break;
        }
        space->SetIndex(i);
        space->Create(this, sprite);
        // The loop stops at the first failure, so a space's position in fSpaces equals its index.
        // GetSpace relies on this.
        fSpaces.push_back(space);
    }
    fpGroup->SortMemberIndex();
    return built;
}

int QZInventorySubpanel::GetContentHeight() const
{
    int lastRow = 0;
    for (QZInventorySpace* space : fSpaces) {
        if (space->GetItem() != nullptr && space->GetIndex() / kColumns > lastRow)
            lastRow = space->GetIndex() / kColumns;
    }
    // An item in space 9 is in row 2, which gives 98 + 54 = 152; an empty page gives 54.
    return static_cast<int>(kRowStep * static_cast<float>(lastRow)) + kBelowLastRow;
}

void QZInventorySubpanel::TellContentHeight()
{
    // Only the page on show scrolls: the PDA's content is then its parent.
    QZPDA* pda = QZPDA::GetExisting();
    // The check for a null parent keeps a detached group from matching a PDA that has no scroll
    // content.
    if (pda == nullptr || fpGroup == nullptr || !fpGroup->IsLocalActive() || fpGroup->GetGroup() == nullptr
        || pda->GetScrollContentGroup() != fpGroup->GetGroup())
        return;
    pda->SetScrollContentHeight(GetContentHeight());
}

QZInventorySpace* QZInventorySubpanel::GetSpace(int aIndex) const
{
    if (aIndex < 0 || aIndex >= static_cast<int>(fSpaces.size()))
        return nullptr;
    return fSpaces[static_cast<std::size_t>(aIndex)];
}

bool QZInventorySubpanel::GetItemBoxes(const QZInventoryItem* apItem, LRectangle& oOwn,
                                       std::vector<LRectangle>& oOthers) const
{
    bool found = false;
    for (QZInventorySpace* space : fSpaces) {
        LPolygon outline;
        // Empty boxes and boxes without an outline are skipped, so the result is also false when
        // the item's own box gives no outline. oOthers is appended to without being emptied first,
        // and may be filled even then.
        if (space->GetItem() == nullptr || space->GetBox() == nullptr || !space->GetBox()->GetBoundaryPolygon(outline))
            continue;
        if (space->GetItem() == apItem) {
            oOwn = LRectangle(outline);
            found = true;
        } else {
            oOthers.push_back(LRectangle(outline));
        }
    }
    return found;
}

QZInventorySpace* QZInventorySubpanel::FirstFreeSpace() const
{
    // Spaces are in index order, so with 0, 1 and 3 taken this returns space 2.
    for (QZInventorySpace* space : fSpaces) {
        if (space->GetItem() == nullptr)
            return space;
    }
    return nullptr;
}

bool QZInventorySubpanel::IsFull() const
{
    return FirstFreeSpace() == nullptr;
}

bool QZInventorySubpanel::Place(QZInventoryItem* apItem, QZInventorySpace* apSpace)
{
    if (apItem == nullptr || apSpace == nullptr || fpGroup == nullptr)
        return false;
    // Checked before the space is touched: a refused item never enters a space, and the caller
    // still owns it.
    if (fItems.Find(apItem->GetID()) != nullptr) {
        LERROR(LString(u"AddItem failure. Duplicate id:") + apItem->GetID());
        return false;
    }
    if (!apSpace->SetItem(apItem)) {
        LASSERT_FAILURE(u"SetItem failure");
        return false;
    }
    fItems.Add(apItem->GetID(), apSpace, true);
    if (LDisplayGroup* group = apItem->GetGroup()) {
        group->SetRelativeZ(10.0f);
        if (!fpGroup->AddMember(group, true))
            LASSERT_FAILURE(u"");
    }
    // The call inside SetItem came before the item's group joined this page, so it is repeated
    // with the group in place.
    apItem->UpdateVisibility();
    TellContentHeight();
    return true;
}

bool QZInventorySubpanel::AddItem(QZInventoryItem* apItem)
{
    QZInventorySpace* space = FirstFreeSpace();
    if (space == nullptr) {
        LERROR(u"AddItem failure. No free space.");
        return false;
    }
    return Place(apItem, space);
}

bool QZInventorySubpanel::AddItemAtIndex(QZInventoryItem* apItem, int aIndex)
{
    QZInventorySpace* space = GetSpace(aIndex);
    if (space == nullptr) {
        LASSERT_FAILURE(u"");
        return false;
    }
    return Place(apItem, space);
}

// Unlike Place, this neither adds the item's group to the page nor reports the height: a dropped
// item comes from this same page.
bool QZInventorySubpanel::AddItemToSpace(QZInventoryItem* apItem, QZInventorySpace* apSpace)
{
    if (apItem == nullptr || apSpace == nullptr)
        return false;
    if (fItems.Find(apItem->GetID()) != nullptr) {
        LERROR(u"AddItemToSpace failure. Item already assigned to different space.");
        return false;
    }
    if (!apSpace->SetItem(apItem))
        return false;
    fItems.Add(apItem->GetID(), apSpace, true);
    return true;
}

bool QZInventorySubpanel::RemoveItem(const LString& aId, QZInventorySpace** oppSpace)
{
    void* found = nullptr;
    if (!fItems.Remove(aId, &found) || found == nullptr)
        return false;
    auto* space = static_cast<QZInventorySpace*>(found);
    // Passing null leaves the item alive but no longer held by the space, so the caller must have
    // its pointer beforehand. The item's group also stays a member of the page.
    space->RemoveItem(nullptr);
    if (oppSpace != nullptr)
        *oppSpace = space;
    return true;
}

QZInventoryItem* QZInventorySubpanel::GetItem(const LString& aId) const
{
    auto* space = static_cast<QZInventorySpace*>(fItems.Find(aId));
    return space != nullptr ? space->GetItem() : nullptr;
}

void QZInventorySubpanel::GetItems(LVectorString& aIds, LVectorInt& aIndices) const
{
    for (QZInventorySpace* space : fSpaces) {
        if (QZInventoryItem* item = space->GetItem()) {
            aIds.Add(item->GetID());
            aIndices.Add(space->GetIndex());
        }
    }
}

void QZInventorySubpanel::ActivateGlow(QZInventorySpace* apSpace, const LVector2& aPosition)
{
    if (apSpace == nullptr) {
        LERROR(u"ActivateGlow failure. NULL arg.");
        return;
    }
    fpGlowSpace = apSpace;
    if (fpGlow != nullptr) {
        fpGlow->SetPosition(aPosition);
        fpGlow->SetActive(true);
    }
}

void QZInventorySubpanel::DeactivateGlow(QZInventorySpace* apSpace)
{
    // Only the space that lit the glow last can put it out. If box 4 is entered before box 3
    // reports the leave, the late call for 3 does not darken 4.
    if (apSpace == nullptr || apSpace != fpGlowSpace)
        return;
    if (fpGlow != nullptr)
        fpGlow->SetActive(false);
    fpGlowSpace = nullptr;
}

void QZInventorySubpanel::Show()
{
    if (fpGroup == nullptr)
        return;
    // The group must be active first, since TellContentHeight does nothing for an inactive one.
    fpGroup->SetActive(true);
    TellContentHeight();
    UpdateItems();
}

void QZInventorySubpanel::Hide()
{
    if (fpGroup == nullptr)
        return;
    fpGroup->SetActive(false);
    UpdateItems();
}

void QZInventorySubpanel::UpdateItems()
{
    for (QZInventorySpace* space : fSpaces) {
        if (QZInventoryItem* item = space->GetItem()) {
            item->UpdateVisibility();
            if (LDisplayGroup* group = item->GetGroup())
                group->SetRelativeZ(10.0f);
        }
    }
}

void QZInventorySubpanel::Clear()
{
    fItems.Clear();
    DeactivateGlow(fpGlowSpace);
    for (QZInventorySpace* space : fSpaces) {
        QZInventoryItem* item = nullptr;
        // RemoveItem nulls the space's pointer before the delete, so the space's destructor cannot
        // delete the item a second time.
        if (space->GetItem() != nullptr && space->RemoveItem(&item))
            delete item;
    }
    // Told after the loop, when no space holds an item, so a page on show reports one row.
    TellContentHeight();
}
