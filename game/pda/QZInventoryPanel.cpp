/*
 * Keeps the collected items in a grid of subpanels, one for each pair of case and item type, and
 * shows one of them at a time. Setup builds the subpanels and loads the item list; Open builds the
 * menu buttons, attaches the content to the PDA's scroll area and shows the subpanel of the
 * selected case and current type. Items arrive through AddItem during play or through Read from a
 * saved game, and both resolve an id to its list entry before building the item. The case comes
 * from a game state that is read again whenever it matters, with the last known case as fallback.
 */
#include "pda/QZInventoryPanel.h"

#include "Gdi/LButton.h"
#include "Gdi/LDisplayGroup.h"
#include "Gdi/LLayoutBuilder.h"
#include "Input/LMouse.h"
#include "container/LPropertyList.h"
#include "container/LVectorInt.h"
#include "container/LVectorString.h"
#include "memory/LMemoryManager.h"
#include "pda/QZInventoryItem.h"
#include "pda/QZInventorySpace.h"
#include "pda/QZInventorySubpanel.h"
#include "pda/QZPDA.h"
#include "pda/QZPDAMinimized.h"
#include "state/LState.h"
#include "state/LStateManager.h"
#include "stdlib/LIStream.h"
#include "stdlib/LLog.h"
#include "util/QZListenerSwitch.h"
#include "util/QZTextureRoot.h"
#include "util/QZWholeNumber.h"

namespace {

// The position is the type number. The same names serve as button ids, as "type" values in the
// item list and as the stems of subpanel names.
const char16_t* const kTypeNames[] = {u"witnesses", u"evidence", u"documents", u"reports"};
constexpr int kEvidence = 1;
constexpr int kReports = 3;
constexpr int kCaseCount = 4;

int TypeOfName(const LString& aName)
{
    for (int type = 0; type < QZInventoryPanel::kTypeCount; ++type) {
        if (aName == LString(kTypeNames[type]))
            return type;
    }
    return -1;
}

bool ValidCase(int aCase)
{
    return aCase >= 1 && aCase <= kCaseCount;
}

} // namespace

// The type starts as kNoType so that the first SetSubpanel in Setup is not taken for a repeat and
// ignored.
QZInventoryPanel::QZInventoryPanel()
    : QZIPDAPanel(LString(u"inventory")), fpLayout(nullptr), fpMenuGroup(nullptr), fpContentGroup(nullptr),
      fpSubpanels{}, fpShown(nullptr), fCurrentType(kNoType), fCurrentCase(1), fpItems(nullptr),
      fMouseListening(false),
      fOpen(false)
{
}

// The layout is only borrowed and is not deleted here. The item list and the content group are
// owned and go last, after the subpanels.
QZInventoryPanel::~QZInventoryPanel()
{
    QZSwitchListener(&LMouse::GetExisting, static_cast<LMouseListener*>(this), fMouseListening, false);
    RemoveMenuButtons();
    // The subpanels take their groups out of the content group first, so
    // each group is deleted once.
    for (QZInventorySubpanel*& subpanel : fpSubpanels) {
        delete subpanel;
        subpanel = nullptr;
    }
    fpShown = nullptr;
    delete fpContentGroup;
    fpContentGroup = nullptr;
    delete fpItems;
    fpItems = nullptr;
}

LString QZInventoryPanel::ToString() const
{
    return FormatDump("QZInventoryPanel", this);
}

// Gives the default when the state is missing, is not a number or has no value. The result is not
// checked against 1 to 4, so callers go through ValidCase or GetSubpanel.
int QZInventoryPanel::SelectedCase(int aDefault)
{
    LStateManager* states = LStateManager::Get();
    LIState* state = states != nullptr ? states->GetState(LString(u"sta_selectedcase")) : nullptr;
    if (state == nullptr || state->GetType() != LIState::TYPE_NUMBER || state->GetValue() == nullptr)
        return aDefault;
    // A number no int can hold counts as no state.
    int number = aDefault;
    QZWholeNumber(*static_cast<const float*>(state->GetValue()), number);
    return number;
}

QZInventorySubpanel* QZInventoryPanel::GetSubpanel(int aCase, int aType) const
{
    if (!ValidCase(aCase) || aType < 0 || aType >= kTypeCount)
        return nullptr;
    // Cases count from 1 and types from 0: case 2 with documents (type 2) is slot 1 * 4 + 2 = 6.
    return fpSubpanels[(aCase - 1) * kTypeCount + aType];
}

// Missing layout parts or item data are reported but do not stop the setup, which returns true
// regardless. Other methods therefore test the groups, subpanels and item list for null.
bool QZInventoryPanel::Setup(LPropertyList* apLayout)
{
    fpLayout = apLayout;
    fpMenuGroup = LNEW LDisplayGroup();
    if (fpMenuGroup != nullptr) {
        fpMenuGroup->SetId(LString(u"inventorymenu"));
        fpMenuGroup->SetRelativeZ(10.0f);
        // A group that could not join the panel has no owner, so it is deleted, and the null
        // pointer then turns the menu methods into no-ops.
        if (fpGroup == nullptr || !fpGroup->AddMember(fpMenuGroup, true)) {
            delete fpMenuGroup;
            fpMenuGroup = nullptr;
        }
    }

    LPropertyList* content = apLayout != nullptr ? apLayout->GetList(LString(u"groups.g02-contentarea")) : nullptr;
    if (content == nullptr)
        LASSERT_FAILURE(u"'groups.g02-contentarea");
    fpContentGroup = content != nullptr ? LLayoutBuilder::BuildGroup(content, true) : nullptr;
    if (fpContentGroup == nullptr)
        LASSERT_FAILURE(u"");
    else
        fpContentGroup->SetActive(false);

    fCurrentCase = SelectedCase(1);
    for (int i = 0; i < kSubpanelCount; ++i) {
        QZInventorySubpanel* subpanel = LNEW QZInventorySubpanel();
        fpSubpanels[i] = subpanel;
        if (subpanel == nullptr)
            continue;
        // The slot number is split back into type and case: slot 6 is type 6 % 4 = 2 and case 6 /
        // 4 + 1 = 2, which names it "documents2".
        subpanel->Create(LString(kTypeNames[i % kTypeCount]) + (i / kTypeCount + 1), apLayout);
        if (fpContentGroup != nullptr && subpanel->GetGroup() != nullptr)
            fpContentGroup->AddMember(subpanel->GetGroup(), true);
    }

    if (fpGroup != nullptr)
        fpGroup->UpdateAll();
    if (fpMenuGroup != nullptr)
        fpMenuGroup->UpdateAll();
    // The panel is not open yet, so this only records the type; the subpanel itself is shown by
    // Open.
    SetSubpanel(kEvidence);

    fpItems = LNEW LPropertyList();
    if (fpItems == nullptr || !fpItems->LoadFromFile(LString(u"//textures/pda/inventory/inventory_items.txt"), true)) {
        LASSERT_FAILURE(u"");
        delete fpItems;
        // With a null list FindEntry finds nothing, and no item can be added.
        fpItems = nullptr;
    }
    return true;
}

// The buttons exist only while the panel is open. Old ones are removed first, so opening twice in
// a row does not leave two sets.
void QZInventoryPanel::BuildMenuButtons()
{
    RemoveMenuButtons();
    if (fpMenuGroup == nullptr)
        return;
    QZTextureRoot root(u"//textures/pda");
    LPropertyList layout;
    if (!layout.LoadFromFile(LString(u"//textures/pda/inventory_layout.txt"), true))
        LASSERT_FAILURE(u"");
    LPropertyList* buttons = layout.GetList(LString(u"groups.g01-inventorymenu.buttons"));
    const int count = buttons != nullptr ? buttons->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        LButton* button = LLayoutBuilder::BuildButton(buttons->GetListAt(i), this);
        if (button == nullptr)
            continue;
        // The position in the layout is compared with the type number, so the layout must list the
        // buttons in the order of kTypeNames. The current type's button is disabled because its
        // page is already shown.
        if (i == fCurrentType)
            button->SetEnabled(false);
        // A refused button still belongs to this method.
        if (!fpMenuGroup->AddMember(button, true))
            delete button;
    }
}

void QZInventoryPanel::RemoveMenuButtons()
{
    if (fpMenuGroup == nullptr)
        return;
    // Only buttons still in the group are taken out: a closed panel has none.
    for (const char16_t* name : kTypeNames) {
        LIDisplayObject* button = nullptr;
        // RemoveMember hands the button back through its second argument, and taking it out of the
        // group makes this method responsible for deleting it.
        if (fpMenuGroup->GetMember(LString(name)) != nullptr && fpMenuGroup->RemoveMember(LString(name), &button))
            delete button;
    }
}

void QZInventoryPanel::SetMenuButtonEnabled(int aType, bool aEnabled)
{
    if (fpMenuGroup == nullptr || aType < 0 || aType >= kTypeCount)
        return;
    // While the panel is closed there are no buttons, the lookup gives null and nothing happens.
    // BuildMenuButtons sets the right button when the panel opens.
    if (auto* button = dynamic_cast<LButton*>(fpMenuGroup->GetMember(LString(kTypeNames[aType])))) {
        button->SetEnabled(aEnabled);
        button->UpdateStateObject();
    }
}

// A failing step does not stop the others; the result is true only if all of them succeeded.
bool QZInventoryPanel::Open()
{
    BuildMenuButtons();
    bool opened = QZIPDAPanel::Open();
    // The call stands before "&& opened" so that it still runs after an earlier failure.
    if (fpMenuGroup != nullptr)
        opened = fpMenuGroup->SetActive(true) && opened;
    if (fpContentGroup != nullptr)
        opened = fpContentGroup->SetActive(true) && opened;
    QZPDA* pda = QZPDA::GetExisting();
    if (pda != nullptr && fpContentGroup != nullptr)
        opened = pda->SetScrollContentGroup(fpContentGroup) && opened;
    // The selected case may have changed while the panel was closed.
    fCurrentCase = SelectedCase(fCurrentCase);
    fOpen = true;
    ShowSubpanel();
    if (pda != nullptr)
        pda->ResetScrollBar();
    QZSwitchListener(&LMouse::Get, static_cast<LMouseListener*>(this), fMouseListening, true);
    // Double clicks are off while the panel is open, and Close turns them on again.
    if (LMouse* mouse = LMouse::Get())
        mouse->SetDoubleClickEnabled(false);
    return opened;
}

bool QZInventoryPanel::Close()
{
    // Must come before the listener is switched off, which clears this flag. Closing a panel that
    // was not listening leaves the double click setting alone.
    if (fMouseListening) {
        if (LMouse* mouse = LMouse::Get())
            mouse->SetDoubleClickEnabled(true);
    }
    QZSwitchListener(&LMouse::Get, static_cast<LMouseListener*>(this), fMouseListening, false);
    bool closed = QZIPDAPanel::Close();
    fOpen = false;
    RemoveMenuButtons();
    if (fpMenuGroup != nullptr)
        closed = fpMenuGroup->SetActive(false) && closed;
    if (fpContentGroup != nullptr)
        closed = fpContentGroup->SetActive(false) && closed;
    // fpShown is kept, and Open decides anew which subpanel to show.
    if (fpShown != nullptr)
        fpShown->Hide();
    return closed;
}

// Shows the subpanel of the current case and type in place of the one shown;
// a case outside 1..4 shows none.
void QZInventoryPanel::ShowSubpanel()
{
    QZInventorySubpanel* next = GetSubpanel(fCurrentCase, fCurrentType);
    // A subpanel that stays current is not hidden first, only shown again, which also covers
    // reopening the panel after Close hid it.
    if (fpShown != nullptr && fpShown != next)
        fpShown->Hide();
    fpShown = next;
    if (fpShown != nullptr)
        fpShown->Show();
}

// Choosing the current type again succeeds without doing anything, so the scroll position is kept;
// an unknown type changes nothing and fails. On a closed panel the choice is only remembered.
bool QZInventoryPanel::SetSubpanel(int aType)
{
    if (aType == fCurrentType)
        return true;
    if (aType < 0 || aType >= kTypeCount)
        return false;
    // The button of the type being left becomes usable again before the new one is disabled.
    if (fCurrentType != kNoType)
        SetMenuButtonEnabled(fCurrentType, true);
    fCurrentCase = SelectedCase(fCurrentCase);
    fCurrentType = aType;
    if (fOpen)
        ShowSubpanel();
    SetMenuButtonEnabled(aType, false);
    if (QZPDA* pda = QZPDA::GetExisting())
        pda->ResetScrollBar();
    return true;
}

void QZInventoryPanel::OnButtonEvent(const LString& aButtonId, int aEvent)
{
    if (aEvent != 0)
        return;
    // Button ids are the type names; an id that is none of them is ignored.
    const int type = TypeOfName(aButtonId);
    if (type >= 0)
        SetSubpanel(type);
}

void QZInventoryPanel::OnWheel(float aDelta)
{
    ScrollByWheel(aDelta);
}

// Separates an item id into its list key and expert kind, ignoring the suffix's letter case:
// "knife_CL" and "knife_cl" both give "knife" and the crime lab. An id without exactly two pieces,
// such as "old_iron_key", comes back whole as plain. With an unknown suffix the key is still cut
// off and the kind is plain.
LString QZInventoryPanel::SplitId(const LString& aId, int& aKind)
{
    aKind = QZInventoryItem::kPlain;
    LVectorString pieces;
    aId.Split(LString(u"_"), pieces);
    if (pieces.GetCount() != 2)
        return aId;
    const LString& suffix = pieces[1];
    if (suffix.EqualsIgnoreCase(u"CL"))
        aKind = QZInventoryItem::kCrimeLab;
    else if (suffix.EqualsIgnoreCase(u"RE"))
        aKind = QZInventoryItem::kResearch;
    else if (suffix.EqualsIgnoreCase(u"SU"))
        aKind = QZInventoryItem::kSurveillance;
    return pieces[0];
}

LPropertyList* QZInventoryPanel::FindEntry(int aCase, const LString& aKey) const
{
    // An empty key names no item (hotspots without an operating item pass
    // one); the dotted path would otherwise name the case's own list.
    if (fpItems == nullptr || aKey.GetLength() == 0)
        return nullptr;
    // Case 2 and key "knife" give the path "items.case2.knife".
    LString path(u"items.case");
    path += aCase;
    path += u".";
    path += aKey;
    return fpItems->GetList(path);
}

// Adds to the selected case, not to a case named by the id. Returns true when the item is already
// there, and false for an unknown id, a bad type, a full subpanel or an item that cannot be built
// or placed.
bool QZInventoryPanel::AddItem(const LString& aItemId)
{
    fCurrentCase = SelectedCase(fCurrentCase);
    int kind = QZInventoryItem::kPlain;
    const LString key = SplitId(aItemId, kind);
    LPropertyList* entry = ValidCase(fCurrentCase) ? FindEntry(fCurrentCase, key) : nullptr;
    if (entry == nullptr) {
        Report(LString(u"QZInventoryPanel unable to add item: ") + aItemId);
        return false;
    }
    // An expert result goes to the reports whatever type its entry names; only a plain item is
    // sorted by "type".
    int type = kReports;
    if (kind == QZInventoryItem::kPlain) {
        bool found = false;
        const LString name = entry->GetString(LString(u"type"), &found);
        if (!found) {
            LASSERT_FAILURE(u"'type' not found.");
            return false;
        }
        type = TypeOfName(name);
        if (type < 0) {
            LASSERT_FAILURE(u"Invalid panel type.");
            return false;
        }
    }
    QZInventorySubpanel* subpanel = GetSubpanel(fCurrentCase, type);
    if (subpanel == nullptr)
        return false;
    bool named = false;
    // The duplicate test needs the id the finished item will carry, so the suffix is added here
    // just as Create does it. An entry without a sprite id skips the test.
    const LString displayId = entry->GetString(LString(u"sprite.id"), &named) + QZInventoryItem::Suffix(kind);
    if (named && subpanel->GetItem(displayId) != nullptr)
        return true;
    if (subpanel->IsFull()) {
        LERROR(LString(u"AddItem failure. Subpanel full:") + aItemId);
        return false;
    }

    QZInventoryItem* item = LNEW QZInventoryItem();
    {
        QZTextureRoot root(u"//textures/pda/inventory");
        if (item == nullptr || !item->Create(entry, kind)) {
            LASSERT_FAILURE(u"Item creation failure.");
            delete item;
            return false;
        }
        if (QZPDAMinimized* bar = QZPDAMinimized::GetExisting())
            bar->ShowNewItem(entry);
    }
    // The subpanel takes the item over only on success; a refused one is deleted here.
    if (!subpanel->AddItem(item)) {
        delete item;
        return false;
    }
    return true;
}

void QZInventoryPanel::Clear()
{
    for (QZInventorySubpanel* subpanel : fpSubpanels) {
        if (subpanel != nullptr)
            subpanel->Clear();
    }
}

// Writes, for each subpanel in slot order, a count followed by pairs of space index and item id.
// Read relies on exactly this order.
bool QZInventoryPanel::Write(LIStream& aStream)
{
    bool written = true;
    for (QZInventorySubpanel* subpanel : fpSubpanels) {
        LVectorString ids;
        LVectorInt indices;
        if (subpanel != nullptr)
            subpanel->GetItems(ids, indices);
        // A missing subpanel writes a count of 0, so the records after it stay in their places.
        written = aStream.WriteInt(ids.GetCount()) && written;
        for (int i = 0; i < ids.GetCount(); ++i) {
            written = aStream.WriteInt(indices[i]) && written;
            written = aStream.WriteString(ids[i]) && written;
        }
    }
    return written;
}

// Replaces the current contents. The old items are cleared before anything is read, and on false
// the items restored up to that point remain. Unlike AddItem it does not announce items on the
// minimized bar.
bool QZInventoryPanel::Read(LIStream& aStream)
{
    Clear();
    QZTextureRoot root(u"//textures/pda/inventory");
    for (int i = 0; i < kSubpanelCount; ++i) {
        QZInventorySubpanel* subpanel = fpSubpanels[i];
        int count = 0;
        // The bounds stop a damaged count from driving the loop below beyond the number of spaces.
        if (!aStream.ReadInt(count) || count < 0 || count > QZInventorySubpanel::kSpaceCount)
            return false;
        for (int n = 0; n < count; ++n) {
            int index = 0;
            LString id;
            if (!aStream.ReadInt(index) || index < 0 || index >= QZInventorySubpanel::kSpaceCount)
                return false;
            if (!aStream.ReadString(id))
                return false;
            // Index and id have been read by now, so skipping the item leaves the stream at the
            // next pair.
            if (subpanel == nullptr)
                continue;
            int kind = QZInventoryItem::kPlain;
            // The case follows from the slot, not from the selected case: slot 7 gives 7 / 4 + 1 =
            // 2.
            LPropertyList* entry = FindEntry(i / kTypeCount + 1, SplitId(id, kind));
            // An id the item list does not know is dropped and the rest still loads.
            if (entry == nullptr)
                continue;
            QZInventoryItem* item = LNEW QZInventoryItem();
            if (item == nullptr || !item->Create(entry, kind)) {
                LASSERT_FAILURE(u"Item creation failure.");
                delete item;
                continue;
            }
            // A taken space or a display id met twice: the record is damaged.
            QZInventorySpace* space = subpanel->GetSpace(index);
            if (space == nullptr || space->GetItem() != nullptr || subpanel->GetItem(item->GetID()) != nullptr) {
                LERROR(LString(u"Read failure. Damaged record at:") + id);
                delete item;
                return false;
            }
            // The index was checked against the number of spaces and the space found empty, so the
            // item returns to where it was saved.
            subpanel->AddItemAtIndex(item, index);
        }
    }
    return true;
}
